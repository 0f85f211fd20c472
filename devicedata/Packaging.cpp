/*
 * Removes one package from a TPackaging and keeps its lists in step: the name and abbreviation are
 * erased at the index, the bulk lists are rebuilt without the entries tagged with that index, and
 * higher tags drop by one, e.g. removing 1 turns tags '0','2' into '0','1'.
 */
#include "devicedata/Packaging.h"

#include <string>

#include "devicedata/DefinitionSyntax.h"

namespace otpix::devicedata {

void RemovePackage(TPackaging& packaging, std::size_t index) {
  // An index past either name list changes nothing.
  if (index >= packaging.PackageType.size() || index >= packaging.PackageTypeAb.size()) return;
  packaging.PackageType.erase(packaging.PackageType.begin() + static_cast<long>(index));
  packaging.PackageTypeAb.erase(packaging.PackageTypeAb.begin() + static_cast<long>(index));
  StringList bulk;
  StringList indexing;
  for (std::size_t i = 0; i < packaging.BulkPackaging.size() && i < packaging.Indexing.size();
       ++i) {
    const int owner = ReadDecimal(packaging.Indexing[i]).value_or(-1);
    if (owner == static_cast<int>(index)) continue;
    bulk.push_back(packaging.BulkPackaging[i]);
    indexing.push_back(owner > static_cast<int>(index) ? std::to_string(owner - 1)
                                                       : packaging.Indexing[i]);
  }
  packaging.BulkPackaging = std::move(bulk);
  packaging.Indexing = std::move(indexing);
}

}  // namespace otpix::devicedata
