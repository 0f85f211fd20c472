/*
 * Starts a downloaded installer according to its file kind. A Debian package goes to the desktop
 * opener; any other file is started directly as a program with no arguments.
 */
#include "session/InstallerLauncher.h"

#include "platform/StartProgram.h"
#include "webupdate/InstallerKind.h"

namespace otpix::session {

base::Status InstallerLauncher::Start(const std::filesystem::path& installer) {
  if (webupdate::InstallerKindOf(installer.filename().string()) ==
      webupdate::InstallerKind::kDebianPackage) {
    // Without an opener, as on the command line, or when the opener finds no program, a Debian
    // package fails with a message naming the file.
    if (openWithDesktop_ && openWithDesktop_(installer)) return {};
    return base::Failure{"The desktop has no package installer for " + installer.string()};
  }
  std::string error;
  // On failure, the message carries whatever text StartProgram left in error.
  if (platform::StartProgram(installer, {}, &error)) return {};
  return base::Failure{error};
}

}  // namespace otpix::session
