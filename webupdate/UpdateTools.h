#pragma once

#include <functional>
#include <memory>

#include "webupdate/Ports.h"

namespace otpix::webupdate {

// The adapters the updates model downloads, checks and installs with.
struct UpdateTools {
  // A client of its own for every check and download, so that a cancel ends only that one.
  std::function<std::unique_ptr<HttpClient>()> newHttpClient;
  ArchiveReader& archive;
  Md5Hasher& hasher;
  UpdateFiles& files;
  InstallerStarter& starter;
};

}  // namespace otpix::webupdate
