/*
 * Holds the selection window's fixed tables as constexpr arrays (the channel groups, the chip
 * buttons and the search-box list) and answers lookups over them. The accessors return spans and
 * references into these static arrays, so what they return stays valid for the program's life.
 * FindChipButton walks the buttons in table order, and HintText builds a balloon text from one of
 * them. The search box and the buttons are separate lists, so a chip added to one is not added to
 * the other.
 */
#include "families/ChipButtons.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "base/Text.h"

namespace otpix::families {
namespace {

using enum ChipGroup;

// Rows follow the enumerator order, but ChipGroupOf finds a row by its group field, not by
// position.
constexpr std::array kGroups{
    ChipGroupRow{OneChannel, "1 Channel Devices", "Single Channel", "1 channel"},
    ChipGroupRow{TwoChannels, "2 Channel Devices", "2 Channels", "2 channels"},
    ChipGroupRow{ThreeChannels, "3 Channel Devices", "3 Channels", "3 channels"},
    ChipGroupRow{FourPlusChannels, "4+ Channel Devices", "4+ Channels ", "4+ channels"},
};

// A shown button whose name, device, caption, hint title and picture are all the chip's name.
constexpr ChipButton Plain(std::string_view chip, ChipGroup group, GridCell cell) {
  // Fields not named keep their defaults: shown, switched with the tool, claiming nothing and with
  // no alias.
  return {.name = chip,
          .device = chip,
          .group = group,
          .cell = cell,
          .caption = chip,
          .hintTitle = chip,
          .picture = chip};
}

// Where device differs from name (KSC420 passes KSC420D, KSC930 passes KSC930DB), a click selects
// that device. The KSC526 button's alias makes "KSC528" reach it too. KSC630 keeps a grid cell but
// is hidden, and the development entries after it have no cell and no hint title.
constexpr std::array kButtons{
    Plain("KSC412", OneChannel, {1, 1}),
    Plain("KSC414", OneChannel, {1, 2}),
    Plain("KSC416", OneChannel, {1, 3}),
    Plain("KSC418", OneChannel, {1, 4}),
    ChipButton{.name = "KSC420",
               .device = "KSC420D",
               .group = OneChannel,
               .cell = GridCell{1, 5},
               .caption = "KSC420",
               .hintTitle = "KSC420",
               .picture = "KSC420"},
    ChipButton{.name = "KSC420C",
               .device = "KSC420C",
               .group = OneChannel,
               .cell = GridCell{2, 1},
               .caption = "KSC420C",
               .hintTitle = "KSC420C (Tarno)",
               .picture = "KSC420C"},
    Plain("KSC424", OneChannel, {2, 2}),
    Plain("KSC910", OneChannel, {2, 3}),
    Plain("KSC410", OneChannel, {2, 4}),
    ChipButton{.name = "KSC526",
               .device = "KSC526",
               .group = OneChannel,
               .cell = GridCell{2, 5},
               .caption = "KSC526/528",
               .hintTitle = "KSC526 / KSC528",
               .picture = "KSC526",
               .alias = "KSC528"},
    Plain("KSC530", OneChannel, {3, 1}),
    Plain("KSC510", OneChannel, {3, 2}),
    Plain("KSC532", OneChannel, {3, 3}),
    Plain("KSC430", TwoChannels, {1, 1}),
    Plain("KSC440", TwoChannels, {1, 2}),
    Plain("KSC442", TwoChannels, {1, 3}),
    Plain("KSC534", TwoChannels, {1, 4}),
    Plain("KSC544", TwoChannels, {1, 5}),
    Plain("KSC550", TwoChannels, {2, 1}),
    Plain("KSC820", TwoChannels, {2, 2}),
    ChipButton{.name = "KSC930",
               .device = "KSC930DB",
               .group = TwoChannels,
               .cell = GridCell{2, 3},
               .caption = "KSC930",
               .hintTitle = "KSC930",
               .picture = "KSC930"},
    Plain("KSC432", ThreeChannels, {1, 1}),
    Plain("KSC536", ThreeChannels, {1, 2}),
    Plain("KSC552", ThreeChannels, {1, 3}),
    Plain("KSC514", ThreeChannels, {1, 4}),
    ChipButton{.name = "KSC560",
               .device = "KSC560",
               .group = ThreeChannels,
               .cell = GridCell{1, 5},
               .caption = "KSC560/B",
               .hintTitle = "KSC560",
               .picture = "KSC560"},
    Plain("KSC540", FourPlusChannels, {1, 1}),
    Plain("KSC520", FourPlusChannels, {1, 2}),
    Plain("KSC556", FourPlusChannels, {1, 3}),
    Plain("KSC620", FourPlusChannels, {1, 4}),
    ChipButton{.name = "KSC630",
               .device = "KSC630",
               .group = FourPlusChannels,
               .cell = GridCell{1, 5},
               .caption = "KSC630",
               .hintTitle = "KSC630",
               .picture = "KSC630",
               .shown = false},
    // Development buttons, never shown.
    ChipButton{.name = "VXT601", .device = "KSC414", .group = OneChannel, .shown = false},
    ChipButton{.name = "VXT602", .device = "KSC420D", .group = OneChannel, .shown = false},
    ChipButton{.name = "KSC420S", .device = "KSC420S", .group = OneChannel, .shown = false},
    ChipButton{.name = "KSC420D", .device = "KSC420D", .group = OneChannel, .shown = false},
    ChipButton{.name = "420SAA",
               .device = "420SAA",
               .group = OneChannel,
               .shown = false,
               .switchedWithTool = false},
    ChipButton{.name = "",
               .device = "KSC424",
               .group = OneChannel,
               .caption = "Develpoment KSC424",
               .shown = false,
               .switchedWithTool = false,
               .claimsButtonObj = true},
};

// Includes KSC528 as an entry of its own and the hidden KSC630, but none of the development names.
constexpr std::array<std::string_view, 31> kSearchBoxEntries{
    "KSC410", "KSC412", "KSC414", "KSC416", "KSC418", "KSC420", "KSC420C", "KSC424",
    "KSC910", "KSC530", "KSC510", "KSC532", "KSC526", "KSC528", "KSC430",  "KSC440",
    "KSC442", "KSC534", "KSC544", "KSC550", "KSC820", "KSC930", "KSC432",  "KSC536",
    "KSC552", "KSC514", "KSC540", "KSC520", "KSC556", "KSC620", "KSC630"};

}  // namespace

std::span<const ChipGroupRow> ChipGroups() {
  return kGroups;
}

const ChipGroupRow& ChipGroupOf(ChipGroup group) {
  const auto found = std::ranges::find(kGroups, group, &ChipGroupRow::group);
  // Only a value outside the four enumerators can miss, since each has a row.
  if (found == kGroups.end()) throw std::out_of_range("chip group without a row");
  return *found;
}

std::span<const ChipButton> ChipButtons() {
  return kButtons;
}

const ChipButton* FindChipButton(std::string_view name) {
  // The empty name is refused first, so the nameless development button can never be returned.
  if (name.empty()) return nullptr;
  for (const ChipButton& button : kButtons) {
    // The first button in table order whose name or non-empty alias matches is returned.
    if (base::EqualIgnoringCase(button.name, name) ||
        (!button.alias.empty() && base::EqualIgnoringCase(button.alias, name))) {
      return &button;
    }
  }
  return nullptr;
}

std::string HintText(const ChipButton& button) {
  // The article is fixed: the KSC526 button gives "Connect an KSC526 / KSC528 Device and click to
  // open".
  return "Connect an " + std::string(button.hintTitle) + " Device and click to open";
}

std::span<const std::string_view> SearchBoxEntries() {
  return kSearchBoxEntries;
}

}  // namespace otpix::families
