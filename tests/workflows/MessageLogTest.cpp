/*
 * Checks MessageLog's cap, deletion and copying. With a positive cap, lines may reach cap plus one
 * before Add removes the oldest. Add reports how many lines it removed. Zero or negative caps keep
 * everything. Stored text carries a leading space that CopyText leaves out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "workflows/MessageLog.h"

namespace otpix::workflows {
namespace {

// autoClear is the cap, added the number of lines added, kept the expected count, and oldest the
// expected first line, including the leading space.
struct CapCase {
  const char* name;
  int autoClear;
  int added;
  std::size_t kept;
  std::string oldest;
};

class MessageLogCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(MessageLogCap, RemovesTheOldestLinesBeforeAddingOnceTheCapIsPassed) {
  const CapCase& c = GetParam();
  MessageLog log(c.autoClear);
  for (int k = 1; k <= c.added; ++k) {
    static_cast<void>(log.Add("line " + std::to_string(k), MessageKind::Info));
  }
  EXPECT_EQ(log.Lines().size(), c.kept);
  EXPECT_EQ(log.Lines().front().text, c.oldest);
}

INSTANTIATE_TEST_SUITE_P(Caps, MessageLogCap,
                         ::testing::Values(CapCase{"TwentyOneKept", 20, 21, 21, " line 1"},
                                           CapCase{"TwentySecondDropsTheFirst", 20, 22, 21,
                                                   " line 2"},
                                           CapCase{"ManyMore", 20, 40, 21, " line 20"},
                                           CapCase{"NegativeCapKeepsAll", -1, 40, 40, " line 1"},
                                           CapCase{"ZeroCapKeepsAll", 0, 40, 40, " line 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MessageLog, ReportsHowManyLinesTheCapRemoved) {
  MessageLog log(2);
  EXPECT_EQ(log.Add("a", MessageKind::Info), 0);
  EXPECT_EQ(log.Add("b", MessageKind::Error), 0);
  EXPECT_EQ(log.Add("c", MessageKind::Info), 0);
  // Three lines are already held with cap 2, so adding "d" removes only "a" and returns 1. The
  // next line keeps its own kind.
  EXPECT_EQ(log.Add("d", MessageKind::Error), 1);
  EXPECT_EQ(log.Lines().front().text, " b");
  EXPECT_EQ(log.Lines().front().kind, MessageKind::Error);
}

TEST(MessageLog, DeletesTheNewestLineAndCopiesWithoutThePrefix) {
  MessageLog log;
  log.DeleteLast();  // nothing to delete
  static_cast<void>(log.Add("Compatible device(s) detected", MessageKind::Info));
  static_cast<void>(log.Add("USB Dongle firmware is outdated!", MessageKind::Error));
  // Index 1 is the second, newest line, while 2 and -1 fall outside the two lines and give an
  // empty string.
  EXPECT_EQ(log.CopyText(1), "USB Dongle firmware is outdated!");
  EXPECT_EQ(log.CopyText(2), "");
  EXPECT_EQ(log.CopyText(-1), "");
  log.DeleteLast();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines().back().text, " Compatible device(s) detected");
  log.Clear();
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace otpix::workflows
