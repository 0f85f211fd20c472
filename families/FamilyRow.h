#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "families/Family.h"
#include "families/FuseStringLayout.h"

namespace otpix::families {

// The option panel a family's selection sets up.
enum class PanelLayout {
  Normal,  // the plain option panel; a special frame in place is released
  Ksc520,  // the KSC520 special option frame over the panel
  Ksc540,  // the KSC540 special option frame over the panel
};

// How the chip connection puts a family's chip into test mode. The address searches try the
// family's I2C addresses one by one until the chip answers at one.
enum class TestModeEntry {
  Plain,  // SetupCT, then the core's EnterTestMode
  // Each attempt switches the chip off, sets up and enters test mode; the component is told
  // first whether the chip enters test mode by an I2C command (KSC536 component).
  AddressSearchSettingEntryKind,
  // Each attempt switches the chip's and the tool's supplies off and reads the tool's line 5,
  // then sets up and enters test mode 2; large tools only (KSC526 component).
  AddressSearchSuppliesOff,
  // Each attempt enters test mode by downloading the RAM program (KSC620, KSC630).
  AddressSearchRamProgram,
  // Each attempt switches the chip off, sets up and enters test mode (KSC510 component).
  AddressSearchUnpowered,
};

// What an identity rule does about the chip it names.
enum class IdentityAction {
  Accept,  // nothing: the chip is the one selected, or the rule cannot tell
  Switch,  // the selection switches to the named chip unasked
  Ask,     // the user is asked whether to select the named chip
  Refuse,  // the chip is not supported: the selection refuses it
  // The named chip is the one selected and the rule gives a package: the chip's definition
  // loses the package it is not sold in.
  DropPackage,
};

// What the chip a rule names is held against; a rule switches or asks only for another chip.
enum class HeldAgainst {
  Family,    // the family in force (KSC420S and KSC420D)
  CodeName,  // the catalogue heading of the selection
  // The same, where the heading is one the rules name; a selection of another chip of the
  // family is never asked to switch (KSC430 and KSC432).
  NamedCodeName,
  DeviceName,  // the device name chosen (KSC930DB and KSC930DC)
};

// One identity rule. The first rule of a family whose device ID and fuse bits fit decides.
struct IdentityRule {
  std::string_view deviceId{};  // empty: every device ID
  std::uint32_t mask = 0;       // the identity fuses (bits 31-0) the rule reads; 0: none
  std::uint32_t bits = 0;       // their values under the mask that make the rule fit
  std::string_view chip{};      // the chip named: its catalogue heading or device name
  IdentityAction action = IdentityAction::Accept;  // what is done when another chip is selected
  std::string_view package{};  // the package the named chip is not sold in; empty: every package
  // The device ID of the chip's first version, whose catalogue row this later version uses.
  std::string_view sharesRowOf{};
};

// The checks by catalogue heading, device ID and fuse bits that name the chip really present.
struct IdentityRules {
  // The headings the heading check accepts; a row of another heading in use is suggested.
  std::span<const std::string_view> ownHeadings{};
  // The identity fuses are read after the heading check, and a failing read ends the selection;
  // false: no fuse is read and the rules decide by the device ID alone, with the heading check.
  bool readsFuses = false;
  HeldAgainst heldAgainst = HeldAgainst::CodeName;
  std::span<const IdentityRule> rules{};
  // Variant bits the definition shows greyed out: burned at the factory, never a choice.
  std::uint64_t factoryBits = 0;
};

// The second of the two reads of the read workflow.
enum class SecondRead { Verify, ReadAgain };

// A chip name given by device ID; an empty ID matches every device ID.
struct NameById {
  std::string_view deviceId;
  std::string_view name;
  int boxLength = 0;  // the fuse string box's digits under this name; 0: as the family has it
};

// Everything the system does differently per chip family. The device components and burn values
// of the drivers sit in the workflows' driver table, keyed by the same Family.
struct FamilyRow {
  Family family;
  std::string_view flagName;  // the main window's flag, e.g. "FKSC420D"
  ChipCore core;              // the silicon core; its fuse banks are read, verified and burned
  bool group48 = false;       // the 48-bit fuse-map group (FKVR500)

  // Fuse string, option panel and part number.
  const FuseStringLayout* layout = nullptr;
  PanelLayout panel = PanelLayout::Normal;
  const SpecialFrameRules* specialFrame = nullptr;  // nullptr: the plain option panel
  bool warnsI2cResetIndication = false;  // part number and Program check 'I2C with reset'

  // Device selection.
  bool hasDeviceId = false;            // ReadDeviceID reads a version word; Show Device ID enabled
  bool needsLargeTool = false;         // refused unless the tool is a UT540, UT530 or UT530A
  bool switchKeepsPanel = false;       // a reselection from this family sets FSwitch
  bool keepsPanelAfterSwitch = false;  // with FSwitch set, no panel set-up (KSC412, KSC414-418)
  IdentityRules identity{};
  std::string_view silentSwitchHeading{};  // another heading of the device ID switched to unasked
  std::span<const NameById> selectedNames{};  // refinements of the selected device name
  std::span<const NameById> displayNames{};   // names shown; none found: the selected name

  // Chip connection.
  TestModeEntry entry = TestModeEntry::Plain;
  std::span<const std::string_view> addresses{};  // default I2C addresses, attempt by attempt
  bool it500Entry = false;                        // test mode entered by an I2C command

  // Program and read.
  bool readBeforeBurn = false;  // the KVR500 burn that reads a byte before every pulse
  SecondRead secondRead = SecondRead::Verify;

  [[nodiscard]] constexpr int Banks() const { return BankCount(core); }
};

}  // namespace otpix::families
