/*
 * Holds the selection rules as functions that only read the family table and return a verdict.
 * JudgeIdentity takes the first identity rule that fits the device ID and fuses and, through
 * IsSelected, turns its action into a verdict. SwitchByCatalogue uses that verdict with zero fuses
 * for families that read no fuses. NameChip, PackageNotSoldIn and SharesCatalogueRow read the same
 * family rows for names, packages and shared catalogue rows.
 */
#include "workflows/SelectionRules.h"

#include <algorithm>

#include "families/FamilyTable.h"

namespace otpix::workflows {
namespace {

// The entry a device ID is given by a family's list; nullptr when the list names none.
const families::NameById* Lookup(std::span<const families::NameById> names,
                                 std::string_view deviceId) {
  for (const families::NameById& name : names) {
    // An entry with an empty ID matches any chip and ends the search, so list order decides which
    // entry wins.
    if (name.deviceId == deviceId || name.deviceId.empty()) return &name;
  }
  return nullptr;
}

bool Fits(const families::IdentityRule& rule, std::string_view deviceId, std::uint32_t fuses) {
  const bool idFits = rule.deviceId.empty() || rule.deviceId == deviceId;
  // A rule without an ID fits any chip, but its masked fuses must equal its bits: mask 0x0F and
  // bits 0x03 fit fuses 0x13.
  return idFits && (fuses & rule.mask) == rule.bits;
}

// Whether the chip a rule names is the chip selected, as the family holds them against each other.
bool IsSelected(const families::IdentityRules& identity, const SelectionInForce& selected,
                std::string_view chip) {
  switch (identity.heldAgainst) {
    case families::HeldAgainst::Family: {
      const bool group48 = families::FamilyRowOf(selected.family).group48;
      const families::SelectionNameRow* name = families::FindSelectionName(group48, chip);
      // The chip counts as selected when its selection name belongs to the selected family.
      return name != nullptr && name->family == selected.family;
    }
    case families::HeldAgainst::CodeName:
      return chip == selected.codeName;
    case families::HeldAgainst::NamedCodeName:
      // Also true when no rule of the family names the selected code name.
      return chip == selected.codeName ||
             std::ranges::find(identity.rules, selected.codeName, &families::IdentityRule::chip) ==
                 identity.rules.end();
    case families::HeldAgainst::DeviceName:
      return chip == selected.deviceName;
  }
  return true;
}

}  // namespace

std::string NotTheSelectedDevice(std::string_view codeName) {
  return "The connected device is not a(n) " + std::string(codeName);
}

ChipNames NameChip(families::Family family, std::string_view selectedDeviceName,
                   std::string_view deviceId, int boxLength) {
  ChipNames names{std::string(selectedDeviceName), "", boxLength};
  const families::FamilyRow& row = families::FamilyRowOf(family);
  if (const families::NameById* refined = Lookup(row.selectedNames, deviceId)) {
    names.selectedDeviceName = refined->name;
    // A box length of zero or less keeps the caller's length.
    if (refined->boxLength > 0) names.boxLength = refined->boxLength;
  }
  const families::NameById* display = Lookup(row.displayNames, deviceId);
  // Without a display entry, the display name is the selected name after any refinement.
  names.displayName = display != nullptr ? std::string(display->name) : names.selectedDeviceName;
  return names;
}

IdentityVerdict JudgeIdentity(const SelectionInForce& selected, std::string_view deviceId,
                              std::uint32_t fuses) {
  using families::IdentityAction;
  const families::IdentityRules& identity = families::FamilyRowOf(selected.family).identity;
  const auto rule = std::ranges::find_if(
      identity.rules, [&](const families::IdentityRule& r) { return Fits(r, deviceId, fuses); });
  if (rule == identity.rules.end()) return {};
  if (rule->action == IdentityAction::Accept || rule->action == IdentityAction::Refuse) {
    return {rule->action, {}, {}};
  }
  // A rule naming another chip keeps its own action and hands that chip on.
  if (!IsSelected(identity, selected, rule->chip)) return {rule->action, rule->chip, {}};
  // A rule naming the selected chip accepts it, unless the rule carries a package, which makes the
  // verdict DropPackage.
  if (rule->package.empty()) return {};
  return {IdentityAction::DropPackage, rule->chip, rule->package};
}

std::optional<CatalogueSwitch> SwitchByCatalogue(const SelectionInForce& selected,
                                                 std::string_view heading,
                                                 std::string_view deviceId) {
  const families::IdentityRules& identity = families::FamilyRowOf(selected.family).identity;
  const auto& own = identity.ownHeadings;
  // Checked only when both the family's list and the heading are non-empty; a heading missing from
  // the list is offered with a question.
  if (!own.empty() && !heading.empty() && std::ranges::find(own, heading) == own.end()) {
    return CatalogueSwitch{heading, true};
  }
  if (identity.readsFuses) return std::nullopt;
  // With fuses 0, only rules whose bits are 0 can fit.
  const IdentityVerdict verdict = JudgeIdentity(selected, deviceId, 0);
  switch (verdict.action) {
    case families::IdentityAction::Switch:
      return CatalogueSwitch{verdict.chip, false};
    case families::IdentityAction::Ask:
      return CatalogueSwitch{verdict.chip, true};
    default:
      return std::nullopt;
  }
}

std::string_view PackageNotSoldIn(const families::FamilyRow& row, std::string_view deviceName) {
  std::string_view package;
  for (const families::IdentityRule& rule : row.identity.rules) {
    if (rule.package.empty()) continue;
    package = rule.package;
    // The last rule with a package wins, unless an earlier rule for deviceName stops the search.
    if (rule.chip == deviceName) break;
  }
  return package;
}

bool SharesCatalogueRow(const families::FamilyRow& row, std::string_view usedId,
                        std::string_view chipId) {
  return std::ranges::any_of(row.identity.rules, [&](const families::IdentityRule& rule) {
    return !rule.sharesRowOf.empty() && rule.sharesRowOf == usedId && rule.deviceId == chipId;
  });
}

}  // namespace otpix::workflows
