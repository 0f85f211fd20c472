/*
 * Holds the per-family table of fuse string layouts and special-frame rules and looks entries up
 * by family. The third lookup first checks a short list of device names whose layout replaces
 * their family's, then falls back to the family row. Lookups scan in order, and an unknown family
 * falls back to the first row, Family::None, which shows all kept digits. Nothing here builds data
 * at run time: every layout and row is a compile-time constant referenced by pointer.
 */
#include "editor/FamilyTable.h"

#include <array>

namespace otpix::editor {
namespace {

// Decodings, named after the bits the fuse string shows.
constexpr std::array<HexField, 2> kBits15To0{{{0, 3, 2}, {1, 1, 2}}};
// Each entry reads as byte index, 1-based digit position and digit count: on a three-digit string
// "ABC", byte 0 takes "BC" and byte 1 takes "A", so the lowest byte sits rightmost.
constexpr std::array<HexField, 2> kBits11To0{{{0, 2, 2}, {1, 1, 1}}};
constexpr std::array<HexField, 3> kBits23To0{{{0, 5, 2}, {1, 3, 2}, {2, 1, 2}}};
constexpr std::array<HexField, 3> kBits19To0{{{0, 4, 2}, {1, 2, 2}, {2, 1, 1}}};
constexpr std::array<HexField, 4> kBits27To0{{{0, 6, 2}, {1, 4, 2}, {2, 2, 2}, {3, 1, 1}}};
constexpr std::array<HexField, 4> kBits31To0{{{0, 7, 2}, {1, 5, 2}, {2, 3, 2}, {3, 1, 2}}};
constexpr std::array<HexField, 5> kBits35To0{
    {{0, 8, 2}, {1, 6, 2}, {2, 4, 2}, {3, 2, 2}, {4, 1, 1}}};
// Indexes 3 to 5 fill the upper bytes, so a decoded string sets bits 47..24 and leaves the lower
// three bytes zero.
constexpr std::array<HexField, 3> kBits47To24{{{3, 5, 2}, {4, 3, 2}, {5, 1, 2}}};

// With no family flag the whole kept digits are shown; the part number then wants 3 digits.
constexpr FuseStringLayout kAllKeptDigits{1, 12, "", 3, {}};
constexpr FuseStringLayout kShow15To0{1, 4, "", 4, kBits15To0};
constexpr FuseStringLayout kShow11To0{2, 3, "", 3, kBits11To0};
constexpr FuseStringLayout kShow23To0{3, 6, "", 6, kBits23To0};
constexpr FuseStringLayout kShow19To0{4, 5, "", 5, kBits19To0};
constexpr FuseStringLayout kShow27To0{6, 7, "", 7, kBits27To0};
// Shares kBits27To0 with kShow27To0 and differs in its mask and third number; kShow35To32And27To0
// likewise pairs a nine-character mask with a nine-digit decoding.
constexpr FuseStringLayout kShow27To24{6, 7, "1000000", 1, kBits27To0};
constexpr FuseStringLayout kShow31To0{5, 8, "", 8, kBits31To0};
constexpr FuseStringLayout kShow35To32And27To0{4, 9, "101111111", 8, kBits35To0};
constexpr FuseStringLayout kShow47To24{1, 6, "", 6, kBits47To24};

// Each range is one item's FromFuse..ToFuse, matched at both ends, so {13, 14} stands for a single
// two-bit item, not two items.
constexpr std::array<FieldRange, 8> kKsc520AdvancedFields{
    {{12, 12}, {13, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}, {19, 19}, {20, 20}}};
constexpr std::array<FieldRange, 8> kKsc540AdvancedFields{
    {{8, 8}, {9, 9}, {12, 12}, {13, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}}};
constexpr SpecialFrameRules kKsc520Frame{kKsc520AdvancedFields, true, &kKsc520FrameData};
constexpr SpecialFrameRules kKsc540Frame{kKsc540AdvancedFields, false, &kKsc540FrameData};

// Row order matters: FamilyRowOf returns the first row for a family it does not find, so
// Family::None has to stay first. Only KSC520 and KSC540 carry special-frame rules, and every row
// has a non-null layout.
constexpr std::array kRows{
    FamilyRow{Family::None, "", &kAllKeptDigits, nullptr, false},
    FamilyRow{Family::KSC412, "FKSC412", &kShow11To0, nullptr, false},
    FamilyRow{Family::KSC640, "FKSC640", &kShow11To0, nullptr, false},
    FamilyRow{Family::KSC520, "FKSC520", &kShow23To0, &kKsc520Frame, false},
    FamilyRow{Family::KSC540, "FKSC540", &kShow23To0, &kKsc540Frame, false},
    FamilyRow{Family::KSC420R, "FKSC420R", &kShow19To0, nullptr, false},
    FamilyRow{Family::KSC420S, "FKSC420S", &kShow19To0, nullptr, false},
    FamilyRow{Family::KSC420D, "FKSC420D", &kShow19To0, nullptr, false},
    FamilyRow{Family::KSC420AA, "FKSC420AA", &kShow19To0, nullptr, false},
    FamilyRow{Family::KSC420C, "FKSC420C", &kShow19To0, nullptr, false},
    FamilyRow{Family::KSC424, "FKSC424", &kShow19To0, nullptr, false},
    FamilyRow{Family::KSC910, "FKSC910", &kShow19To0, nullptr, false},
    FamilyRow{Family::KSC410, "FKSC410", &kShow19To0, nullptr, false},
    FamilyRow{Family::KSC432, "FKSC432", &kShow23To0, nullptr, false},
    FamilyRow{Family::KSC440, "FKSC440", &kShow23To0, nullptr, false},
    FamilyRow{Family::KSC442, "FKSC442", &kShow23To0, nullptr, false},
    FamilyRow{Family::KSC536, "FKSC536", &kShow27To0, nullptr, false},
    FamilyRow{Family::KSC546, "FKSC546", &kShow27To0, nullptr, false},
    FamilyRow{Family::KSC556, "FKSC556", &kShow27To0, nullptr, false},
    FamilyRow{Family::KSC552, "FKSC552", &kShow27To0, nullptr, false},
    FamilyRow{Family::KSC930, "FKSC930", &kShow27To0, nullptr, false},
    FamilyRow{Family::KSC620, "FKSC620", &kShow27To0, nullptr, false},
    FamilyRow{Family::KSC560, "FKSC560", &kShow27To24, nullptr, false},
    FamilyRow{Family::KSC526, "FKSC526", &kShow31To0, nullptr, false},
    FamilyRow{Family::KSC530, "FKSC530", &kShow31To0, nullptr, false},
    FamilyRow{Family::KSC820, "FKSC820", &kShow31To0, nullptr, false},
    FamilyRow{Family::KSC532, "FKSC532", &kShow31To0, nullptr, false},
    FamilyRow{Family::KSC510, "FKSC510", &kShow35To32And27To0, nullptr, true},
    FamilyRow{Family::KSC514, "FKSC514", &kShow35To32And27To0, nullptr, false},
    FamilyRow{Family::KSC630, "FKSC630", &kShow47To24, nullptr, false},
};

// Device names whose layout replaces their family's; Family::None stands for any family.
struct DeviceNameLayout {
  Family family;
  std::string_view deviceName;
  const FuseStringLayout* layout;
};
// The first match wins. A None family applies the name under every family, so {KSC424, "KSC424L"}
// gets kShow23To0 instead of kShow19To0, while "KSC424L" under another family keeps that family's
// layout.
constexpr std::array kDeviceNameLayouts{
    DeviceNameLayout{Family::None, "KSC416", &kShow15To0},
    DeviceNameLayout{Family::KSC424, "KSC424L", &kShow23To0},
};

}  // namespace

std::span<const FamilyRow> FamilyRows() {
  return kRows;
}

// An unknown family yields the None row rather than an error.
const FamilyRow& FamilyRowOf(Family family) {
  for (const FamilyRow& row : kRows) {
    if (row.family == family) return row;
  }
  return kRows.front();
}

const FuseStringLayout& FuseStringLayoutOf(const FamilyChoice& choice) {
  for (const DeviceNameLayout& variant : kDeviceNameLayouts) {
    const bool familyFits = variant.family == Family::None || variant.family == choice.family;
    if (familyFits && variant.deviceName == choice.deviceName) return *variant.layout;
  }
  // The device name must match exactly, case included; otherwise the family row's layout applies.
  return *FamilyRowOf(choice.family).layout;
}

}  // namespace otpix::editor
