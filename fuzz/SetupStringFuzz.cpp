// The simulator's setup string: any text is refused with a reason or describes tools that a
// simulated bench can be built from.
#include <string_view>

#include "Finding.h"
#include "sim/SetupString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace otpix;
  const sim::BenchSetup setup =
      sim::ParseSetupString(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::Expect(setup.error.empty() || setup.tools.empty(),
               "a refused setup string still describes tools");
  for (const sim::ToolSetup& tool : setup.tools) {
    fuzz::Expect(!tool.serial.empty(), "a simulated tool has no serial number");
  }
  return 0;
}
