#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace otpix::fuzz {

// A broken promise of the code under test: said on standard error, then the run stops so that
// libFuzzer keeps the input.
[[noreturn]] inline void Finding(std::string_view what) {
  // Written as bytes: a damaged input may carry NUL characters into the text.
  std::fputs("FINDING: ", stderr);
  std::fwrite(what.data(), 1, what.size(), stderr);
  std::fputc('\n', stderr);
  std::abort();
}

inline void Expect(bool holds, std::string_view what) {
  if (!holds) Finding(what);
}

}  // namespace otpix::fuzz
