/*
 * Builds the web-updates model on the platform adapters. The adapters live in one heap block, the
 * update manager works on the Updates folder inside the data folder, and the model gets settings
 * read from the machine settings plus a factory for HTTP clients. Member order makes the model end
 * before the manager and the adapters.
 */
#include "session/Updates.h"

#include "editor/PlatformInfo.h"
#include "platform/SteadyClock.h"
#include "platform/updates/CurlHttpClient.h"
#include "platform/updates/FileMd5.h"
#include "platform/updates/UpdateFileSystem.h"
#include "platform/updates/ZipArchiveReader.h"

namespace otpix::session {

struct Updates::Adapters {
  explicit Adapters(DesktopOpener openWithDesktop) : launcher(std::move(openWithDesktop)) {}

  platform::SteadyClock clock;
  platform::UpdateFileSystem files;
  platform::ZipArchiveReader archive;
  platform::FileMd5 md5;
  InstallerLauncher launcher;
};

Updates::Updates(const std::filesystem::path& dataFolder, base::IniFile machineSettings,
                 DesktopOpener openWithDesktop)
    : adapters_(std::make_unique<Adapters>(std::move(openWithDesktop))),
      manager_(webupdate::UpdatesFolder(webupdate::UpdatesFolderIn(dataFolder))) {
  webupdate::CheckSettings settings;
  settings.machineSettings = std::move(machineSettings);
  // The source is read from the machine settings here because the settings are moved into the
  // model later.
  settings.source =
      webupdate::ReadUpdateSource(settings.machineSettings, webupdate::ProcessVariable);
  settings.ownVersion = "V" + editor::ProgramVersionText();
  Adapters& adapters = *adapters_;
  // Each call makes a fresh HTTP client on the shared clock. The extra authorities are copied into
  // the capture now because settings is moved into the model below, and the adapters reference
  // stays valid because the adapters outlive the model.
  webupdate::UpdateTools tools{[&adapters, authorities = settings.source.extraAuthorities] {
                                 return std::make_unique<platform::CurlHttpClient>(adapters.clock,
                                                                                   authorities);
                               },
                               adapters.archive, adapters.md5, adapters.files, adapters.launcher};
  model_ =
      std::make_unique<webupdate::UpdatesModel>(manager_, std::move(tools), std::move(settings));
}

// The destructor is defined here, where Adapters is complete, because the unique_ptr's deleter
// needs the complete type.
Updates::~Updates() = default;

}  // namespace otpix::session
