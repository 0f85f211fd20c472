#pragma once

#include <string>

namespace otpix::webupdate {

// The name under which the program itself appears in the version file and in updates.ini.
inline constexpr const char* kOwnRegName = "Kelvra_Otpix";
inline constexpr const char* kOwnAppName = "Kelvra Otpix";

// What a check offers for one program.
enum class UpdateAction { kNone, kDownload, kInstall };

// One program the version file names, with what this computer has of it.
struct UpdateRecord {
  std::string RegName;         // folder and settings name, also the key in updates.ini
  std::string AppName;         // display name
  std::string CurrentVersion;  // installed version, empty when not installed
  std::string WebVersion;      // version offered by the maker
  std::string LocalVersion;    // version of an installer downloaded earlier
  std::string WebLink;         // https: address of the offered installer
  std::string LocalLink;       // path of the installer downloaded earlier
  std::string LocalDigest;     // digest that installer was checked against; empty when none
  std::string Exstra1;         // description; "#10" stands for a line break
  std::string Exstra2;         // expected MD5 digest of the installer; empty or "temp": none
  std::string Exstra3;         // carried, not used
  UpdateAction action = UpdateAction::kNone;
};

}  // namespace otpix::webupdate
