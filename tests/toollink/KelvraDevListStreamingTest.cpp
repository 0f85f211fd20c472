// The tool list's data handler: streaming reports, packet counters, reassembly and long
// streaming, error and event reports.
#include <string>
#include <vector>

#include "tests/toollink/ToolLinkFixture.h"
#include "toollink/ToolResults.h"

namespace otpix::toollink {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Tool id that the fake device puts into its reply to the start request and into every report
// built by Stream. The counter entries and the toolId checks expect this value.
constexpr std::uint8_t StreamingToolId = 6;

// One callback call, logged in arrival order. size holds the error code for "error" and 0 for
// "missed". data is filled only for "streaming".
struct Delivery {
  std::string event;
  std::uint16_t size;
  std::uint8_t toolId;
  Bytes data;
};

// Routes the callbacks of both the tool and the list into one log, so each test can check their
// exact order across both objects.
class StreamingDataTest : public ToolLinkTest {
 protected:
  StreamingDataTest() {
    tool.OnStreaming = [this](std::uint16_t size, std::uint8_t id,
                              std::span<const std::uint8_t> data) {
      // Keeps only the first size bytes of the span. The tests read data[i] for i below size, for
      // example up to index 42 of a reassembled 43-byte packet.
      deliveries.push_back({"streaming", size, id, Bytes(data.begin(), data.begin() + size)});
    };
    tool.OnStreamingDataMissed = [this](std::uint8_t id) {
      deliveries.push_back({"missed", 0, id, {}});
    };
    tool.OnStreamingError = [this](std::uint16_t code) {
      deliveries.push_back({"error", code, 0, {}});
    };
    // The payload is not kept; tests check only the order and size of these calls.
    list.OnDeviceData = [this](std::uint16_t size, std::uint8_t id, std::span<const std::uint8_t>) {
      deliveries.push_back({"data", size, id, {}});
    };
  }

  void StartStreaming() {
    // The empty reply carries StreamingToolId, so streaming starts under that id. Tests that need
    // counted or reassembled reports call this first.
    device->SetResponder([this](std::span<const std::uint8_t> request) {
      return std::vector<testsupport::Report>{device->Reply(request, {}, 0, StreamingToolId)};
    });
    ASSERT_EQ(tool.StartStreaming(1, send), ResultOK);
  }

  // A streaming report: counter, length or packet number, then payload bytes first, first+1, ...
  testsupport::Report Stream(std::uint8_t counter, std::uint8_t length, std::uint8_t first) const {
    // The header bytes stay as Input built them. Bytes from index 4 onwards become first, first+1,
    // and so on, wrapping past 0xFF through the cast. Handlers see this payload from their own
    // index 3, after the three header bytes that the reassembly test checks.
    testsupport::Report report = device->Input(0x0F, {counter, length}, StreamingToolId);
    for (std::size_t i = 4; i < report.size(); ++i) {
      report[i] = static_cast<std::uint8_t>(first + i - 4);
    }
    return report;
  }

  void Deliver(const testsupport::Report& report) {
    // Fails the test when the controller does not deliver the report, as happens while the list is
    // deactivated.
    ASSERT_TRUE(controller.DeliverInput(device, report));
  }

  // Reduces the log to event names, so an expected order can be written as a list of strings.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const Delivery& d : deliveries) events.push_back(d.event);
    return events;
  }

  std::vector<Delivery> deliveries;
};

// Streaming has not started. Only the 0x0B report beginning 0xFF reaches OnStreaming, whole (64
// bytes) and with tool id 0. The 0x0B report beginning 0x01 and the 0x0F report reach only
// OnDeviceData, giving four events for three reports.
TEST_F(StreamingDataTest, WithoutStreamingOnlyEventReportsReachOnStreaming) {
  Deliver(device->Input(0x0B, {0xFF, 1, 2}));
  Deliver(device->Input(0x0B, {0x01, 1, 2}));
  Deliver(device->Input(0x0F, {0, 8}));
  const std::vector<std::string> expected = {"streaming", "data", "data", "data"};
  EXPECT_EQ(Events(), expected);
  EXPECT_EQ(deliveries[0].size, 64);
  EXPECT_EQ(deliveries[0].toolId, 0);
}

