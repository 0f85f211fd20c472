/*
 * Two helpers the device selection uses once a catalogue row is found: which definition file that
 * row names, and removing a package that a chip variant lacks from the loaded packaging.
 */
#include "workflows/ChosenChip.h"

#include <algorithm>

#include "devicedata/Packaging.h"

namespace otpix::workflows {

std::string DefinitionFileOf(const devicedata::TKSCCfgData& catalogue, int row,
                             std::string_view chosenName) {
  const std::string& file = catalogue.FilFile[static_cast<std::size_t>(row)];
  // A row whose file is "User" has no file of its own, so the name chosen in the selection window
  // is used instead.
  return file == "User" ? std::string(chosenName) : file;
}

int RemovePackageNamed(devicedata::TPackaging& packaging, std::string_view abbreviation) {
  const auto found = std::ranges::find(packaging.PackageTypeAb, abbreviation);
  if (found == packaging.PackageTypeAb.end()) return -1;
  const auto index = static_cast<std::size_t>(found - packaging.PackageTypeAb.begin());
  devicedata::RemovePackage(packaging, index);
  return static_cast<int>(index);
}

}  // namespace otpix::workflows
