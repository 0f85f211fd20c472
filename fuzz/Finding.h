#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace otpix::fuzz {

// A broken promise of the code under test: said on standard error, then the run stops so that
// libFuzzer keeps the input.
[[noreturn]] inline void Finding(std::string_view what) {
  std::fprintf(stderr, "FINDING: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

inline void Expect(bool holds, std::string_view what) {
  if (!holds) Finding(what);
}

}  // namespace otpix::fuzz