// Each length-8 report reaches OnStreaming before OnDeviceData, and each is counted: two reports
// raise the entry's counter to 2.
TEST_F(StreamingDataTest, ShortReportsAreHandedOnAndCounted) {
  StartStreaming();
  Deliver(Stream(0, 8, 0x10));
  Deliver(Stream(1, 8, 0x20));
  ASSERT_EQ(Events(), (std::vector<std::string>{"streaming", "data", "streaming", "data"}));
  EXPECT_EQ(deliveries[0].size, 64);
  EXPECT_EQ(deliveries[0].toolId, StreamingToolId);
  EXPECT_EQ(deliveries[0].data[3], 0x10);
  EXPECT_EQ(deliveries[1].toolId, StreamingToolId);
  EXPECT_EQ(list.Streaming().Counter.Entries[0].Counter, 2u);
}

// The counter is expected to be 0 but 5 arrives. The tool is told once, before the report is still
// handed on, and 6 then follows 5 without a further miss.
TEST_F(StreamingDataTest, ACounterGapIsReportedOnceAndResynchronised) {
  StartStreaming();
  Deliver(Stream(5, 8, 0));
  Deliver(Stream(6, 8, 0));
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"missed", "streaming", "data", "streaming", "data"}));
  EXPECT_EQ(deliveries[0].toolId, StreamingToolId);
}

TEST_F(StreamingDataTest, AToolThatJustRestartedResynchronisesSilently) {
  StartStreaming();
  // With this flag set, the jumps 0 to 9 and 9 to 17 stay silent, but the jump from 17 to 30 is
  // reported as missed.
  list.Streaming().JustStopped = true;
  Deliver(Stream(9, 8, 0));
  Deliver(Stream(17, 8, 0));
  Deliver(Stream(30, 8, 0));
  EXPECT_EQ(Events(), (std::vector<std::string>{"streaming", "data", "streaming", "data", "missed",
                                                "streaming", "data"}));
}

TEST_F(StreamingDataTest, PacketsLongerThan32BytesAreReassembled) {
  StartStreaming();
  // Every report of a packet carries the packet's counter.
  Deliver(Stream(0, 40, 0x10));
  // A length of 40 does not fit one report. The first report reaches only OnDeviceData, holding 32
  // payload bytes, and this second one completes the 40: 32 + 8 payload bytes plus 3 header bytes
  // give size 43.
  Deliver(Stream(0, 8, 0x80));
  ASSERT_EQ(Events(), (std::vector<std::string>{"data", "streaming", "data"}));
  const Delivery& packet = deliveries[1];
  EXPECT_EQ(packet.size, 43);
  EXPECT_EQ((Bytes{packet.data[0], packet.data[1], packet.data[2]}),
            (Bytes{StreamingToolId << 4 | 0x0F, 0, 40}));
  // Bytes 3 to 34 come from the first report and bytes 35 to 42 from the second.
  for (int i = 0; i < 32; ++i) ASSERT_EQ(packet.data[3 + i], 0x10 + i) << i;
  for (int i = 0; i < 8; ++i) ASSERT_EQ(packet.data[35 + i], 0x80 + i) << i;
  // The counter advances once the packet is complete.
  EXPECT_EQ(list.Streaming().Counter.Entries[0].Counter, 1u);
}

TEST_F(StreamingDataTest, ShortReportsReadAsZerosPastTheirEnd) {
  StartStreaming();
  const Bytes start = {StreamingToolId << 4 | 0x0F, 0, 40, 0x11};
  const Bytes end = {StreamingToolId << 4 | 0x0F, 0, 8};
  // The first vector carries one payload byte (0x11) and the second none. The missing bytes count
  // as zero, so the packet is still 43 bytes long with data[42] zero, while the first data event
  // has the vector's size of 4.
  list.CallOnDataEvent(device, 0, start);
  list.CallOnDataEvent(device, 0, end);
  ASSERT_EQ(Events(), (std::vector<std::string>{"data", "streaming", "data"}));
  EXPECT_EQ(deliveries[0].size, 4);
  EXPECT_EQ(deliveries[1].size, 43);
  EXPECT_EQ(deliveries[1].data[3], 0x11);
  EXPECT_EQ(deliveries[1].data[42], 0);
}

