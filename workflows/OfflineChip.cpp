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

// Why a chip has no version with this device ID; owner: the chip the ID belongs to, if any.
std::string NoVersion(const devicedata::TKSCCfgData& catalogue, const std::string& codeName,
                      const std::string& deviceId, const std::string& owner) {
  const std::string ids = CataloguedIds(catalogue, codeName);
  return codeName + " has no catalogued version with device ID " + deviceId +
         (owner.empty() ? "" : " (it is a " + owner + " version)") +
         (ids.empty() ? "" : "; catalogued: " + ids);
}

// The first row of a heading, -1 for none.
int FirstRowOf(const devicedata::TKSCCfgData& catalogue, const std::string& heading) {
  const auto found = std::ranges::find(catalogue.Heading, heading);
  return found == catalogue.Heading.end() ? -1
                                          : static_cast<int>(found - catalogue.Heading.begin());
}

}  // namespace

std::string OfflineChip::Open(const std::string& deviceName,
                              const std::optional<std::string>& deviceId) {
  if (!catalogue_.LoadCatalogue()) return "the program carries no device catalogue";
  const std::optional<std::string> id =
      deviceId ? std::optional(base::ToUpper(*deviceId)) : std::nullopt;
  std::string name = deviceName;
  for (int switches = 0; switches <= kMaxSelectionSwitches; ++switches) {
    const bool kvr500 = families::InGroup48(name);
    const families::SelectionNameRow* line = families::FindSelectionName(kvr500, name);
    if (line == nullptr) return "the chip " + name + " has no family";
    const families::FamilyRow& family = families::FamilyRowOf(line->family);
    const std::string codeName = line->codeName.empty() ? name : std::string(line->codeName);
    int row = id ? catalogue_.FindCatalogueRow(codeName, *id) : FirstRowOf(catalogue_, codeName);
    if (row < 0 && !id) return codeName + " has no catalogued version";
    if (row < 0) {
      // The ID is another chip's. The selection switches to it by itself only where the family
      // says so (the 48-bit group through the identity checks below); elsewhere it asks about
      // the chip in the tool, and without one the name given stands.
      const int other = catalogue_.FindOtherHeadingRow(codeName, *id);
      const std::string owner =
          other >= 0 ? catalogue_.Heading[static_cast<std::size_t>(other)] : "";
      if (!kvr500 && !owner.empty() && owner == family.silentSwitchHeading) {
        name = owner;
        continue;
      }
      if (!kvr500) return NoVersion(catalogue_, codeName, *id, owner);
      row = other;
    }
    const std::string heading = row >= 0 ? catalogue_.Heading[static_cast<std::size_t>(row)] : "";
    const SelectionInForce selected{line->family, codeName, name};
    if (const auto named = SwitchByCatalogue(selected, heading, id.value_or(""))) {
      if (named->asks) return NoVersion(catalogue_, codeName, *id, std::string(named->chip));
      name = named->chip;
      continue;
    }
    // No check names the chip: the selection refuses it.
    if (heading != codeName) return NoVersion(catalogue_, codeName, *id, heading);
    return Load(name, *line, row, deviceName);
  }
  return "the selection of " + deviceName + " does not settle on one chip";
}

std::string OfflineChip::Load(const std::string& name, const families::SelectionNameRow& line,
                              int row, const std::string& chosenName) {
  catalogue_.FCfgIndex = row;
  deviceId_ = catalogue_.DevIDs[static_cast<std::size_t>(row)];
  const ChipNames names = NameChip(line.family, name, deviceId_, line.boxLength);
  displayName_ = names.displayName;
  const std::string resource = DefinitionFileOf(catalogue_, row, chosenName);
  if (!definition_.LoadDefinition(resource)) {
    return "The required file '" + resource + "' is corrupt.";
  }
  editor_.SelectDevice({line.family, line.group48, names.selectedDeviceName}, displayName_);
  if (const auto error = definition_.ParseBlock(definition_.FMainHeading)) return error->Text();
  const std::string_view package = PackageNotSoldIn(families::FamilyRowOf(line.family), name);
  if (!package.empty()) static_cast<void>(RemovePackageNamed(definition_.FPackaging, package));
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
