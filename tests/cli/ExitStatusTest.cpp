#include <gtest/gtest.h>

#include "cli/ExitStatus.h"

namespace otpix::cli {
namespace {

using workflows::Outcome;

// The exit status follows how the workflow ended, never the words it used: a reworded success
// line (or a failure that happens to say "Programming Successful") cannot change it.
TEST(CliExitStatus, FollowsTheOutcomeNotItsWords) {
  for (const char* reason :
       {"Programming Successful", "Programmed successfully", "IC data read successfully", ""}) {
    SCOPED_TRACE(reason);
    EXPECT_EQ(ExitStatusOf(Outcome::Done(reason)), kExitDone);
    EXPECT_EQ(ExitStatusOf(Outcome::Failed(reason)), kExitFailed);
    EXPECT_EQ(ExitStatusOf(Outcome::Refused(reason)), kExitFailed);
    EXPECT_EQ(ExitStatusOf(Outcome::Aborted(reason)), kExitFailed);
  }
}

}  // namespace
}  // namespace otpix::cli
