/*
 * Drives SendReceive, the single exchange beneath the tool operations, against a scripted device
 * and the fixture's clock. Each test installs a responder that turns the written request into a
 * list of input reports. It then checks what was written, which report was taken as the reply and
 * what landed in receive. The cases cover message-ID numbering, copying the caller's request,
 * matching replies by kind and ID, the limit on unrelated reports, the deadline and per-read
 * timeouts, choosing or missing a tool, and tracing. The constructor sets command 0x09, and no
 * test changes it.
 */
#include <vector>

#include "tests/toollink/ToolLinkFixture.h"
#include "toollink/ToolResults.h"

namespace otpix::toollink {
namespace {

using testsupport::Report;
using Request = std::span<const std::uint8_t>;
using namespace std::chrono_literals;

class TransportTest : public ToolLinkTest {
 protected:
  TransportTest() { send[2] = 0x09; }

  // Replies to every request with these reports, built from the request.
  void AnswerWith(std::function<std::vector<Report>(std::span<const std::uint8_t>)> answer) {
    // Replaces the device's responder for all later requests.
    device->SetResponder(std::move(answer));
  }
};

TEST_F(TransportTest, MessageIdsStartAtTwoAndWrapFrom254ToOne) {
  std::vector<std::uint8_t> ids;
  // 255 exchanges run through every ID once and wrap once.
  for (int i = 0; i < 255; ++i) {
    ASSERT_EQ(tool.SendReceive(send, receive), ResultOK);
    ids.push_back(LastRequest()[1]);
  }
  // IDs start at 2 and rise by one, so ids[252] is 254; the next ID is 1, never 255 or 0, and then
  // 2 again.
  EXPECT_EQ(ids.front(), 2);
  EXPECT_EQ(ids[252], 254);
  EXPECT_EQ(ids[253], 1);
  EXPECT_EQ(ids[254], 2);
}

TEST_F(TransportTest, WritesTheWholeOutputReportAndKeepsTheCallersRequest) {
  // A message ID in the caller's buffer is ignored: the written report carries the tool's own ID
  // 2, and send keeps 0x77.
  send[1] = 0x77;
  send[3] = 1;
  send[4] = 0xAB;
  std::vector<std::uint8_t> seen;
  // OnSendCommands sees exactly the report that is written.
  tool.OnSendCommands = [&](std::span<const std::uint8_t> command) {
    seen.assign(command.begin(), command.end());
  };
  ASSERT_EQ(tool.SendReceive(send, receive), ResultOK);

  Report expected(65, 0);
  expected[1] = 2;
  expected[2] = 0x09;
  expected[3] = 1;
  expected[4] = 0xAB;
  EXPECT_EQ(LastRequest(), expected);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(send[1], 0x77);
}

TEST_F(TransportTest, MatchesRepliesByKindAndMessageId) {
  struct Case {
    const char* name;
    std::function<std::vector<Report>(std::span<const std::uint8_t>)> answer;
    ToolResult result;
    std::uint8_t replyByte4;
  };
  auto& d = *device;
  // Each case gives the device's reports, the expected result and the byte that must land in
  // receive[4]. An error reply's code becomes the result (0x0A02 is 2562), with its high byte in
  // receive[4]; an error code of 0000 becomes CommsErrorCode instead of success.
  const std::vector<Case> cases = {
      {"kind D with a stale ID",
       [&](Request) {
         // 0x55 is not the request's message ID, yet a report of kind 0x0D is taken as the reply.
         return std::vector<Report>{d.Input(0x0D, {0x55, 0, 0x42})};
       },
       ResultOK, 0x42},
      {"error reply",
       [&](Request request) { return std::vector<Report>{d.ErrorReply(request, 0x0A02)}; },
       ToolResult{2562}, 0x0A},
      {"an error reply whose code reads 0000 is no success",
       [&](Request request) { return std::vector<Report>{d.ErrorReply(request, 0x0000)}; },
       CommsErrorCode, 0x00},
      {"stale replies and an error with a stale ID are skipped",
       [&](Request request) {
         // A kind-0 report and an error report, both carrying the stale ID 0x55, are passed over
         // until the real reply arrives.
         return std::vector<Report>{d.Input(0, {0x55, 0, 0x11}),
                                    d.Input(0x0E, {0x55, 0, 0x0A, 0x02}), d.Reply(request, {0x42})};
       },
       ResultOK, 0x42},
      {"a streaming report with the message ID is no reply",
       [&](Request request) {
         // A streaming report of kind 0x0F is never a reply, even when it carries the request's
         // ID; the kind-0x0B report in the next case is one.
         return std::vector<Report>{d.Input(0x0F, {request[1], 0, 0x11}), d.Reply(request, {0x42})};
       },
       ResultOK, 0x42},
      {"event report with the message ID is an ordinary reply",
       [&](Request request) { return std::vector<Report>{d.Reply(request, {0x42}, 0x0B)}; },
       ResultOK, 0x42},
  };
  for (const Case& c : cases) {
    AnswerWith(c.answer);
    EXPECT_EQ(tool.SendReceive(send, receive), c.result) << c.name;
    EXPECT_EQ(receive[4], c.replyByte4) << c.name;
  }
}

TEST_F(TransportTest, GivesUpAfterNinetyOrdinaryReportsButNeverCountsStreamingOnes) {
  // Builds a responder that sends the streaming reports, then the ordinary unrelated ones, then
  // the real reply.
  const auto answer = [&](int ordinary, int streaming) {
    AnswerWith([=, this](std::span<const std::uint8_t> request) {
      std::vector<Report> reports;
      for (int i = 0; i < streaming; ++i) reports.push_back(device->Input(0x0F, {0, 8}));
      for (int i = 0; i < ordinary; ++i) reports.push_back(device->Input(0x00, {0x00}));
      reports.push_back(device->Reply(request, {0x42}));
      return reports;
    });
  };
  // 89 ordinary reports still leave room for the reply, however many streaming reports come first.
  answer(89, 200);
  EXPECT_EQ(tool.SendReceive(send, receive), ResultOK);
  EXPECT_EQ(receive[4], 0x42);
  // With 90 ordinary reports, the exchange gives up before it reaches the reply.
  answer(90, 0);
  EXPECT_EQ(tool.SendReceive(send, receive), TimeoutCode);
}

TEST_F(TransportTest, WithoutIdMatchingTheFirstReportIsTheReply) {
  // With matching off, the first report, an error report with a stale ID, is accepted and its code
  // 0x0E01 returned.
  tool.SetMatchMsgIDs(false);
  AnswerWith([&](Request) {
    return std::vector<Report>{device->Input(0x0E, {0x55, 0, 0x0E, 0x01}), device->Input(0, {0})};
  });
  EXPECT_EQ(tool.SendReceive(send, receive), 0x0E01);
}

TEST_F(TransportTest, EndsWithTimeoutAtTheDeadline) {
  struct Case {
    const char* name;
    std::chrono::milliseconds deadline;
    std::function<std::vector<Report>(std::span<const std::uint8_t>)> answer;
  };
  const std::vector<Case> cases = {
      {"silent tool", 2000ms, [](Request) { return std::vector<Report>{}; }},
      {"shorter deadline", 250ms, [](Request) { return std::vector<Report>{}; }},
      {"tool that only streams", 2000ms,
       [this](Request) {
         return std::vector<Report>(100, device->Input(0x0F, {0, 8}));
       }},
  };
  device->UseClock(&clock, 40ms);
  for (const Case& c : cases) {
    tool.SetExchangeTimeout(c.deadline);
    AnswerWith(c.answer);
    receive.fill(0xEE);
    const auto start = clock.Now();
    EXPECT_EQ(tool.SendReceive(send, receive), TimeoutCode) << c.name;
    // Every case ends exactly at its deadline, so streaming reports do not extend it.
    EXPECT_EQ(clock.Now() - start, c.deadline) << c.name;
    // receive[4] is zeroed on timeout, although it was filled with 0xEE.
    EXPECT_EQ(receive[4], 0) << c.name;
  }
}

TEST_F(TransportTest, AReplyThatComesInAfterTheDeadlineIsTooLate) {
  // The only reply arrives at 2001 ms, past the 2000 ms that the first read is given in the test
  // below.
  device->UseClock(&clock, 2001ms);
  AnswerWith([&](Request request) { return std::vector<Report>{device->Reply(request, {0x42})}; });
  EXPECT_EQ(tool.SendReceive(send, receive), TimeoutCode);
  EXPECT_EQ(receive[4], 0);
}

TEST_F(TransportTest, EachReadWaitsOnlyForWhatIsLeftOfTheDeadline) {
  device->UseClock(&clock, 300ms);
  AnswerWith([&](Request request) {
    return std::vector<Report>{device->Input(0x0F, {0, 8}), device->Input(0, {0}),
                               device->Reply(request)};
  });
  ASSERT_EQ(tool.SendReceive(send, receive), ResultOK);
  // Each read is given the deadline minus the time already spent: 2000, then 2000 - 300 = 1700,
  // then 1400.
  EXPECT_EQ(device->ReadTimeouts(), (std::vector{2000ms, 1700ms, 1400ms}));
}

TEST_F(TransportTest, ATimedExchangeRestoresReadThreadTimeout) {
  // The third argument affects only this exchange; afterwards ReadThreadTimeout is 1500.
  ASSERT_EQ(tool.SendReceive(send, receive, 40), ResultOK);
  EXPECT_EQ(tool.ReadThreadTimeout(), 1500);
}

TEST_F(TransportTest, ToolRemovedDuringTheExchangeEndsItWithTimeoutAtOnce) {
  AnswerWith([&](Request) {
    // Removing the tool mid-exchange ends it with TimeoutCode without waiting for the deadline, so
    // the clock does not move.
    device->Unplug();
    return std::vector<Report>{};
  });
  const auto start = clock.Now();
  EXPECT_EQ(tool.SendReceive(send, receive), TimeoutCode);
  EXPECT_EQ(clock.Now(), start);
}

TEST_F(TransportTest, RefusesBeforeWritingWhenThereIsNothingToTalkTo) {
  // A failed flush refuses the exchange before anything is written.
  device->FailFlush(true);
  EXPECT_EQ(tool.SendReceive(send, receive), QueueNotFlushedCode);
  EXPECT_TRUE(device->Written().empty());

  controller.Unplug(device);
  receive.fill(0xEE);
  // With no tool, receive bytes 0 to 79 are zeroed and byte 80 is left alone.
  EXPECT_EQ(tool.SendReceive(send, receive), HardwareNotFoundCode);
  EXPECT_EQ(receive[0], 0);
  EXPECT_EQ(receive[79], 0);
  EXPECT_EQ(receive[80], 0xEE);

  // A tool built from the clock alone, outside the fixture's list, returns the same code.
  TKelvraHidTool unbound(clock);
  EXPECT_EQ(unbound.SendReceive(send, receive), HardwareNotFoundCode);
}

TEST_F(TransportTest, AToolThatCouldNotBeTakenIsReportedAbsent) {
  auto refused = std::make_shared<testsupport::FakeHidDevice>(ToolInfo("B2"));
  // The refused tool is still listed (count 1) but cannot be used, so nothing is written to it.
  controller.RefuseCheckOut(refused);
  controller.Unplug(device);
  controller.Plug(refused);
  ASSERT_EQ(list.CTData().Count(), 1);
  EXPECT_EQ(tool.SendReceive(send, receive), HardwareNotFoundCode);
  EXPECT_TRUE(refused->Written().empty());
}

TEST_F(TransportTest, APinnedSerialNumberChoosesTheTool) {
  auto second = controller.Plug(ToolInfo("B2"));
  tool.SetSelectedSerialNumber("B2");
  // Pinning does not move the index until the next exchange, which switches it to 1.
  ASSERT_EQ(tool.CurrentDeviceIndex(), 0);
  ASSERT_EQ(tool.SendReceive(send, receive), ResultOK);
  EXPECT_EQ(second->Written().size(), 1u);
  EXPECT_TRUE(device->Written().empty());
  EXPECT_EQ(tool.CurrentDeviceIndex(), 1);

  // A pinned tool that is gone, or an index past the list, falls back to the first tool.
  controller.Unplug(second);
  ASSERT_EQ(tool.SendReceive(send, receive), ResultOK);
  EXPECT_EQ(tool.CurrentDeviceIndex(), 0);
  EXPECT_EQ(device->Written().size(), 1u);
}

TEST_F(TransportTest, TheTracerSeesEveryReportInOrder) {
  std::vector<std::pair<ReportDirection, std::uint8_t>> trace;
  tool.SetReportTracer([&](ReportDirection direction, std::span<const std::uint8_t> report) {
    // report[1] is the message ID for the written report and the kind for the reports read, as the
    // expected list shows.
    trace.emplace_back(direction, report[1]);
  });
  AnswerWith([&](Request request) {
    return std::vector<Report>{device->Input(0x0F, {0, 8}), device->Reply(request)};
  });
  ASSERT_EQ(tool.SendReceive(send, receive), ResultOK);
  const std::vector<std::pair<ReportDirection, std::uint8_t>> expected = {
      {ReportDirection::Written, 2}, {ReportDirection::Read, 0x0F}, {ReportDirection::Read, 0x00}};
  EXPECT_EQ(trace, expected);
}

}  // namespace
}  // namespace otpix::toollink
