#pragma once

#include "webupdate/Ports.h"

namespace otpix::platform {

// MD5 digests of installers through OpenSSL's libcrypto.
class FileMd5 final : public webupdate::Md5Hasher {
 public:
  std::optional<std::string> FileDigest(const std::filesystem::path& file) override;
};

}  // namespace otpix::platform
