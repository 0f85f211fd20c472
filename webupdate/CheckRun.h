#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "webupdate/Check.h"
#include "webupdate/MachineSettings.h"
#include "webupdate/UpdatesFolder.h"

namespace otpix::webupdate {

// What checks read: where the version file is, the machine settings that name the installed
// versions, and this build's own version ("V" + its four numbers).
struct CheckSettings {
  UpdateSource source;
  base::IniFile machineSettings;
  std::string ownVersion;
};

// One check of the version file. Its work may run on any thread; its end goes back to the
// updates model on the model's thread.
class CheckRun {
 public:
  CheckRun(std::uint64_t number, std::unique_ptr<HttpClient> http, UpdateSource source,
           MachineState machine, UpdatesFolder folder, UpdateFiles& files,
           std::vector<std::string> notes);

  // Removes what interrupted downloads of earlier runs left, then fetches and reads the version
  // file and decides every record by what this computer has.
  VersionFileContents Run();
  // Ends the fetch at once, from any thread.
  void Cancel() { http_->Cancel(); }

  std::uint64_t number() const { return number_; }
  // What reading updates.ini left out.
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  std::uint64_t number_;
  std::unique_ptr<HttpClient> http_;
  UpdateSource source_;
  MachineState machine_;
  UpdatesFolder folder_;
  UpdateFiles& files_;
  std::vector<std::string> notes_;
};

}  // namespace otpix::webupdate
