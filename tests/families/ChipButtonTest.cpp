/*
 * Tests the chip button table: each button's group, optional grid cell, caption, device name
 * passed on, lookup name, visibility, hint and picture files. It also checks the search box
 * entries and the group rows. The tests walk ChipButtons() in order and reach buttons through
 * FindChipButton. Device names are then checked against the family table's InGroup48 and
 * FindSelectionName.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "families/ChipButtons.h"
#include "families/FamilyTable.h"

namespace otpix::families {
namespace {

std::string Joined(const std::vector<std::string_view>& names) {
  std::string text;
  // Names are joined with one space between them and none at the ends; an empty list gives "".
  for (const std::string_view name : names) text += (text.empty() ? "" : " ") + std::string(name);
  return text;
}

// The buttons of each group, shown or not, in grid order: their captions and the device names
// they pass on.
TEST(ChipButtons, EveryGroupHoldsItsButtonsInGridOrder) {
  struct GroupCase {
    ChipGroup group;
    const char* captions;
    const char* devices;
  };
  const GroupCase cases[] = {
      {ChipGroup::OneChannel,
       "KSC412 KSC414 KSC416 KSC418 KSC420 KSC420C KSC424 KSC910 KSC410 KSC526/528 KSC530 "
       "KSC510 KSC532",
       "KSC412 KSC414 KSC416 KSC418 KSC420D KSC420C KSC424 KSC910 KSC410 KSC526 KSC530 "
       "KSC510 KSC532"},
      {ChipGroup::TwoChannels, "KSC430 KSC440 KSC442 KSC534 KSC544 KSC550 KSC820 KSC930",
       "KSC430 KSC440 KSC442 KSC534 KSC544 KSC550 KSC820 KSC930DB"},
      {ChipGroup::ThreeChannels, "KSC432 KSC536 KSC552 KSC514 KSC560/B",
       "KSC432 KSC536 KSC552 KSC514 KSC560"},
      {ChipGroup::FourPlusChannels, "KSC540 KSC520 KSC556 KSC620 KSC630",
       "KSC540 KSC520 KSC556 KSC620 KSC630"},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(std::string(ChipGroupOf(c.group).boxCaption));
    std::vector<std::string_view> captions;
    std::vector<std::string_view> devices;
    int previous = 0;
    for (const ChipButton& button : ChipButtons()) {
      if (button.group != c.group || !button.cell) continue;
      // Row-major index over a five-column grid: row 2, column 3 gives 8. Places strictly rising
      // means the table lists each group in grid order, with no two buttons in one cell.
      const int place = (button.cell->row - 1) * 5 + button.cell->column;
      EXPECT_GT(place, previous) << button.caption;
      EXPECT_GE(button.cell->column, 1);
      EXPECT_LE(button.cell->column, 5);
      previous = place;
      captions.push_back(button.caption);
      devices.push_back(button.device);
    }
    EXPECT_EQ(Joined(captions), c.captions);
    EXPECT_EQ(Joined(devices), c.devices);
  }
}

// Only buttons in the grid are shown, KSC630 excepted; the development buttons have no place.
TEST(ChipButtons, HiddenButtonsAnswerToTheirNameOnly) {
  std::vector<std::string_view> hidden;
  for (const ChipButton& button : ChipButtons()) {
    // A hidden button is listed by its name, or by its caption when it has no name.
    if (!button.shown) hidden.push_back(button.name.empty() ? button.caption : button.name);
    if (button.shown) {
      EXPECT_TRUE(button.cell.has_value()) << button.name;
    }
  }
  EXPECT_EQ(Joined(hidden), "KSC630 VXT601 VXT602 KSC420S KSC420D 420SAA Develpoment KSC424");

  // Lookup ignores letter case, so the hidden KSC630 button is still found.
  const ChipButton* ksc630 = FindChipButton("ksc630");
  ASSERT_NE(ksc630, nullptr);
  EXPECT_FALSE(ksc630->shown);
  EXPECT_EQ(ksc630->device, "KSC630");
  // The tool state switches every button but "420SAA" and the development KSC424.
  for (const ChipButton& button : ChipButtons()) {
    // claimsButtonObj marks the other fixed button; every button not fixed must be switched with
    // the tool.
    const bool fixed = button.name == "420SAA" || button.claimsButtonObj;
    EXPECT_EQ(button.switchedWithTool, !fixed) << button.name << button.caption;
  }
}

// Names reach buttons with letter case ignored; "KSC528" reaches the KSC526/528 button; a name
// without a button reaches nothing.
TEST(ChipButtons, NamesReachTheirButtons) {
  struct NameCase {
    const char* typed;
    const char* device;  // nullptr: no button
  };
  // Lookup finds a whole name or alias, never a prefix, so "KSC52" finds nothing. Since every
  // non-empty name must find its own button, "Develpoment KSC424" must be a caption, and captions
  // are not searched.
  const NameCase cases[] = {
      {"KSC420", "KSC420D"}, {"ksc420c", "KSC420C"}, {"KSC528", "KSC526"},
      {"KSC526", "KSC526"},  {"KSC930", "KSC930DB"}, {"VXT601", "KSC414"},
      {"420saa", "420SAA"},  {"KSC560", "KSC560"},   {"KSC999", nullptr},
      {"", nullptr},         {"KSC52", nullptr},     {"Develpoment KSC424", nullptr},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const ChipButton* button = FindChipButton(c.typed);
    if (c.device == nullptr) {
      EXPECT_EQ(button, nullptr);
    } else {
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->device, c.device);
    }
  }
  for (const ChipButton& button : ChipButtons()) {
    if (!button.name.empty()) {
      // Comparing pointers means the first match for a name is the button itself, so no two
      // buttons share a name.
      EXPECT_EQ(FindChipButton(button.name), &button) << button.name;
    }
  }
}

// Every device name a button passes on is known to the selection, and the 48-bit group it
// lands in is the one the selection window marks.
TEST(ChipButtons, EveryButtonLeadsToAFamilyOfItsGroup) {
  // The set holds button names, while InGroup48 is given the device name: KSC930's device is
  // KSC930DB.
  const std::set<std::string_view> group48{
      "KSC526", "KSC530", "KSC510", "KSC532", "KSC534", "KSC544", "KSC550", "KSC820",
      "KSC930", "KSC536", "KSC552", "KSC514", "KSC560", "KSC556", "KSC620", "KSC630"};
  for (const ChipButton& button : ChipButtons()) {
    SCOPED_TRACE(std::string(button.device));
    const bool inGroup48 = InGroup48(button.device);
    EXPECT_EQ(inGroup48, group48.contains(button.name));
    // The selection must know each device under the group flag InGroup48 reports.
    EXPECT_NE(FindSelectionName(inGroup48, button.device), nullptr);
  }
}

TEST(ChipButtons, HintsNameTheChip) {
  struct HintCase {
    const char* button;
    const char* title;
    const char* text;
  };
  const HintCase cases[] = {
      {"KSC534", "KSC534", "Connect an KSC534 Device and click to open"},
      {"KSC420C", "KSC420C (Tarno)", "Connect an KSC420C (Tarno) Device and click to open"},
      {"KSC526", "KSC526 / KSC528", "Connect an KSC526 / KSC528 Device and click to open"},
      {"KSC560", "KSC560", "Connect an KSC560 Device and click to open"},
  };
  for (const HintCase& c : cases) {
    const ChipButton* button = FindChipButton(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->hintTitle, c.title);
    // The hint text wraps hintTitle: "Connect an " + title + " Device and click to open".
    EXPECT_EQ(HintText(*button), c.text);
  }
}

// Every button in the grid has its normal, hot and disabled pictures among the program's files.
TEST(ChipButtons, PicturesExistInAllThreeStates) {
  const std::filesystem::path folder = OTPIX_PICTURE_DIR;
  int pictured = 0;
  for (const ChipButton& button : ChipButtons()) {
    if (!button.cell) continue;
    ASSERT_FALSE(button.picture.empty()) << button.name;
    for (const char* state : {"", "Hot", "Disabled"}) {
      // Each button with a cell needs three files: Chip<picture>.svg, then the same name with Hot
      // and with Disabled before .svg.
      const std::string file = "Chip" + std::string(button.picture) + state + ".svg";
      EXPECT_TRUE(std::filesystem::exists(folder / file)) << file;
    }
    ++pictured;
  }
  EXPECT_EQ(pictured, 31);
}

TEST(ChipButtons, SearchBoxEntriesAllReachAButton) {
  // 31 entries, the same count as the buttons with a grid cell; each entry must reach a button.
  EXPECT_EQ(SearchBoxEntries().size(), 31u);
  EXPECT_EQ(SearchBoxEntries().front(), "KSC410");
  EXPECT_EQ(SearchBoxEntries().back(), "KSC630");
  for (const std::string_view entry : SearchBoxEntries()) {
    EXPECT_NE(FindChipButton(entry), nullptr) << entry;
  }
}

TEST(ChipButtons, GroupsInToggleOrder) {
  std::vector<std::string_view> toggles;
  std::vector<std::string_view> boxes;
  for (const ChipGroupRow& group : ChipGroups()) {
    toggles.push_back(group.toggleCaption);
    boxes.push_back(group.boxCaption);
  }
  EXPECT_EQ(Joined(toggles),
            "1 Channel Devices 2 Channel Devices 3 Channel Devices 4+ Channel Devices");
  // The trailing space means the last box caption itself ends in a space, since Joined adds none
  // at the end.
  EXPECT_EQ(Joined(boxes), "Single Channel 2 Channels 3 Channels 4+ Channels ");
}

}  // namespace
}  // namespace otpix::families
