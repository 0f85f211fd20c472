#include "webupdate/Install.h"

#include "webupdate/Digest.h"

namespace otpix::webupdate {

std::optional<VerifiedInstaller> VerifyInstaller(Md5Hasher& hasher, UpdateFiles& files,
                                                 const UpdatesFolder& folder,
                                                 const std::filesystem::path& installer,
                                                 const std::string& expectedDigest,
                                                 std::string& error) {
  const std::optional<std::filesystem::path> resolved = folder.ResolveInstaller(files, installer);
  const std::optional<InstallerKind> kind =
      resolved ? InstallerKindOf(resolved->filename().string()) : std::nullopt;
  if (!kind) {
    error = kLocateErrorText;
    return std::nullopt;
  }
  VerifiedInstaller verified{*resolved, *kind, DigestExpected(expectedDigest)};
  if (verified.digestChecked) {
    const std::optional<std::string> digest = hasher.FileDigest(*resolved);
    if (!digest || !DigestMatches(expectedDigest, *digest)) {
      error = "\"" + installer.filename().string() + "\" MD5 Checksum failed!";
      return std::nullopt;
    }
  }
  return verified;
}

bool StartInstaller(UpdateFiles& files, InstallerStarter& starter,
                    const VerifiedInstaller& installer, std::string& error, std::string& detail) {
  const bool started = (installer.kind != InstallerKind::kAppImage ||
                        files.MakeExecutable(installer.path, detail)) &&
                       starter.Start(installer.path, detail);
  if (!started) error = kOpenErrorText;
  return started;
}

}  // namespace otpix::webupdate
