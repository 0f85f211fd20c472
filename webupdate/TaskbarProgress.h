#pragma once

#include <vector>

#include "webupdate/UpdateRow.h"

namespace otpix::webupdate {

// The launcher icon's progress display, where the desktop offers one.
enum class ProgressState { kNone, kNormal, kIndeterminate, kPaused, kError };

struct ProgressView {
  ProgressState state = ProgressState::kNone;
  int value = 0;  // 0 to 100
  // Install-ready rows are new: open the updates window when it is hidden and start the
  // 3000 ms pause, after which the display shows them as done.
  bool openWindow = false;
  bool startPause = false;
};

struct ProgressSituation {
  bool manualCheckFailed = false;  // the last manual check found no version file
  bool windowShowing = false;      // the updates window shows after a check
  bool pauseDone = false;          // the pause after install-ready rows first showed has passed
  bool mayOpenWindow = true;       // false when an automatic check's options keep the window shut
};

// What the display shows over all rows: the average progress of the downloading rows, a failure,
// the install-ready rows, or that the window waits for the user.
ProgressView DecideProgress(const std::vector<UpdateRow>& rows, const ProgressSituation& situation);

}  // namespace otpix::webupdate
