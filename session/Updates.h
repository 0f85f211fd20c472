#pragma once

#include <filesystem>
#include <memory>

#include "base/IniFile.h"
#include "session/InstallerLauncher.h"
#include "webupdate/UpdatesModel.h"

namespace otpix::session {

// The web updates of a program run on this computer: the updates model on the real adapters
// (HTTPS through libcurl, zip archives through libarchive, MD5 through OpenSSL, the update files
// on the local disk, installers started as programs of their own or through the desktop). The
// Updates folder lies in `dataFolder`; `machineSettings` names the update address and the
// installed versions.
class Updates {
 public:
  Updates(const std::filesystem::path& dataFolder, base::IniFile machineSettings,
          DesktopOpener openWithDesktop = {});
  ~Updates();
  Updates(const Updates&) = delete;
  Updates& operator=(const Updates&) = delete;

  [[nodiscard]] webupdate::UpdatesModel& Model() { return *model_; }

 private:
  struct Adapters;
  // Declared first, so that the model (which cancels what still runs on them) ends before them.
  std::unique_ptr<Adapters> adapters_;
  webupdate::UpdateManager manager_;
  std::unique_ptr<webupdate::UpdatesModel> model_;
};

}  // namespace otpix::session
