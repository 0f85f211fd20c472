/*
 * Tests the device-selection workflow of the main-window model against a fake bench chip. Each
 * test sets the chip's version, fuse banks and address, calls ChooseDevice with a catalogue name,
 * then checks what is left in force: family, file name, message lines, message boxes, and whether
 * the selection window reopened. Scripted answers in the UI stand in for the user's Yes or No.
 * Refusals and failures are expected to reopen the selection window and leave the chip unpowered.
 */
#include <gmock/gmock.h>

#include "ModelFixture.h"

namespace otpix::workflows::testing {
namespace {

using editor::Family;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Fuse banks of a 32-bit value, bank 0 first.
std::array<std::uint8_t, 6> Fuses(std::uint64_t value) {
  std::array<std::uint8_t, 6> banks{};
  // Splits the value little-endian into the six banks, e.g. 1u << 12 = 0x1000 gives banks {0x00,
  // 0x10, 0, 0, 0, 0}; bits above 47 are dropped.
  for (std::size_t i = 0; i < banks.size(); ++i) banks[i] = (value >> (8 * i)) & 0xFF;
  return banks;
}

class Selection : public ModelFixture {
 protected:
  // Every test runs with a UT540 tool unless it calls Start again with another tool.
  void SetUp() override { Start(ModelStateBuilder().Tool(ToolModelFlag::UT540)); }
  // Replaces the whole fake chip, so each loop case starts from fresh fuses; the default address
  // "44" appears in the I²C address line as "44H".
  void Chip(std::uint16_t version, std::uint64_t fuses = 0, std::string address = "44") {
    bench.chip = FakeChip{.version = version, .fuses = Fuses(fuses), .address = std::move(address)};
  }
};

TEST_F(Selection, FirstPassOnlyShowsTheSelectionWindow) {
  // On its own the first click only opens the selection window; the empty bench log shows that
  // nothing touched the chip.
  static_cast<void>(model->Selectdevice1Click());
  EXPECT_EQ(ui.selectionShown, 1);
  EXPECT_THAT(bench.log, IsEmpty());
}

TEST_F(Selection, LoadsTheDefinitionOfTheCatalogueRowAndEndsWithTheChipOff) {
  // With bit 12 set, ID 030B stays KSC420S; the variant test below shows the same ID with bit 12
  // clear ending on KSC420D.
  Chip(0x030B, 1u << 12);
  static_cast<void>(model->ChooseDevice("KSC420S"));
  EXPECT_EQ(model->FamilyInForce(), Family::KSC420S);
  EXPECT_EQ(model->FileName(), "KSC420S2");
  EXPECT_THAT(ui.Lines(), ElementsAre("I:Device ID : 030B", "I:KSC420S selected"));
  EXPECT_THAT(ui.boxes, IsEmpty());
  EXPECT_EQ(ui.caption, "KSC420S");
  EXPECT_EQ(ui.boxLength, 5);
  EXPECT_FALSE(model->Editor().Model().Panel().rows.empty());
  // Selection powers the chip down again once the definition is loaded.
  EXPECT_FALSE(bench.powered);
  EXPECT_FALSE(ui.waitShowing);
  EXPECT_TRUE(ui.enabled.at(UiAction::ShowDeviceId));
  EXPECT_EQ(ui.selectionShown, 0);
}

// The device ID refines the name the selection ends on; the KSC424L's box takes six digits.
TEST_F(Selection, DeviceIdRefinesTheName) {
  // Both IDs give a six-digit box, but the name differs: 0x0809 ends on KSC424L and 0x0805 on
  // KSC424.
  for (const auto& [version, name] : {std::pair<std::uint16_t, const char*>{0x0809, "KSC424L"},
                                      std::pair<std::uint16_t, const char*>{0x0805, "KSC424"}}) {
    Chip(version);
    static_cast<void>(model->ChooseDevice("KSC424"));
    EXPECT_EQ(model->SelectedDeviceName(), name);
    EXPECT_EQ(ui.boxLength, 6);
  }
}

// KSC420S and KSC420D share device IDs; one fuse bit tells the chips apart. Whatever was
// selected, every chip ends at one variant without a question and without switching back.
TEST_F(Selection, Ksc420VariantsSettleOnTheChipPresentWithoutQuestions) {
  struct Case {
    const char* selected;
    std::uint16_t id;
    std::uint32_t fuses;
    Family expected;
  };
  // The rule depends on the ID. For 0314, bit 13 set gives KSC420D and clear gives KSC420S, while
  // 0802 gives KSC420S whatever the fuses. In every pair here, the name that was selected makes no
  // difference.
  for (const Case& c : {Case{"KSC420S", 0x030B, 0, Family::KSC420D},
                        Case{"KSC420D", 0x030B, 1u << 12, Family::KSC420S},
                        Case{"KSC420S", 0x030D, 1u << 12, Family::KSC420D},
                        Case{"KSC420D", 0x030F, 0, Family::KSC420S},
                        Case{"KSC420S", 0x0801, 1u << 13, Family::KSC420D},
                        Case{"KSC420S", 0x0314, 1u << 13, Family::KSC420D},
                        Case{"KSC420D", 0x0314, 0, Family::KSC420S},
                        Case{"KSC420D", 0x0314, 1u << 13, Family::KSC420D},
                        Case{"KSC420S", 0x0802, 1u << 13, Family::KSC420S},
                        Case{"KSC420D", 0x0802, 1u << 13, Family::KSC420S},
                        Case{"KSC420D", 0x0802, 0, Family::KSC420S}}) {
    SCOPED_TRACE(std::string(c.selected) + " " + std::to_string(c.id));
    // Only messages are cleared between cases, so ElementsAre sees just this case's two lines;
    // boxes are not cleared, so IsEmpty also proves that no earlier case asked a question.
    ui.messages.clear();
    Chip(c.id, c.fuses);
    static_cast<void>(model->ChooseDevice(c.selected));
    EXPECT_EQ(model->FamilyInForce(), c.expected);
    EXPECT_THAT(ui.boxes, IsEmpty());
    const std::string name = c.expected == Family::KSC420D ? "KSC420D" : "KSC420S";
    char id[8];
    // Formats the ID as four upper-case hex digits, e.g. 0x030B gives "030B", to match the Device
    // ID line.
    std::snprintf(id, sizeof id, "%04X", c.id);
    EXPECT_THAT(ui.Lines(),
                ElementsAre("I:Device ID : " + std::string(id), "I:" + name + " selected"));
  }
}

TEST_F(Selection, Ksc536ChipCataloguedAsKsc534AsksAndNoReopensTheWindow) {
  // 3u << 26 sets bits 26 and 27, and the chip answers at address "45".
  Chip(0x1F09, 3u << 26, "45");
  // Answering No leaves no family in force, reopens the selection window and leaves the chip off.
  ui.answers = {BoxAnswer::No};
  static_cast<void>(model->ChooseDevice("KSC536"));
  EXPECT_THAT(ui.BoxTexts(), ElementsAre("The connected device is not a(n) KSC536.\nSuggested "
                                         "device is the KSC534.\nDo you want to select KSC534?"));
  EXPECT_EQ(model->FamilyInForce(), Family::None);
  EXPECT_EQ(ui.selectionShown, 1);
  EXPECT_FALSE(bench.powered);
}

TEST_F(Selection, Ksc536ChipCataloguedAsKsc534SwitchesOnYes) {
  Chip(0x1F09, 3u << 26, "45");
  ui.answers = {BoxAnswer::Yes};
  static_cast<void>(model->ChooseDevice("KSC536"));
  EXPECT_EQ(model->CodeName(), "KSC534");
  EXPECT_EQ(model->FileName(), "KSC534");
  // "\xC2\xB2" is the UTF-8 superscript two, so the line reads "I²C Address : 45H". The literal is
  // split because a hex escape would otherwise swallow the following "C", which is a hex digit.
  EXPECT_THAT(ui.Lines(), ElementsAre("I:I\xC2\xB2"
                                      "C Address : 45H",
                                      "I:Device ID : 1F09", "I:KSC534 selected"));
}

TEST_F(Selection, Ksc930PackageFollowsBit23) {
  // With bit 23 clear, choosing KSC930DB ends on KSC930DC and drops MS from the package list. With
  // bit 23 set, KSC930DB stays and SO is the package removed.
  Chip(0x3105, 0);
  static_cast<void>(model->ChooseDevice("KSC930DB"));
  EXPECT_EQ(model->SelectedDeviceName(), "KSC930DC");
  EXPECT_EQ(model->RemovedPackage(), "MS");
  EXPECT_THAT(model->Definition().FPackaging.PackageTypeAb, Not(Contains("MS")));
  EXPECT_THAT(ui.Lines(), ElementsAre("I:I\xC2\xB2"
                                      "C Address : 44H",
                                      "I:Device ID : 3105", "I:KSC930DC selected"));

  Chip(0x3105, 1u << 23);
  static_cast<void>(model->ChooseDevice("KSC930DB"));
  EXPECT_EQ(model->SelectedDeviceName(), "KSC930DB");
  EXPECT_THAT(model->Definition().FPackaging.PackageTypeAb, Not(Contains("SO")));
}

TEST_F(Selection, Ud900LoadsAKvr500ChipButLeavesProgramAndReadDisabled) {
  // With a UD900 the chip still loads and gets a file name, but Program and Read stay disabled,
  // and both a message line and a box name the tools required.
  Start(ModelStateBuilder().Tool(ToolModelFlag::UD900));
  bench.productId = 0x0103;
  Chip(0x1F07, 1u << 26);
  static_cast<void>(model->ChooseDevice("KSC536"));
  EXPECT_EQ(model->FileName(), "KSC536");
  EXPECT_FALSE(ui.enabled.at(UiAction::Program));
  EXPECT_FALSE(ui.enabled.at(UiAction::Read));
  EXPECT_EQ(ui.Lines().back(), "E:Kelvra UT540 or UT530 or UT530A required for configuration");
  EXPECT_THAT(ui.BoxTexts(), ElementsAre("The Kelvra UT540 or UT530 or UT530A is required to "
                                         "configure this device correctly!"));
}

TEST_F(Selection, Ksc820WithAUT520IsRefusedBeforeAnyChipAccess) {
  // The refusal comes from tool and device alone, so the bench log stays empty.
  Start(ModelStateBuilder().Tool(ToolModelFlag::UT520));
  bench.productId = 0x0102;
  static_cast<void>(model->ChooseDevice("KSC820"));
  EXPECT_THAT(bench.log, IsEmpty());
  EXPECT_THAT(ui.Lines(),
              ElementsAre("E:Kelvra UT540 or UT530 or UT530A required for configuration"));
  EXPECT_FALSE(ui.enabled.at(UiAction::Program));
  EXPECT_EQ(ui.selectionShown, 1);
}

TEST_F(Selection, RefusalsReopenTheSelectionWindowWithTheChipOff) {
  struct Case {
    const char* name;
    const char* device;
    std::uint16_t id;
    std::uint32_t fuses;
    ToolModelFlag tool;
    std::string box;
  };
  for (const Case& c : {Case{"NotCatalogued", "KSC440", 0x1D01, 0, ToolModelFlag::UT540,
                             "This device is not supported by the Kelvra UT540."},
                        Case{"NoneSupported", "KSC420C", 0x0A00, 0, ToolModelFlag::UT540,
                             "This device is not supported by Otpix."},
                        Case{"ToolNotListed", "KSC910", 0x2601, 0, ToolModelFlag::UT520,
                             "This device is not supported by the Kelvra UT520."},
                        Case{"Ksc556WithoutBit27", "KSC556", 0x2405, 0, ToolModelFlag::UT540,
                             "This device is not supported by Otpix."}}) {
    SCOPED_TRACE(c.name);
    // Each case has its own tool, so both the UI and the model are rebuilt; otherwise boxes and
    // selectionShown would carry over from the case before.
    ui = ScriptedUi{};
    Start(ModelStateBuilder().Tool(c.tool));
    Chip(c.id, c.fuses);
    static_cast<void>(model->ChooseDevice(c.device));
    EXPECT_THAT(ui.BoxTexts(), ElementsAre(c.box));
    EXPECT_EQ(ui.selectionShown, 1);
    EXPECT_FALSE(bench.powered);
    EXPECT_FALSE(ui.waitShowing);
  }
}

TEST_F(Selection, TestModeFailureIsReportedWithTheToolText) {
  // With no chip present, the tool's text becomes both an error line and a box.
  bench.chipPresent = false;
  static_cast<void>(model->ChooseDevice("KSC520"));
  EXPECT_THAT(ui.Lines(), ElementsAre("E:Device did not enter debug mode"));
  EXPECT_THAT(ui.BoxTexts(), ElementsAre("Device did not enter debug mode"));
  EXPECT_EQ(model->FamilyInForce(), Family::None);
  EXPECT_EQ(ui.selectionShown, 1);
}

TEST_F(Selection, PoweredChipIsSwitchedOffAndTriedOnceMore) {
  // The chip starts powered; selection switches it off and enters test mode again, so
  // EnterTestMode is logged twice.
  bench.powered = true;
  Chip(0x0E05);
  bench.powered = true;
  static_cast<void>(model->ChooseDevice("KSC520"));
  EXPECT_EQ(model->FileName(), "KSC520");
  EXPECT_EQ(bench.Logged("EnterTestMode").size(), 2u);
}

TEST_F(Selection, NoToolShowsTheHardwareError) {
  bench.connected = false;
  static_cast<void>(model->ChooseDevice("KSC412"));
  EXPECT_THAT(ui.BoxTexts(), ElementsAre("USB hardware not found!"));
  EXPECT_EQ(ui.selectionShown, 1);
}

TEST_F(Selection, ChipOfAnotherHeadingAsksToFindTheRightDevice) {
  // ID 1903 with bit 18 set is not a KSC440; answering Yes to the search question ends on KSC430.
  Chip(0x1903, 1u << 18);
  ui.answers = {BoxAnswer::Yes};
  static_cast<void>(model->ChooseDevice("KSC440"));
  EXPECT_THAT(ui.BoxTexts(), ElementsAre("The connected device is not a(n) KSC440.\nDo you want "
                                         "Otpix to try and find the right device?"));
  EXPECT_EQ(model->CodeName(), "KSC430");
  EXPECT_THAT(ui.Lines(), ElementsAre("I:Device ID : 1903", "I:KSC430 selected"));
}

TEST_F(Selection, Ksc526IdsOfTheKsc528SwitchWithoutAsking) {
  // The KSC526 choice switches to KSC528 without any box.
  Chip(0x2E05);
  static_cast<void>(model->ChooseDevice("KSC526"));
  EXPECT_EQ(model->CodeName(), "KSC528");
  EXPECT_EQ(model->ChipDisplayName(), "KSC528S");
  EXPECT_THAT(ui.boxes, IsEmpty());
}

TEST_F(Selection, UncataloguedVersionUsesTheNearestRowAndSaysSo) {
  // ID 0319 has no row of its own, so the nearest row, 0314, is used (file KSC420D5) and a box
  // says so. The family stays in force, yet the selection window still opens once.
  Chip(0x0319, 1u << 13);
  static_cast<void>(model->ChooseDevice("KSC420D"));
  EXPECT_EQ(model->FileName(), "KSC420D5");
  EXPECT_THAT(ui.BoxTexts(), ElementsAre("This device, '0319', is not yet fully supported by "
                                         "Otpix.\nDevice '0314' settings/options are currently "
                                         "selected for this device."));
  EXPECT_EQ(ui.selectionShown, 1);
  EXPECT_EQ(model->FamilyInForce(), Family::KSC420D);
}

}  // namespace
}  // namespace otpix::workflows::testing
