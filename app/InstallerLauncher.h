#pragma once

#include "webupdate/Ports.h"

namespace otpix::app {

// Starts a verified installer: an AppImage as a program of its own with an empty argument list
// (no shell sees its name), a Debian package through the desktop's package installer.
class InstallerLauncher final : public webupdate::InstallerStarter {
 public:
  bool Start(const std::filesystem::path& installer, std::string& error) override;
};

}  // namespace otpix::app
