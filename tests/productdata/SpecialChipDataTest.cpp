// Definitions that the program reads by range, title or caption elsewhere: the chips with a
// special option frame, the KSC510 part-number warning, and the fuse bits the identity checks of
// the device selection test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devicedata/AnsiText.h"
#include "editor/FuseBits.h"
#include "tests/productdata/ProductData.h"
#include "workflows/SelectionRules.h"

namespace otpix::productdata {
namespace {

using devicedata::TItem;

// One option as the definition must list it: the caption shown and the bit string it writes, as
// wide as the field.
struct Choice {
  const char* caption;
  const char* bits;
};

// An expected frame row on fuses from..to inclusive; choices, when given, are compared in order,
// caption and bits.
struct FrameItem {
  int from, to;
  const char* title;
  std::vector<Choice> choices;  // empty: the output modes, checked against kOutputModes
};

// A chip whose definition opens with fixed frame rows; advancedFields are ranges that must exist
// somewhere among the rows after the frame, in any order.
struct FrameChip {
  const char* name;
  std::vector<FrameItem> frameItems;     // the first rows of the definition, in this order
  std::vector<const char*> outputModes;  // the captions the frame describes
  std::vector<std::pair<int, int>> advancedFields;
};

// Shared by both chips on fuses 4..5. The order is part of the check: B writes "10" and C writes
// "01".
const std::vector<Choice> kTouchLetters{{"A", "00"}, {"B", "10"}, {"C", "01"}, {"D", "11"}};
// Listed in the caption order the definition must offer, which is not level order.
const std::vector<Choice> kProxLevels{
    {"Level 2", "00"}, {"Level 4", "01"}, {"Level 3", "10"}, {"Level 1", "11"}};
// Fuse 10 and, below, fuse 11 hold the same rows in both chips.
const FrameItem kProxLevelSelection{
    10, 10, "PROX Level Selection", {{"Default", "0"}, {"Alternative", "1"}}};
const FrameItem kSensitivitySource{
    11, 11, "Ext/Int Sensitivity Selection", {{"External", "0"}, {"Internal", "1"}}};

// KSC520 has seven frame items and KSC540 five, so with nine advanced rows their definitions must
// hold 16 and 14 items.
const FrameChip kFrameChips[] = {
    {"KSC520",
     {{0, 3, "Output Mode", {}},
      {4, 5, "CH(7->0) Internal TOUCH Sensitivity", kTouchLetters},
      {6, 6, "CH(8) Internal TOUCH Sensitivity", {{"High", "0"}, {"Low", "1"}}},
      {7,
       7,
       "CH(7->0) Internal PROX Sensitivity",
       {{"Less Sensitive", "0"}, {"More Sensitive", "1"}}},
      {8, 9, "CH(8) Internal PROX Sensitivity", kProxLevels},
      kProxLevelSelection,
      kSensitivitySource},
     {"Dir-A", "Dir-B", "Dir-C", "Dir-D", "Dir-E", "Dir-F", "Dir-G", "Coded-H", "Coded-I",
      "Coded-J", "SPI-L", "SPI-M"},
     {{12, 12}, {13, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}, {19, 19}, {20, 20}}},
    {"KSC540",
     {{0, 3, "Output mode", {}},
      {4, 5, "CH(3->0) Internal TOUCH Sensitivity", kTouchLetters},
      {6, 7, "CH(3->0) Internal PROX Sensitivity", kProxLevels},
      kProxLevelSelection,
      kSensitivitySource},
     {"Dir-A", "Dir-B", "Dir-C", "Dir-D", "Dir-E", "Coded-F", "Coded-G", "Coded-H", "SPI-I",
      "SPI-J"},
     {{8, 8}, {9, 9}, {12, 12}, {13, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}}},
};

std::vector<std::string> Captions(const std::vector<Choice>& choices) {
  std::vector<std::string> captions;
  for (const Choice& choice : choices) captions.emplace_back(choice.caption);
  return captions;
}

// The whole caption list must match in order first; the loop then checks each caption's bits at
// its index in OptionTitles. A caption the item lacks has already failed the first check and is
// skipped, so OptionData is never indexed at a missing caption.
void ExpectChoices(const TItem& item, const std::vector<Choice>& choices) {
  EXPECT_EQ(item.OptionTitles, Captions(choices)) << item.Title;
  for (const Choice& choice : choices) {
    const auto at = std::find(item.OptionTitles.begin(), item.OptionTitles.end(), choice.caption);
    if (at == item.OptionTitles.end()) continue;
    EXPECT_EQ(item.OptionData[static_cast<std::size_t>(at - item.OptionTitles.begin())],
              choice.bits)
        << item.Title << " / " << choice.caption;
  }
}

bool Offers(const TItem& item, const char* caption) {
  return std::find(item.OptionTitles.begin(), item.OptionTitles.end(), caption) !=
         item.OptionTitles.end();
}

// Only the main block is parsed, so List holds the rows shown before any jump.
TEST(SpecialChipData, FrameChipsStartWithTheFrameItemsThenNineAdvancedRows) {
  for (const FrameChip& chip : kFrameChips) {
    SCOPED_TRACE(chip.name);
    devicedata::TDeviceDefinition definition;
    ASSERT_TRUE(LoadAndParse(definition, chip.name));
    const std::vector<TItem>& items = definition.List;
    ASSERT_EQ(items.size(), chip.frameItems.size() + 9);
    for (std::size_t k = 0; k < chip.frameItems.size(); ++k) {
      const FrameItem& expected = chip.frameItems[k];
      EXPECT_EQ(items[k].FromFuse, expected.from);
      EXPECT_EQ(items[k].ToFuse, expected.to);
      EXPECT_EQ(items[k].Title, expected.title);
      // The output-mode row has no choices in the table; its captions are compared with
      // outputModes below.
      if (!expected.choices.empty()) ExpectChoices(items[k], expected.choices);
    }
    // Output modes: the frame fills its list from the item and describes each caption.
    const std::vector<std::string> modes(chip.outputModes.begin(), chip.outputModes.end());
    // items[0] is the output-mode row, on fuses 0..3 in both chips.
    EXPECT_EQ(items[0].OptionTitles, modes);
    // The rows past the frame, nine of them by the size check above.
    const std::vector<TItem> advanced(items.begin() + static_cast<long>(chip.frameItems.size()),
                                      items.end());
    for (const auto& [from, to] : chip.advancedFields) {
      EXPECT_TRUE(FindItem(advanced, from, to)) << "advanced field " << from << ":" << to;
    }
  }
}

TEST(SpecialChipData, Ksc520HasTheIirHaltRowsAndTheOnDurationAfterNeverHalt) {
  devicedata::TDeviceDefinition definition;
  ASSERT_TRUE(LoadAndParse(definition, "KSC520"));
  const std::vector<TItem>& items = definition.List;
  const auto selection = std::find_if(items.begin(), items.end(), [](const TItem& item) {
    return item.Title == "IIR Halt Selection";
  });
  ASSERT_NE(selection, items.end());
  // Guards the neighbours read below: the halt selection must have a row before and after it.
  ASSERT_TRUE(selection != items.begin() && selection + 1 != items.end());
  EXPECT_EQ(selection->OptionTitles, (std::vector<std::string>{"Halt", "Never Halt"}));
  EXPECT_EQ((selection - 1)->Title, "IIR Halt Time");
  // The row right after must offer 15 and 45 seconds, in any position among its captions.
  EXPECT_TRUE(Offers(*(selection + 1), "15 Seconds") && Offers(*(selection + 1), "45 Seconds"));
}

// Every catalogue row with heading KSC510 is checked with the definition file its row names.
TEST(SpecialChipData, Ksc510CarriesTheOptionsOfTheResetIndicationWarning) {
  const devicedata::TKSCCfgData catalogue = LoadBuiltInCatalogue();
  for (int row = 0; row < static_cast<int>(catalogue.Heading.size()); ++row) {
    if (catalogue.Heading[static_cast<std::size_t>(row)] != "KSC510") continue;
    const std::string& name = catalogue.FilFile[static_cast<std::size_t>(row)];
    SCOPED_TRACE(name);
    devicedata::TDeviceDefinition definition;
    ASSERT_TRUE(LoadAndParse(definition, name));
    const TItem* outputs = FindItem(definition.List, 16, 18);
    ASSERT_TRUE(outputs);
    EXPECT_EQ(outputs->Title, "Output/UIs");
    // The option writing "110" on fuses 16..18 must carry the reset-indication caption, converted
    // with AnsiToUtf8 before comparing with the UTF-8 literal.
    const auto reset = std::find(outputs->OptionData.begin(), outputs->OptionData.end(), "110");
    ASSERT_NE(reset, outputs->OptionData.end());
    EXPECT_EQ(
        devicedata::AnsiToUtf8(
            outputs->OptionTitles[static_cast<std::size_t>(reset - outputs->OptionData.begin())]),
        "I²C with Reset Indication");
    // The warning asks for these two at their zero choices, which must carry its captions.
    for (const auto& [title, zeroCaption] : {std::pair{"Movement Output Type", "Normal (PFM)"},
                                             std::pair{"Reseed Time After No Movement", "2s"}}) {
      const auto item = std::find_if(definition.List.begin(), definition.List.end(),
                                     [&](const TItem& i) { return i.Title == title; });
      ASSERT_NE(item, definition.List.end()) << title;
      EXPECT_TRUE(item->FromFuse >= 19 && item->ToFuse <= 23) << title;
      // Selected as left by the main parse must point at that caption, and both rows must lie
      // within fuses 19..23.
      EXPECT_EQ(item->OptionTitles[static_cast<std::size_t>(item->Selected)], zeroCaption);
    }
    // Some row must lie within fuses 32..35, above the low 32 bits.
    EXPECT_TRUE(std::any_of(definition.List.begin(), definition.List.end(),
                            [](const TItem& i) { return i.FromFuse >= 32 && i.ToFuse <= 35; }));
  }
}

// The identity rules of the device selection that name a chip by its fuse bits.
enum class Rule { Ksc420Variant, Ksc430Or432, Ksc536Family, Ksc556, Ksc930Package };

// The chip the identity rules name when a chip of the heading is selected and carries these fuses.
std::string Identified(families::Family family, std::string_view heading, std::string_view deviceId,
                       std::uint32_t fuses) {
  // The heading is passed twice with the family. Switch and Ask report the chip the rule names;
  // Refuse reports "not a" plus the heading; any other action keeps the heading, so a row whose
  // rule accepts its chip expects its own heading.
  const workflows::IdentityVerdict verdict =
      workflows::JudgeIdentity({family, heading, heading}, deviceId, fuses);
  switch (verdict.action) {
    case families::IdentityAction::Switch:
    case families::IdentityAction::Ask:
      return std::string(verdict.chip);
    case families::IdentityAction::Refuse:
      return "not a " + std::string(heading);
    default:
      return std::string(heading);
  }
}

// One expected reading: the identity rule, the catalogue row by heading and version, and the
// inclusive fuse range it reads.
struct VariantBits {
  Rule rule;
  const char* heading;
  const char* devId;
  int from, to;
  const char* bits;  // most significant bit first
  const char* chip;  // what the rule names a chip carrying them
};

// The bits the identity rules read, as every selection of the row's definition writes them.
constexpr VariantBits kVariantBits[] = {
    {Rule::Ksc420Variant, "KSC420S", "030B", 12, 12, "1", "KSC420S"},
    {Rule::Ksc420Variant, "KSC420D", "030B", 12, 12, "0", "KSC420D"},
    {Rule::Ksc420Variant, "KSC420S", "030D", 12, 12, "0", "KSC420S"},
    {Rule::Ksc420Variant, "KSC420D", "030D", 12, 12, "1", "KSC420D"},
    {Rule::Ksc420Variant, "KSC420S", "030F", 13, 13, "0", "KSC420S"},
    {Rule::Ksc420Variant, "KSC420D", "030F", 13, 13, "1", "KSC420D"},
    {Rule::Ksc420Variant, "KSC420S", "0801", 13, 13, "0", "KSC420S"},
    {Rule::Ksc420Variant, "KSC420D", "0801", 13, 13, "1", "KSC420D"},
    {Rule::Ksc420Variant, "KSC420S", "0314", 13, 13, "0", "KSC420S"},
    {Rule::Ksc420Variant, "KSC420D", "0314", 13, 13, "1", "KSC420D"},
    {Rule::Ksc430Or432, "KSC430", "1903", 18, 18, "1", "KSC430"},
    {Rule::Ksc430Or432, "KSC432", "1903", 18, 18, "0", "KSC432"},
    {Rule::Ksc536Family, "KSC544", "1F07", 26, 27, "00", "KSC544"},
    {Rule::Ksc536Family, "KSC544", "1F08", 26, 27, "00", "KSC544"},
    {Rule::Ksc536Family, "KSC536", "1F07", 26, 27, "01", "KSC536"},
    {Rule::Ksc536Family, "KSC536", "1F08", 26, 27, "01", "KSC536"},
    {Rule::Ksc536Family, "KSC550", "1F07", 26, 27, "10", "KSC550"},
    {Rule::Ksc536Family, "KSC550", "1F08", 26, 27, "10", "KSC550"},
    {Rule::Ksc536Family, "KSC534", "1F07", 26, 27, "11", "KSC534"},
    {Rule::Ksc536Family, "KSC534", "1F08", 26, 27, "11", "KSC534"},
    {Rule::Ksc536Family, "KSC534", "1F09", 26, 27, "11", "KSC534"},
    {Rule::Ksc556, "KSC556", "2405", 27, 27, "1", "KSC556"},
    // One definition for both packages: bit 23 is set at the factory for the KSC930DB only and
    // shown as a greyed-out read item, which no selection writes.
    {Rule::Ksc930Package, "KSC930", "3105", 23, 23, "0", "KSC930DC"},
    {Rule::Ksc930Package, "KSC930", "3106", 23, 23, "0", "KSC930DC"},
};

// Fuse bit strings put the highest bit first, so bit n sits at index width-1-n. E.g. width 32,
// bits 26..27: start 32-1-27 = 4, length 2, giving bit 27 then bit 26.
std::string BitsOf(const std::string& fuseBits, int from, int to) {
  const int width = static_cast<int>(fuseBits.size());
  return fuseBits.substr(static_cast<std::size_t>(width - 1 - to),
                         static_cast<std::size_t>(to - from + 1));
}

// The last 32 characters read as binary, i.e. bits 0..31; a longer string loses its upper bits,
// since JudgeIdentity takes 32 bits.
std::uint32_t Low32(const std::string& fuseBits) {
  return static_cast<std::uint32_t>(std::stoull(fuseBits.substr(fuseBits.size() - 32), nullptr, 2));
}

// Inclusive ranges intersect, e.g. an item on 16..18 overlaps 18..18 but not 19..19.
bool Overlaps(const TItem& item, int from, int to) {
  return item.FromFuse <= to && from <= item.ToFuse;
}

// Whether the fixed bits cover every bit from..to.
bool FixedBitsCover(const devicedata::TExternalFuseRecord& fixed, int from, int to) {
  // Each bit must lie in at least one fixed record; ranges are stored as text and parsed on each
  // check. A range with from above to counts as covered.
  for (int bit = from; bit <= to; ++bit) {
    bool covered = false;
    for (std::size_t k = 0; k < fixed.FromFuse.size(); ++k) {
      covered =
          covered || (std::stoi(fixed.FromFuse[k]) <= bit && bit <= std::stoi(fixed.ToFuse[k]));
    }
    if (!covered) return false;
  }
  return true;
}

// A chip's variant never depends on what the user burns: the bits a rule reads are factory bits,
// which no option of any item list the definition can show writes, and which every selection
// leaves at the variant's value.
TEST(SpecialChipData, EveryIdentityRuleReadsFactoryBitsThatNoOptionWrites) {
  const devicedata::TKSCCfgData catalogue = LoadBuiltInCatalogue();
  for (const VariantBits& variant : kVariantBits) {
    SCOPED_TRACE(std::string(variant.heading) + " " + variant.devId);
    const int row = catalogue.FindCatalogueRow(variant.heading, variant.devId);
    ASSERT_GE(row, 0);
    devicedata::TDeviceDefinition definition;
    ASSERT_TRUE(LoadAndParse(definition, catalogue.FilFile[static_cast<std::size_t>(row)]));
    const editor::FamilyChoice family = FamilyOfRow(catalogue, row);
    // Every reachable list is checked, from default, jumped-to and forced parses, since any of
    // them could expose the bits.
    for (const ItemList& list : ReachableItemLists(definition)) {
      SCOPED_TRACE(list.how);
      for (const TItem& item : list.items) {
        // Any row touching the bits must be a greyed-out read row, so no list lets the user choose
        // them.
        if (!Overlaps(item, variant.from, variant.to)) continue;
        EXPECT_FALSE(item.Enabled) << "'" << item.Title << "' lets the user burn the bits";
        EXPECT_TRUE(item.ReadOption) << "'" << item.Title << "'";
      }
      const bool readItem = variant.rule == Rule::Ksc930Package;
      // The KSC930 package bit is a read row that no fixed record covers; for every other rule the
      // fixed bits must cover the whole range.
      EXPECT_EQ(FixedBitsCover(list.fixedBits, variant.from, variant.to), !readItem);
      // Composed twice, with the parsed selections and with every row at its last choice, so both
      // ends of each row's choices must leave the bits at the variant's value.
      for (const auto& items : {list.items, AtLastChoice(list.items)}) {
        const std::string bits = editor::ComposeFuseBits(items, list.fixedBits, family.FKVR500);
        EXPECT_EQ(BitsOf(bits, variant.from, variant.to), variant.bits);
        // The rule must then name the expected chip from the low 32 composed bits.
        EXPECT_EQ(Identified(family.family, variant.heading, variant.devId, Low32(bits)),
                  variant.chip);
      }
    }
  }
  // Loaded by name outside the catalogue loop: the KSC930 definition itself must carry bit 23 as a
  // greyed-out read row.
  devicedata::TDeviceDefinition ksc930;
  ASSERT_TRUE(LoadAndParse(ksc930, "KSC930"));
  const TItem* package = FindItem(ksc930.List, 23, 23);
  ASSERT_TRUE(package);
  EXPECT_TRUE(package->ReadOption);
  EXPECT_FALSE(package->Enabled);
}

}  // namespace
}  // namespace otpix::productdata
