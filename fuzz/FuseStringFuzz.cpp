// Fuse strings: for every family (and the device names with a layout of their own) a typed
// text is either refused or read as fuse bits that show as the same text again.
#include <algorithm>
#include <cctype>
#include <string>

#include "Finding.h"
#include "FuzzInput.h"
#include "editor/FamilyTable.h"
#include "editor/FuseString.h"

namespace {

// The fuse count of the definitions of a family.
int FuseCountOf(const otpix::editor::FamilyChoice& choice) {
  if (choice.FKVR500) return 48;
  const bool sixteen = choice.family == otpix::editor::Family::KSC412 ||
                       choice.family == otpix::editor::Family::KSC640;
  return sixteen ? 16 : 32;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace otpix;
  fuzz::FuzzInput input(data, size);
  const auto rows = editor::FamilyRows();
  const std::uint8_t pick = input.Byte();
  constexpr const char* kNames[] = {"", "KSC416", "KSC424L"};
  editor::FamilyChoice choice{rows[pick % rows.size()].family, (pick & 0x80) != 0,
                              kNames[(pick >> 5) % 3]};
  const std::string text(input.Rest());
  const auto bits = editor::DecodeFuseString(text, choice);
  if (!bits) return 0;
  fuzz::Expect(bits->size() == 48 && bits->find_first_not_of("01") == std::string::npos,
               "a fuse string decodes into something other than 48 bits");
  if (choice.family == editor::Family::None) return 0;  // no layout reads a string back
  const std::string width = choice.FKVR500 ? *bits : bits->substr(16);
  std::string upper = text;
  std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return std::toupper(c); });
  fuzz::Expect(editor::FormatFuseString(width, FuseCountOf(choice), choice) == upper,
               "a fuse string does not show as itself after reading");
  return 0;
}
