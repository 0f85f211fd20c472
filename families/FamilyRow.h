#pragma once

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

// How the chip connection puts a family's chip into test mode.
enum class TestModeEntry {
  Plain,    // SetupCT, then the core's EnterTestMode
  SearchA,  // I2C address search over the KSC536 component
  SearchB,  // I2C address search over the KSC526 component (UT540/UT530/UT530A only)
  SearchC,  // I2C address search with the RAM-program entry (KSC620, KSC630)
  SearchD,  // I2C address search over the KSC510 component
};

// The check by fuse bits (or device ID) that may switch the selection to the chip really present.
enum class IdentityCheck {
  None,
  ReadOnly,               // the fuses are read; a failing read ends the selection
  Variant420S,            // KSC420S selected: one fuse bit per device ID may name a KSC420D
  Variant420D,            // KSC420D selected: one fuse bit per device ID may name a KSC420S
  Ksc430Or432,            // KSC430 or KSC432 by bit 18
  Ksc556Supported,        // a KSC556 needs bit 27
  HeadingSuggestion,      // the catalogue row's heading is another chip: suggest it
  HeadingThenKsc536Bits,  // the same, then bits 27-26 name KSC544/536/550/534
  Ksc528ById,             // device IDs of the KSC528 switch without asking
  Ksc930Package,          // bit 23 tells KSC930DB from KSC930DC and the package to drop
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
  IdentityCheck identity = IdentityCheck::None;
  std::span<const std::string_view> ownHeadings{};  // the headings the heading check accepts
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
