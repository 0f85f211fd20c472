#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "families/FamilyTable.h"
#include "families/FrameData.h"

namespace otpix::families {
namespace {

std::string Describe(const FamilyRow& row) {
  return row.flagName.empty() ? std::string("no family") : std::string(row.flagName);
}

// Every Family value, None included, found in its own row and nowhere else; each row keeps its
// facts consistent with each other.
TEST(FamilyTable, EveryFamilyHasOneConsistentRow) {
  ASSERT_EQ(FamilyRows().size(), kFamilyCount);
  std::set<std::string_view> flagNames;
  for (std::size_t index = 0; index < kFamilyCount; ++index) {
    const auto family = static_cast<Family>(index);
    const FamilyRow& row = FamilyRowOf(family);
    SCOPED_TRACE(Describe(row));
    ASSERT_EQ(row.family, family);
    ASSERT_NE(row.layout, nullptr);
    EXPECT_TRUE(flagNames.insert(row.flagName).second) << "flag name used twice";
    if (family == Family::None) {
      EXPECT_EQ(row.flagName, "");
      EXPECT_EQ(row.core, ChipCore::None);
      continue;
    }
    EXPECT_TRUE(row.flagName.starts_with("FKSC"));
    EXPECT_NE(row.core, ChipCore::None);
    EXPECT_EQ(row.group48, row.Banks() == 6);
    EXPECT_EQ(row.hasDeviceId, row.core != ChipCore::KVR412);
    EXPECT_EQ(row.panel != PanelLayout::Normal, row.specialFrame != nullptr);
    if (row.specialFrame != nullptr) {
      ASSERT_NE(row.specialFrame->frame, nullptr);
      EXPECT_EQ("F" + std::string(row.specialFrame->frame->chip), row.flagName);
    }
    EXPECT_EQ(row.entry == TestModeEntry::Plain, row.addresses.empty());
    if (!row.addresses.empty()) {
      EXPECT_EQ(row.addresses.size(), 4u);
    }
    EXPECT_EQ(row.secondRead == SecondRead::ReadAgain, row.group48);
    if (row.it500Entry) {
      EXPECT_EQ(row.entry, TestModeEntry::AddressSearchSettingEntryKind);
    }
    if (row.needsLargeTool || row.readBeforeBurn) {
      EXPECT_TRUE(row.group48);
    }
    if (row.keepsPanelAfterSwitch) {
      EXPECT_TRUE(row.switchKeepsPanel);
    }
    // Another heading's catalogue row is taken, and so suggested, in the 48-bit group only.
    if (!row.identity.ownHeadings.empty()) {
      EXPECT_TRUE(row.group48);
    }
  }
  EXPECT_THROW(static_cast<void>(FamilyRowOf(static_cast<Family>(kFamilyCount))),
               std::out_of_range);
}

// The selection reaches every family by name, always from the name table of its own fuse-map
// group, and the table's first matching line is the line of the name itself.
TEST(FamilyTable, EveryFamilyIsReachedByNameInItsOwnGroup) {
  std::set<Family> reached;
  for (const SelectionNameRow& name : SelectionNameRows()) {
    SCOPED_TRACE(std::string(name.pattern));
    EXPECT_EQ(name.group48, FamilyRowOf(name.family).group48);
    EXPECT_EQ(FindSelectionName(name.group48, name.pattern), &name);
    EXPECT_EQ(InGroup48(name.pattern), name.group48);
    EXPECT_GE(name.boxLength, 1);
    EXPECT_LE(name.boxLength, 8);
    EXPECT_EQ(name.loadRamImage,
              FamilyRowOf(name.family).entry == TestModeEntry::AddressSearchRamProgram);
    reached.insert(name.family);
  }
  EXPECT_EQ(reached.size(), kFamilyCount - 1);
  EXPECT_FALSE(reached.contains(Family::None));
}

struct NameCase {
  const char* name;
  Family family;
  const char* codeName;
  int boxLength;
};

TEST(FamilyTable, NamesDecideFamilyHeadingAndBoxLength) {
  const NameCase cases[] = {
      {"KSC416", Family::KSC640, "", 4},         {"KSC418", Family::KSC640, "", 3},
      {"420SAA", Family::KSC420AA, "", 5},       {"KSC420S", Family::KSC420S, "", 5},
      {"KSC430", Family::KSC432, "", 6},         {"KSC528", Family::KSC526, "", 8},
      {"KSC930DC", Family::KSC930, "KSC930", 7}, {"KSC630", Family::KSC630, "KSC630", 6},
      {"KSC560", Family::KSC560, "", 1},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SelectionNameRow* row = FindSelectionName(InGroup48(c.name), c.name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->family, c.family);
    EXPECT_EQ(row->codeName, c.codeName);
    EXPECT_EQ(row->boxLength, c.boxLength);
  }
  EXPECT_EQ(FindSelectionName(false, "KSC999"), nullptr);
  EXPECT_EQ(FindSelectionName(false, "KSC536"), nullptr);  // only in the 48-bit table
}

// A chip an identity rule names is one the selection reaches in the family's own group, so a
// switch to it reads the same fuses; a later version refers to an earlier rule's device ID, and
// a package is dropped only where the rules tell device names apart.
TEST(FamilyTable, IdentityRulesNameReachableChips) {
  for (const FamilyRow& row : FamilyRows()) {
    SCOPED_TRACE(Describe(row));
    const IdentityRules& identity = row.identity;
    for (std::size_t k = 0; k < identity.rules.size(); ++k) {
      const IdentityRule& rule = identity.rules[k];
      SCOPED_TRACE(std::string(rule.deviceId) + " " + std::string(rule.chip));
      const bool namesChip =
          rule.action == IdentityAction::Switch || rule.action == IdentityAction::Ask;
      EXPECT_EQ(namesChip, !rule.chip.empty());
      if (namesChip) {
        const SelectionNameRow* name = FindSelectionName(row.group48, rule.chip);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(FamilyRowOf(name->family).core, row.core);
      }
      EXPECT_TRUE(rule.mask == 0 || identity.readsFuses)
          << "a fuse rule of a family without a read";
      EXPECT_EQ((rule.bits & ~rule.mask), 0u);
      if (!rule.package.empty()) {
        EXPECT_EQ(identity.heldAgainst, HeldAgainst::DeviceName);
      }
      if (!rule.sharesRowOf.empty()) {
        const auto earlier = identity.rules.first(k);
        EXPECT_NE(std::ranges::find(earlier, rule.sharesRowOf, &IdentityRule::deviceId),
                  earlier.end());
      }
    }
  }
}

TEST(FamilyTable, DeviceNamesWithALayoutOfTheirOwn) {
  EXPECT_EQ(FuseStringLayoutOf(Family::KSC640, "KSC416").width, 4);
  EXPECT_EQ(FuseStringLayoutOf(Family::KSC640, "KSC414").width, 3);
  EXPECT_EQ(FuseStringLayoutOf(Family::KSC424, "KSC424L").width, 6);
  EXPECT_EQ(FuseStringLayoutOf(Family::KSC910, "KSC424L").width, 5);
}

}  // namespace
}  // namespace otpix::families
