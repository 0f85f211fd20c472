#pragma once

#include <filesystem>
#include <string_view>

namespace otpix::testfiles {

// A new, empty folder under the system's temporary folder, its name starting with prefix; the
// caller removes it.
[[nodiscard]] std::filesystem::path NewTempFolder(std::string_view prefix);

// Sets a variable of this process's environment, as the program under test reads it; an empty
// value removes it.
void SetProcessVariable(const char* name, const char* value);

}  // namespace otpix::testfiles
