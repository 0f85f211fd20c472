/*
 * Checks and starts installers: VerifyInstaller resolves the path within the Updates folder, takes
 * its kind from the file name and compares MD5 digests when one is expected; StartInstaller takes
 * that result and makes an AppImage executable before starting it.
 */
#include "webupdate/Install.h"

#include "webupdate/Digest.h"

namespace otpix::webupdate {

base::Result<VerifiedInstaller> VerifyInstaller(Md5Hasher& hasher, UpdateFiles& files,
                                                const UpdatesFolder& folder,
                                                const std::filesystem::path& installer,
                                                const std::string& expectedDigest) {
  const std::optional<std::filesystem::path> resolved = folder.ResolveInstaller(files, installer);
  const std::optional<InstallerKind> kind =
      resolved ? InstallerKindOf(resolved->filename().string()) : std::nullopt;
  // A path that does not resolve and a name with an unknown ending both give the same locate error
  // text.
  if (!kind) return base::Failure{kLocateErrorText};
  VerifiedInstaller verified{*resolved, *kind, DigestExpected(expectedDigest)};
  if (verified.digestChecked) {
    const std::optional<std::string> digest = hasher.FileDigest(*resolved);
    if (!digest || !DigestMatches(expectedDigest, *digest)) {
      // The message names the file as given, not the resolved path.
      return base::Failure{"\"" + installer.filename().string() + "\" MD5 Checksum failed!"};
    }
  }
  return verified;
}

base::Status StartInstaller(UpdateFiles& files, InstallerStarter& starter,
                            const VerifiedInstaller& installer) {
  if (installer.kind == InstallerKind::kAppImage) {
    if (const base::Status executable = files.MakeExecutable(installer.path); !executable.Ok()) {
      return executable;
    }
  }
  return starter.Start(installer.path);
}

}  // namespace otpix::webupdate
