// Operations that take several exchanges: chunked writes, the buffered write, streaming start
// and stop, and the blinking light.
#include <vector>

#include "tests/toollink/ToolLinkFixture.h"
#include "toollink/ToolResults.h"

namespace otpix::toollink {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Bytes first..first+count-1 of a counting pattern: 0, 1, 2, ...
Bytes Counting(int first, int count) {
  // Builds count bytes starting at first; the cast wraps values modulo 256.
  Bytes bytes;
  for (int i = first; i < first + count; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
  return bytes;
}

Bytes Join(Bytes head, const Bytes& tail) {
  // Appends tail to the by-value copy of head and returns it, so callers can write Join({code,
  // length}, payload).
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

class SequenceTest : public ToolLinkTest {
 protected:
  SequenceTest() {
    // Byte i of data holds the low byte of i, so each chunk's payload can be compared with
    // Counting.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i);
    // The tool echoes each written byte inverted; other requests get the tool ID 6.
    device->SetResponder([this](std::span<const std::uint8_t> request) {
      // For command 0x0B, byte 3 is the length, so exactly the written bytes are echoed back; any
      // other command gets a reply with no data.
      Bytes echo(request.begin() + 4, request.begin() + 4 + (request[2] == 0x0B ? request[3] : 0));
      for (auto& byte : echo) byte = static_cast<std::uint8_t>(~byte);
      return std::vector<testsupport::Report>{device->Reply(request, echo, 0, 6)};
    });
  }

  // Bytes 2 onward of every request written (command code, length byte, parameters), with the
  // first parameterBytesShown parameters and trailing zeros dropped.
  std::vector<Bytes> Requests(std::size_t parameterBytesShown = 40) const {
    // Each row keeps bytes 2 through 3 + parameterBytesShown and then trims trailing zeros, but
    // never the command code. An empty write therefore shows as {0x0B}, and Requests(0) leaves
    // just the code and the length byte.
    std::vector<Bytes> requests;
    for (const auto& report : device->Written()) {
      Bytes shown(report.begin() + 2,
                  report.begin() + 4 + static_cast<std::ptrdiff_t>(parameterBytesShown));
      while (shown.size() > 1 && shown.back() == 0) shown.pop_back();
      requests.push_back(shown);
    }
    return requests;
  }

  // Filled with 0, 1, 2, ... by the constructor; writes overwrite it with the bytes their replies
  // bring back.
  TKvrByteArray data{};
};

TEST_F(SequenceTest, CommsWriteChunksAndHoldsOffTheStopCondition) {
  // 40 bytes need two chunks of at most 32. The stop condition is switched off first ({0x13, 1},
  // with its parameter 0 trimmed) and restored ({0x13, 1, 1}) only just before the last chunk.
  ASSERT_EQ(tool.CommsWrite(std::uint8_t{40}, data), ResultOK);
  const std::vector<Bytes> expected = {
      {0x13, 1},
      Join({0x0B, 32}, Counting(0, 32)),
      {0x13, 1, 1},
      Join({0x0B, 8}, Counting(32, 8)),
  };
  EXPECT_EQ(Requests(), expected);
  // Each written byte is replaced by its reply byte, here the inverted echo; byte 40 was never
  // sent and keeps 40.
  for (int i = 0; i < 40; ++i) ASSERT_EQ(data[i], static_cast<std::uint8_t>(~i)) << i;
  EXPECT_EQ(data[40], 40);
}

TEST_F(SequenceTest, ShortAndEmptyCommsWritesAreOneRequest) {
  // 32 bytes fit in one chunk, so no stop-bit requests are sent; a zero-length write still sends
  // one request, whose trimmed form is {0x0B}.
  ASSERT_EQ(tool.CommsWrite(std::uint8_t{32}, data), ResultOK);
  ASSERT_EQ(tool.CommsWrite(std::uint16_t{0}, data), ResultOK);
  EXPECT_EQ(Requests(), (std::vector<Bytes>{Join({0x0B, 32}, Counting(0, 32)), {0x0B}}));
}

TEST_F(SequenceTest, AFailedChunkLeavesTheDataAsGiven) {
  device->SetResponder([this](std::span<const std::uint8_t> request) {
    // Data byte i is i, so a 0x0B request whose first data byte is 32 is the second chunk.
    const bool secondChunk = request[2] == 0x0B && request[4] == 32;
    return std::vector<testsupport::Report>{secondChunk ? device->ErrorReply(request, 0x0B03)
                                                        : device->Reply(request, {0xFF})};
  });
  // 70 bytes would take three chunks; the refusal of the second ends the write, and its code is
  // returned.
  ASSERT_EQ(tool.CommsWrite(std::uint16_t{70}, data), 0x0B03);
  EXPECT_EQ(device->Written().size(), 3u);  // stop off, first chunk, failed second chunk
  // Not even the first chunk's 0xFF reply reaches data, which keeps 0, 1, 2, ... throughout.
  for (int i = 0; i < 70; ++i) ASSERT_EQ(data[i], i);
}

TEST_F(SequenceTest, WriteLongBufferSendsBlocksThenTheCommit) {
  // Blocks carry a running index in byte 3 in place of a length, and 70 bytes become 32, 32 and 6.
  // The 0x1D commit then sends the first argument 2, the address 0x1234 and the length 0x0046
  // (70), all big-endian.
  ASSERT_EQ(tool.WriteLongBuffer(2, 0x1234, 70, data), ResultOK);
  const std::vector<Bytes> expected = {
      Join({0x1C, 0}, Counting(0, 32)),
      Join({0x1C, 1}, Counting(32, 32)),
      Join({0x1C, 2}, Counting(64, 6)),
      {0x1D, 5, 2, 0x12, 0x34, 0x00, 0x46},
  };
  EXPECT_EQ(Requests(), expected);
}

TEST_F(SequenceTest, StartStreamingSendsWhatIsLeftAndMarksTheTool) {
  // The reply to the 0x09 request supplies the tool ID 6 that the streaming state records. The
  // 0x0C chunks follow: the first carries the whole length 40 with 32 bytes, the next the 8 that
  // are left.
  ASSERT_EQ(tool.StartStreaming(40, data), ResultOK);
  const std::vector<Bytes> expected = {
      {0x09},
      Join({0x0C, 40}, Counting(0, 32)),
      Join({0x0C, 8}, Counting(32, 8)),
  };
  EXPECT_EQ(Requests(), expected);
  // A reference into the list's state, so the checks after StopStreaming see its updates.
  const TStreamingState& streaming = list.Streaming();
  EXPECT_TRUE(tool.IsStreaming());
  EXPECT_EQ(streaming.Devices.NumberOfDevices, 1);
  EXPECT_EQ(streaming.Devices.DeviceAt(0), device);
  EXPECT_EQ(streaming.Devices.DeviceID[0], 6u);
  ASSERT_EQ(streaming.Counter.Entries.size(), 1u);
  EXPECT_EQ(streaming.Counter.Entries[0].DevID, 6u);

  device->ClearWritten();
  // A second start on a tool that is already streaming is refused before anything is written.
  EXPECT_EQ(tool.StartStreaming(40, data), DeviceAlreadyStreamingCode);
  EXPECT_TRUE(device->Written().empty());

  ASSERT_EQ(tool.StopStreaming(), ResultOK);
  // StopStreaming also sends 0x09 before its 0x0D.
  EXPECT_EQ(Requests(), (std::vector<Bytes>{{0x09}, {0x0D}}));
  EXPECT_FALSE(tool.IsStreaming());
  EXPECT_EQ(streaming.Devices.NumberOfDevices, 0);
  EXPECT_TRUE(streaming.Counter.Entries.empty());
  EXPECT_TRUE(streaming.JustStopped);
}

TEST_F(SequenceTest, ARestartedToolTakesAFreeSlotAndLeavesTheOthersAlone) {
  auto second = controller.Plug(ToolInfo("B2"));
  // The second tool answers every request with an empty data reply, so its exchanges succeed.
  second->AnswerWith({});
  ASSERT_EQ(tool.StartStreaming(1, data), ResultOK);
  ASSERT_TRUE(tool.SetCurrentDevice(1));
  ASSERT_EQ(tool.StartStreaming(1, data), ResultOK);
  ASSERT_TRUE(tool.SetCurrentDevice(0));
  ASSERT_EQ(tool.StopStreaming(), ResultOK);
  // Restarting the first tool puts it back in slot 0, which its stop freed, and leaves the second
  // tool in slot 1.
  ASSERT_EQ(tool.StartStreaming(1, data), ResultOK);
  const TStreamingDevices& slots = list.Streaming().Devices;
  EXPECT_EQ(slots.NumberOfDevices, 2);
  EXPECT_EQ(slots.DeviceAt(0), device);
  EXPECT_EQ(slots.DeviceAt(1), second);
}

TEST_F(SequenceTest, StopStreamingFreesTheSlotOfTheToolItStopsAfterTheListShrank) {
  auto second = controller.Plug(ToolInfo("B2"));
  second->AnswerWith({});
  ASSERT_TRUE(tool.SetCurrentDevice(1));
  ASSERT_EQ(tool.StartStreaming(1, data), ResultOK);
  controller.Unplug(device);  // the current index now points past the one tool left
  // The stop still finds the streaming tool's slot and frees it, leaving no slot in use.
  ASSERT_EQ(tool.StopStreaming(), ResultOK);
  EXPECT_EQ(list.Streaming().Devices.NumberOfDevices, 0);
  EXPECT_FALSE(tool.IsStreaming());
  // Starting again succeeds, so no leftover slot or flag blocks the tool.
  EXPECT_EQ(tool.StartStreaming(1, data), ResultOK);
}

TEST_F(SequenceTest, LongStreamingSendsIndexedChunksAndCountsPackets) {
  struct Case {
    std::uint16_t length;
    std::uint16_t setupSize;  // 0: no set-up
    std::vector<Bytes> chunks;
    int packets;
  };
  // Each row gives the length, the set-up size, the trimmed chunk requests with their index byte
  // in the length position, and the packet count the list must then hold.
  const std::vector<Case> cases = {
      {70, 0, {{0x15}, {0x15, 1}, {0x15, 2}}, 2},
      {100, 33, {{0x15}, {0x15, 1}}, 3},
      {96, 33, {{0x15}, {0x15, 1}}, 2},
  };
  for (const Case& c : cases) {
    // The streaming state belongs to the shared list, so it is reset before each case.
    list.Streaming() = TStreamingState{};
    const ToolResult setResult = c.setupSize == 0
                                     ? tool.SetLongStreamingLength(c.length)
                                     : tool.SetLongStreamingLength(c.length, c.setupSize);
    ASSERT_EQ(setResult, ResultOK);
    device->ClearWritten();
    ASSERT_EQ(tool.StartLongStreaming(data), ResultOK);
    // Requests(0) keeps only the command and the index; the first index, 0, is trimmed away, which
    // gives {0x15}.
    EXPECT_EQ(Requests(0), c.chunks) << c.length;
    EXPECT_EQ(list.Streaming().LongStreamingPackets, c.packets) << c.length;
    EXPECT_TRUE(list.Streaming().DoLongStream);
    EXPECT_TRUE(list.IsStreaming());
  }
  // This value is left by the last case, which had 33 set-up bytes.
  EXPECT_EQ(list.Streaming().LongStreamingSetupPackets, 2);
}

TEST_F(SequenceTest, ShowSelectedDeviceBlinksRedAndGreen) {
  const auto start = clock.Now();
  // Alternates 0xC1 with parameter 1 (lc530Green in the command table) and parameter 2 (lc530Red),
  // three times each.
  tool.ShowSelectedDevice();
  std::vector<Bytes> expected;
  for (int i = 0; i < 3; ++i) {
    expected.push_back({0xC1, 1, 1});
    expected.push_back({0xC1, 1, 2});
  }
  EXPECT_EQ(Requests(), expected);
  // The blinking takes exactly 500 ms of the test clock's time.
  EXPECT_EQ(clock.Now() - start, 500ms);
}

}  // namespace
}  // namespace otpix::toollink
