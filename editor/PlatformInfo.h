#pragma once

#include <string>

// What the editor asks of the platform: version texts and the per-user data folder.
namespace otpix::editor {

// "major.minor.release.build" of a program file. Only the running program carries version
// information here, so any other file gives an empty text.
std::string GetFileVersionText(const std::string& path);

// The running program's own version text, as GetFileVersionText gives it for the program file.
std::string ProgramVersionText();

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share; empty without a home folder.
std::string GetLocalAppDataFolder();

}  // namespace otpix::editor
