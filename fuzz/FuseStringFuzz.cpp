// Fuse strings: for every family (and the device names with a layout of their own) a typed
// text is either refused or read as 48 fuse bits that show as the same text again.
#include <algorithm>
#include <cctype>
#include <string>

#include "Finding.h"
#include "FuzzInput.h"
#include "editor/FamilyChoice.h"
#include "editor/FuseString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace otpix;
  fuzz::FuzzInput input(data, size);
  const auto rows = families::FamilyRows();
  const std::uint8_t pick = input.Byte();
  constexpr const char* kNames[] = {"", "KSC416", "KSC424L"};
  editor::FamilyChoice choice{rows[pick % rows.size()].family, (pick & 0x80) != 0,
                              kNames[(pick >> 5) % 3]};
  const std::string text(input.Rest());
  const auto bits = editor::DecodeFuseString(text, choice);
  if (!bits) return 0;
  fuzz::Expect(bits->size() == 48 && bits->find_first_not_of("01") == std::string::npos,
               "a fuse string decodes into something other than 48 bits");
  if (choice.family == families::Family::None) return 0;  // no layout reads a string back
  std::string upper = text;
  std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return std::toupper(c); });
  // Shown again over the fuse count of the family's definitions, the bits give the text back.
  bool shownAgain = false;
  for (const bool fkvr500 : {false, true}) {
    for (const int nrFuses : {16, 32, 48}) {
      editor::FamilyChoice shown = choice;
      shown.FKVR500 = fkvr500;
      const std::string width = fkvr500 ? *bits : bits->substr(16);
      shownAgain = shownAgain || editor::FormatFuseString(width, nrFuses, shown) == upper;
    }
  }
  fuzz::Expect(shownAgain, "a fuse string does not show as itself after reading");
  return 0;
}
