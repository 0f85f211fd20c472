#pragma once

#include <filesystem>
#include <functional>

#include "webupdate/Ports.h"

namespace otpix::session {

// Opens a file with the desktop's program for its kind; false when there is none.
using DesktopOpener = std::function<bool(const std::filesystem::path& file)>;

// Starts a verified installer: an AppImage as a program of its own with an empty argument list
// (no shell sees its name), a Debian package through the desktop's package installer, which the
// front end opens (none on the command line).
class InstallerLauncher final : public webupdate::InstallerStarter {
 public:
  explicit InstallerLauncher(DesktopOpener openWithDesktop)
      : openWithDesktop_(std::move(openWithDesktop)) {}

  base::Status Start(const std::filesystem::path& installer) override;

 private:
  DesktopOpener openWithDesktop_;
};

}  // namespace otpix::session
