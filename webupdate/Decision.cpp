/*
 * Decides one record's action by parsing the installed, web and downloaded version texts and
 * comparing them with IsNewer; an unreadable installed or offered text always yields kNone.
 */
#include "webupdate/Decision.h"

#include <optional>

#include "webupdate/Version.h"

namespace otpix::webupdate {

UpdateAction DecideAction(std::string_view installed, std::string_view web,
                          std::string_view downloaded) {
  if (installed.empty()) return UpdateAction::kNone;
  const std::optional<Version> current = ParseVersion(installed);
  if (!current) return UpdateAction::kNone;
  if (web.empty()) {
    if (downloaded.empty()) return UpdateAction::kNone;
    const std::optional<Version> local = ParseVersion(downloaded);
    if (!local) return UpdateAction::kNone;
    return IsNewer(*local, *current) ? UpdateAction::kInstall : UpdateAction::kNone;
  }
  const std::optional<Version> offered = ParseVersion(web);
  if (!offered || !IsNewer(*offered, *current)) return UpdateAction::kNone;
  // Text equal to the offered version means that installer is already downloaded, and it is taken
  // without parsing.
  if (downloaded == web) return UpdateAction::kInstall;
  // An unreadable downloaded version counts as no download: the offered one can still be fetched.
  const std::optional<Version> local = ParseVersion(downloaded);
  if (!local) return UpdateAction::kDownload;
  // A downloaded version not newer than the offered one is treated as stale, so a fresh download
  // is offered instead.
  return IsNewer(*local, *offered) ? UpdateAction::kInstall : UpdateAction::kDownload;
}

}  // namespace otpix::webupdate
