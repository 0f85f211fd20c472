/*
 * Starts a downloaded installer according to the kind its file name gives. A Debian package is
 * opened through the desktop's handler for local files. Any other installer is started as a
 * program with an empty argument list. The Debian branch writes its own error text when the
 * desktop cannot open the package.
 */
#include "app/InstallerLauncher.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/QtText.h"
#include "platform/StartProgram.h"
#include "webupdate/InstallerKind.h"

namespace otpix::app {

bool InstallerLauncher::Start(const std::filesystem::path& installer, std::string& error) {
  if (webupdate::InstallerKindOf(installer.filename().string()) ==
      webupdate::InstallerKind::kDebianPackage) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(ToQt(installer.string())))) return true;
    error = "The desktop has no package installer for " + installer.string();
    return false;
  }
  return platform::StartProgram(installer, {}, &error).has_value();
}

}  // namespace otpix::app
