// The simulator's state file: any text is refused with a reason or reads as chips whose state,
// written and read again, is the same.
#include <string_view>

#include "Finding.h"
#include "sim/StateFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace otpix;
  const sim::StateRead read =
      sim::ParseState(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.error.empty()) return 0;
  const sim::StateRead again = sim::ParseState(sim::FormatState(read.chips));
  fuzz::Expect(again.error.empty(), "a written state file is refused");
  fuzz::Expect(again.chips.size() == read.chips.size(), "a state file loses chips");
  for (std::size_t k = 0; k < read.chips.size() && k < again.chips.size(); ++k) {
    fuzz::Expect(again.chips[k].tool == read.chips[k].tool &&
                     again.chips[k].chip == read.chips[k].chip &&
                     again.chips[k].fuses == read.chips[k].fuses,
                 "a chip's state does not read back as written");
  }
  return 0;
}
