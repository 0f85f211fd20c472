/*
 * Constant tables giving, for each fuse string layout, which of the kept fuse digits a fuse string
 * shows and how a typed string decodes back into bytes of fuse bits. Each FuseStringLayout points
 * at one HexField table. The two SpecialFrameRules pair a chip's Advanced-mode field list with
 * that chip's frame data.
 */
#pragma once

#include <array>

#include "families/FrameData.h"
#include "families/FuseStringLayout.h"

// The fuse string layouts and special-frame rules the family table refers to, named after the
// bits the fuse string shows.
namespace otpix::families::layouts {

// Byte 1 comes from digits 1-2 and byte 0 from digits 3-4, so a typed "12AB" gives bits 15..8 =
// 0x12 and bits 7..0 = 0xAB.
constexpr std::array<HexField, 2> kBits15To0{{{0, 3, 2}, {1, 1, 2}}};
constexpr std::array<HexField, 2> kBits11To0{{{0, 2, 2}, {1, 1, 1}}};
constexpr std::array<HexField, 3> kBits23To0{{{0, 5, 2}, {1, 3, 2}, {2, 1, 2}}};
constexpr std::array<HexField, 3> kBits19To0{{{0, 4, 2}, {1, 2, 2}, {2, 1, 1}}};
constexpr std::array<HexField, 4> kBits27To0{{{0, 6, 2}, {1, 4, 2}, {2, 2, 2}, {3, 1, 1}}};
constexpr std::array<HexField, 4> kBits31To0{{{0, 7, 2}, {1, 5, 2}, {2, 3, 2}, {3, 1, 2}}};
constexpr std::array<HexField, 5> kBits35To0{
    {{0, 8, 2}, {1, 6, 2}, {2, 4, 2}, {3, 2, 2}, {4, 1, 1}}};
// Only bytes 3 to 5 are read, so the six typed digits land in bits 47..24.
constexpr std::array<HexField, 3> kBits47To24{{{3, 5, 2}, {4, 3, 2}, {5, 1, 2}}};

// With no family flag the whole kept digits are shown; the part number then wants 3 digits.
constexpr FuseStringLayout kAllKeptDigits{1, 12, "", 3, {}};
constexpr FuseStringLayout kShow15To0{1, 4, "", 4, kBits15To0};
constexpr FuseStringLayout kShow11To0{2, 3, "", 3, kBits11To0};
constexpr FuseStringLayout kShow23To0{3, 6, "", 6, kBits23To0};
constexpr FuseStringLayout kShow19To0{4, 5, "", 5, kBits19To0};
constexpr FuseStringLayout kShow27To0{6, 7, "", 7, kBits27To0};
constexpr FuseStringLayout kShow27To24{6, 7, "1000000", 1, kBits27To0};
constexpr FuseStringLayout kShow31To0{5, 8, "", 8, kBits31To0};
constexpr FuseStringLayout kShow35To32And27To0{4, 9, "101111111", 8, kBits35To0};
constexpr FuseStringLayout kShow47To24{1, 6, "", 6, kBits47To24};

constexpr std::array<FieldRange, 8> kKsc520AdvancedFields{
    {{12, 12}, {13, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}, {19, 19}, {20, 20}}};
constexpr std::array<FieldRange, 8> kKsc540AdvancedFields{
    {{8, 8}, {9, 9}, {12, 12}, {13, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}}};
constexpr SpecialFrameRules kKsc520Frame{kKsc520AdvancedFields, true, &kKsc520FrameData};
constexpr SpecialFrameRules kKsc540Frame{kKsc540AdvancedFields, false, &kKsc540FrameData};

}  // namespace otpix::families::layouts
