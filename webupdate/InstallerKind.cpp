/*
 * Maps an installer file name to its kind by its ending, letter case ignored.
 */
#include "webupdate/InstallerKind.h"

#include "base/Text.h"

namespace otpix::webupdate {
namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  // The strict greater-than means a bare ".deb" with no name before it is no installer.
  return text.size() > ending.size() &&
         base::EqualIgnoringCase(text.substr(text.size() - ending.size()), ending);
}

}  // namespace

std::optional<InstallerKind> InstallerKindOf(std::string_view fileName) {
  if (EndsWithIgnoringCase(fileName, ".deb")) return InstallerKind::kDebianPackage;
  if (EndsWithIgnoringCase(fileName, ".AppImage")) return InstallerKind::kAppImage;
  return std::nullopt;
}

}  // namespace otpix::webupdate
