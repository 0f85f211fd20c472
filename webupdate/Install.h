#pragma once

#include <filesystem>
#include <string>

#include "webupdate/InstallerKind.h"
#include "webupdate/Ports.h"
#include "webupdate/UpdatesFolder.h"

namespace otpix::webupdate {

inline constexpr const char* kLocateErrorText = "Error locating update, please try again later.";
inline constexpr const char* kOpenErrorText = "Error opening the update file!";
inline constexpr const char* kNoDigestQuestion =
    "The update file carries no MD5 checksum, so it cannot be verified.\n\n"
    "Do you want to start it anyway?";

// An installer that has just passed its checks and may be started.
struct VerifiedInstaller {
  std::filesystem::path path;  // every link resolved
  InstallerKind kind = InstallerKind::kAppImage;
  bool digestChecked = false;  // false: ask kNoDigestQuestion before starting it
};

// Checks an installer right before it is started, also one that updates.ini remembers from an
// earlier run: it must be a regular file inside the Updates folder (links resolved first), a .deb
// or an .AppImage, and match `expectedDigest` when that names one. When it may not be started,
// the failure is the text to show.
base::Result<VerifiedInstaller> VerifyInstaller(Md5Hasher& hasher, UpdateFiles& files,
                                                const UpdatesFolder& folder,
                                                const std::filesystem::path& installer,
                                                const std::string& expectedDigest);

// Starts a verified installer: an AppImage is made executable first. When it did not start, the
// failure says why, and kOpenErrorText is the text to show.
base::Status StartInstaller(UpdateFiles& files, InstallerStarter& starter,
                            const VerifiedInstaller& installer);

}  // namespace otpix::webupdate
