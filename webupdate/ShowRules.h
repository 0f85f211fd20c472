#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "webupdate/UpdateRow.h"

namespace otpix::webupdate {

inline constexpr const char* kLatestVersionsText =
    "You are running the latest version(s) of Kelvra software available on the internet.";
inline constexpr const char* kCheckFailedText =
    "Oops! Something went wrong while trying to check for updates on the internet...";

// The two options of the updates window that govern the automatic check.
struct ShowOptions {
  bool dontShowOnStartup = false;  // "Don't show updates on startup"
  bool onlyMainProgram = true;     // "Only show if an update is available for the Otpix."
};

enum class CheckMessage { kNone, kLatestVersions, kCheckFailed };

// What the front end does once a check has ended.
struct AfterCheck {
  bool showWindow = false;
  CheckMessage message = CheckMessage::kNone;  // information or warning box after showing
  bool checkFailed = false;                    // the manual check's error state
};

// A manual check always shows the window, with a message when it offers nothing; an automatic
// check shows it only when it offers something and the options allow.
AfterCheck DecideAfterCheck(bool manual, bool fileRead, const std::vector<UpdateRow>& rows,
                            const ShowOptions& options);

// Questions about all rows, as the window's buttons and menu items need them.
bool AnyRowDownloading(const std::vector<UpdateRow>& rows);
bool AnyRowFailed(const std::vector<UpdateRow>& rows);
bool AnyRowForMainProgram(const std::vector<UpdateRow>& rows);
// "Download All" is enabled: some row can be downloaded and none is downloading.
bool CanDownloadAll(const std::vector<UpdateRow>& rows);
// The "Updates Available" items show: some row is not completed.
bool UpdatesAvailable(const std::vector<UpdateRow>& rows);
// "Download All": presses every row that offers Download; returns the rows to start.
std::vector<std::size_t> StartAllDownloads(std::vector<UpdateRow>& rows);

}  // namespace otpix::webupdate
