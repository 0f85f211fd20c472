#pragma once

#include <filesystem>
#include <string>

// The program's version texts.
namespace otpix::editor {

// "major.minor.release.build" of a program file. Only the running program, whose file is
// executable, carries version information here, so any other file gives an empty text.
std::string GetFileVersionText(const std::string& path, const std::filesystem::path& executable);

// The running program's own version text, as GetFileVersionText gives it for the program file.
std::string ProgramVersionText();

}  // namespace otpix::editor
