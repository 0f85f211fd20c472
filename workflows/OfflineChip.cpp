#include "workflows/OfflineChip.h"

#include <algorithm>

#include "base/Text.h"
#include "families/FamilyTable.h"
#include "workflows/ChosenChip.h"
#include "workflows/ConfigurationFiles.h"
#include "workflows/SelectionRules.h"

namespace otpix::workflows {
namespace {

// The catalogued device IDs of a heading, for the message that lists them.
std::string CataloguedIds(const devicedata::TKSCCfgData& catalogue, const std::string& heading) {
  std::string ids;
  for (std::size_t row = 0; row < catalogue.Heading.size(); ++row) {
    if (catalogue.Heading[row] == heading) ids += (ids.empty() ? "" : ", ") + catalogue.DevIDs[row];
  }
  return ids;
}

}  // namespace

std::string OfflineChip::Open(const std::string& deviceName,
                              const std::optional<std::string>& deviceId) {
  const bool kvr500 = families::InGroup48(deviceName);
  const families::SelectionNameRow* name = families::FindSelectionName(kvr500, deviceName);
  if (name == nullptr) return "the chip " + deviceName + " has no family";
  const std::string codeName = name->codeName.empty() ? deviceName : std::string(name->codeName);

  if (!catalogue_.LoadCatalogue()) return "the program carries no device catalogue";
  int row = -1;
  if (deviceId) {
    row = catalogue_.FindCatalogueRow(codeName, base::ToUpper(*deviceId));
  } else {
    const auto found = std::ranges::find(catalogue_.Heading, codeName);
    if (found != catalogue_.Heading.end())
      row = static_cast<int>(found - catalogue_.Heading.begin());
  }
  const std::string ids = CataloguedIds(catalogue_, codeName);
  if (row < 0 && deviceId) {
    return codeName + " has no catalogued version with device ID " + *deviceId +
           (ids.empty() ? "" : "; catalogued: " + ids);
  }
  if (row < 0) return codeName + " has no catalogued version";
  catalogue_.FCfgIndex = row;
  deviceId_ = catalogue_.DevIDs[static_cast<std::size_t>(row)];

  const ChipNames names = NameChip(name->family, deviceName, deviceId_, name->boxLength);
  displayName_ = names.displayName;
  const std::string resource = DefinitionFileOf(catalogue_, row, deviceName);
  if (!definition_.LoadDefinition(resource)) {
    return "The required file '" + resource + "' is corrupt.";
  }
  editor_.SelectDevice({name->family, kvr500, names.selectedDeviceName}, displayName_);
  if (const auto error = definition_.ParseBlock(definition_.FMainHeading)) return error->Text();
  definition_.FFirstRead = false;
  editor_.ShowDefinition();
  return {};
}

Outcome OfflineChip::SaveConfiguration(const std::string& path) {
  return workflows::SaveConfiguration(editor_, path, deviceId_);
}

Outcome OfflineChip::ExportOrder(const std::string& path, const std::string& date,
                                 const std::string& time) {
  return workflows::ExportOrder(editor_, path, date, time, deviceId_);
}

}  // namespace otpix::workflows
