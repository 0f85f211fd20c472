#include "session/InstallerLauncher.h"

#include "platform/StartProgram.h"
#include "webupdate/InstallerKind.h"

namespace otpix::session {

bool InstallerLauncher::Start(const std::filesystem::path& installer, std::string& error) {
  if (webupdate::InstallerKindOf(installer.filename().string()) ==
      webupdate::InstallerKind::kDebianPackage) {
    if (openWithDesktop_ && openWithDesktop_(installer)) return true;
    error = "The desktop has no package installer for " + installer.string();
    return false;
  }
  return platform::StartProgram(installer, {}, &error).has_value();
}

}  // namespace otpix::session
