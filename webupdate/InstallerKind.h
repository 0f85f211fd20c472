#pragma once

#include <optional>
#include <string_view>

namespace otpix::webupdate {

// What an installer is on Linux, by its file name's ending (letter case ignored): a Debian
// package goes to the desktop's package installer, an AppImage is started itself.
enum class InstallerKind { kDebianPackage, kAppImage };

std::optional<InstallerKind> InstallerKindOf(std::string_view fileName);

}  // namespace otpix::webupdate