TEST_F(StreamingDataTest, LongStreamingFramesFollowTheirPacketNumbers) {
  device->AnswerWith({});
  // The device answers the length request with an empty reply. Long mode and the packet count are
  // then set directly on the list's streaming state.
  ASSERT_EQ(tool.SetLongStreamingLength(70), ResultOK);
  StartStreaming();
  list.Streaming().DoLongStream = true;
  list.Streaming().LongStreamingPackets = 2;
  // Here the third byte is a packet number. Packets 0 and 1 reach only OnDeviceData, and packet 2
  // completes the frame: 32 + 32 + 6 = 70 payload bytes, which run 0 to 69 without a break because
  // each report starts where the last one ended.
  Deliver(Stream(0, 0, 0x00));
  Deliver(Stream(0, 1, 0x20));
  Deliver(Stream(0, 2, 0x40));
  ASSERT_EQ(Events(), (std::vector<std::string>{"data", "data", "streaming", "data"}));
  const Delivery& frame = deliveries[2];
  EXPECT_EQ(frame.size, 73);
  // A completed long frame carries 0xFF in the length byte, since 70 plus the header no longer
  // fits the short form.
  EXPECT_EQ(frame.data[2], 0xFF);
  for (int i = 0; i < 70; ++i) ASSERT_EQ(frame.data[3 + i], i) << i;

  // A packet out of sequence drops the frame and goes no further.
  deliveries.clear();
  Deliver(Stream(1, 0, 0));
  // Packet 2 follows packet 0, so packet 1 is skipped. Only the packet-0 report reaches
  // OnDeviceData, and afterwards no packet is in progress and the packet number is back at 0.
  Deliver(Stream(1, 2, 0));
  EXPECT_EQ(Events(), (std::vector<std::string>{"data"}));
  EXPECT_FALSE(list.Streaming().Packet.InProgress);
  EXPECT_EQ(list.Streaming().TempPacketNum, 0);
}

TEST_F(StreamingDataTest, ErrorReportsOfAStreamingToolAreStreamingErrors) {
  StartStreaming();
  // Code bytes 0x00 0x0E give OnStreamingError with 0x000E and then the data event. The 0x0C03
  // report reaches only OnDeviceData.
  Deliver(device->Input(0x0E, {0, 0, 0x00, 0x0E}, StreamingToolId));
  Deliver(device->Input(0x0E, {0, 0, 0x0C, 0x03}, StreamingToolId));
  EXPECT_EQ(Events(), (std::vector<std::string>{"error", "data", "data"}));
  EXPECT_EQ(deliveries[0].size, 0x000E);
}

// The second device is not in the list. The controller still accepts its report and the list's
// data callback fires, but nothing is counted or handed to the tool.
TEST_F(StreamingDataTest, ReportsOfAnotherDeviceAreNotCountedOrHandedOn) {
  StartStreaming();
  auto stranger =
      std::make_shared<testsupport::FakeHidDevice>(HidDeviceInfo{0x046D, 0xC077, "Mouse", ""});
  ASSERT_TRUE(controller.DeliverInput(stranger, Stream(7, 8, 0)));
  EXPECT_EQ(Events(), (std::vector<std::string>{"data"}));
  EXPECT_EQ(list.Streaming().Counter.Entries[0].Counter, 0u);
}

// Without StartStreaming, the length-40 report is passed on whole (64 bytes) instead of being
// reassembled. The 0x0B report beginning 0xFF, which reaches OnStreaming in the first test, gets
// only a data event here.
TEST_F(StreamingDataTest, RawStreamHandsOnEveryStreamingReportAsItIs) {
  tool.SetRawStream(true);
  Deliver(Stream(3, 40, 0));
  Deliver(device->Input(0x0B, {0xFF}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"streaming", "data", "data"}));
  EXPECT_EQ(deliveries[0].size, 64);
}

TEST_F(StreamingDataTest, NoReportsArriveWhileDeactivated) {
  list.Deactivate();
  // DeliverInput returns false while the list is deactivated and true again after Activate.
  EXPECT_FALSE(controller.DeliverInput(device, Stream(0, 8, 0)));
  list.Activate();
  EXPECT_TRUE(controller.DeliverInput(device, Stream(0, 8, 0)));
}

}  // namespace
}  // namespace otpix::toollink
