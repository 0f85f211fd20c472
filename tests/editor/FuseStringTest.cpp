/*
 * Tests how a bit string becomes a fuse string, hex digits showing only the bits of a window that
 * depends on the family and device name, and how DecodeFuseString turns such a string back into a
 * 48-bit string. A table gives every family's fuse count, fuse string width and shown bit ranges;
 * random values check that the string has that width and that decoding keeps exactly the shown
 * bits. Further cases give fixed examples and refused input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

#include "editor/FamilyChoice.h"
#include "editor/FuseString.h"

namespace otpix::editor {
namespace {

using families::Family;

// Every family with the fuse count of its definitions and the bits its fuse string shows.
struct FamilyCase {
  // The family, whether it is a KVR500 part, and the device name, which can change the layout.
  FamilyChoice choice;
  int nrFuses;
  // The number of hex digits the fuse string has.
  int width;
  std::vector<std::pair<int, int>> shownBits;  // inclusive ranges, high bit first
};

const std::vector<FamilyCase>& FamilyCases() {
  // Built once, on first use, by the lambda called in place.
  static const std::vector<FamilyCase> cases = [] {
    std::vector<FamilyCase> all;
    // Adds one case per listed family, all sharing the other values; the device name defaults to
    // empty.
    auto add = [&all](std::initializer_list<Family> families, bool kvr500, int nrFuses, int width,
                      std::vector<std::pair<int, int>> shown, std::string name = {}) {
      for (Family family : families) all.push_back({{family, kvr500, name}, nrFuses, width, shown});
    };
    using enum Family;
    add({KSC412, KSC640}, false, 16, 3, {{11, 0}});
    // The same family with device name "KSC416" shows all 16 bits in four digits, not 12 bits in
    // three.
    add({KSC640}, false, 16, 4, {{15, 0}}, "KSC416");
    add({KSC520, KSC540, KSC432, KSC440, KSC442}, false, 32, 6, {{23, 0}});
    add({KSC420R, KSC420S, KSC420D, KSC420AA, KSC420C, KSC424, KSC910, KSC410}, false, 32, 5,
        {{19, 0}});
    add({KSC424}, false, 32, 6, {{23, 0}}, "KSC424L");
    add({KSC536, KSC546, KSC556, KSC552, KSC930, KSC620}, true, 48, 7, {{27, 0}});
    // Bits 27..24 are four bits, so one hex digit.
    add({KSC560}, true, 48, 1, {{27, 24}});
    add({KSC526, KSC530, KSC820, KSC532}, true, 48, 8, {{31, 0}});
    // Bits 35..32 and 27..0 give 4 + 28 = 32 bits, so eight digits, with the top range first.
    add({KSC510, KSC514}, true, 48, 8, {{35, 32}, {27, 0}});
    add({KSC630}, true, 48, 6, {{47, 24}});
    return all;
  }();
  return cases;
}

std::string Name(const FamilyCase& c) {
  return std::string(families::FamilyRowOf(c.choice.family).flagName) + " " + c.choice.deviceName;
}

// Renders the low length bits of value as '0'/'1' text, high bit first; BitsOf(5, 4) gives "0101".
std::string BitsOf(std::uint64_t value, int length) {
  std::string bits(static_cast<std::size_t>(length), '0');
  for (int bit = 0; bit < length; ++bit) {
    if ((value >> bit) & 1) bits[static_cast<std::size_t>(length - 1 - bit)] = '1';
  }
  return bits;
}

// Each row of the family table apart from None must appear in the cases above.
TEST(FuseString, EveryFamilyRowIsCovered) {
  std::set<Family> covered;
  for (const FamilyCase& c : FamilyCases()) covered.insert(c.choice.family);
  for (const families::FamilyRow& row : families::FamilyRows()) {
    EXPECT_TRUE(row.family == Family::None || covered.contains(row.family)) << row.flagName;
  }
}

// For every family: the fuse string shows exactly its window bits, and decoding it gives back
// those bits with every other bit clear.
TEST(FuseString, DecodingIsTheInverseOfTheWindowForEveryFamily) {
  // A fixed seed makes every run use the same values.
  std::mt19937_64 random(2024);
  for (const FamilyCase& c : FamilyCases()) {
    // The bit string given to FormatFuseString is 48 bits long for KVR500 parts and 32 bits
    // otherwise.
    const int length = c.choice.FKVR500 ? 48 : 32;
    for (int round = 0; round < 25; ++round) {
      // Keeps only the low length bits of the random number.
      const std::uint64_t value = random() & ((std::uint64_t{1} << length) - 1);
      const std::string fuseString = FormatFuseString(BitsOf(value, length), c.nrFuses, c.choice);
      ASSERT_EQ(static_cast<int>(fuseString.size()), c.width) << Name(c);
      EXPECT_EQ(FuseStringLayoutOf(c.choice).width, c.width) << Name(c);

      // The mask of every bit in the shown ranges; for {{35, 32}, {27, 0}} bits 31..28 stay clear.
      std::uint64_t shown = 0;
      for (auto [high, low] : c.shownBits) {
        for (int bit = low; bit <= high; ++bit) shown |= std::uint64_t{1} << bit;
      }
      // Decoding always gives 48 bits, so the expected value is rendered at 48 bits too.
      EXPECT_EQ(DecodeFuseString(fuseString, c.choice), BitsOf(value & shown, 48))
          << Name(c) << " " << fuseString;
    }
  }
}

TEST(FuseString, ExamplesOfTheMaskedFamilies) {
  struct Case {
    Family family;
    bool kvr500;
    const char* deviceName;
    int nrFuses;
    std::uint64_t bits;
    const char* fuseString;
  };
  constexpr std::uint64_t kBit34 = std::uint64_t{1} << 34;
  // KSC560 bit 26 is bit 2 of its 27..24 window, giving digit "4"; for KSC510, bit 34 leads with
  // "4" and bit 0 ends with "1", while bits 31..28 lie outside its window and show as zeros.
  for (const Case& c : {Case{Family::KSC520, false, "KSC520", 32, 1u << 5, "000020"},
                        Case{Family::KSC560, true, "KSC560", 48, 1u << 26, "4"},
                        Case{Family::KSC510, true, "KSC510", 48, kBit34 | 1, "40000001"},
                        Case{Family::KSC510, true, "KSC510", 48, 0xF0000000u, "00000000"},
                        Case{Family::None, false, "", 16, 0x8001, "8001"}}) {
    const FamilyChoice choice{c.family, c.kvr500, c.deviceName};
    EXPECT_EQ(FormatFuseString(BitsOf(c.bits, c.kvr500 ? 48 : 32), c.nrFuses, choice),
              c.fuseString);
  }
  EXPECT_EQ(DecodeFuseString("40000001", {Family::KSC510, true, "KSC510"}), BitsOf(kBit34 | 1, 48));
}

TEST(FuseString, DecodingRefusesTheWrongWidthAndNonHexText) {
  const FamilyChoice ksc520{Family::KSC520, false, "KSC520"};
  // KSC520 takes exactly six hex digits, so empty, five-digit and seven-digit text and a 'G' are
  // all refused.
  for (const char* text : {"", "00002", "0000200", "00002G"}) {
    EXPECT_EQ(DecodeFuseString(text, ksc520), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace otpix::editor
