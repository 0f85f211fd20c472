// The report exchange: message IDs, current-tool resolution, write, and the reply matching loop
// with its deadline.
#include <algorithm>

#include "toollink/KelvraHidTool.h"
#include "toollink/ReportKinds.h"
#include "toollink/WireBytes.h"

namespace otpix::toollink {
namespace {

// Non-streaming reports examined before the exchange gives up.
constexpr int ReplyLimit = 90;

std::size_t ReportLength(std::size_t declared) {
  // Byte 1 (message ID) must fit; nothing beyond the buffer is ever sent or read.
  return std::clamp<std::size_t>(declared, 2, std::tuple_size_v<TKvrByteArray>);
}

}  // namespace

ToolResult TKelvraHidTool::SendReceive(const TKvrByteArray& request, TKvrByteArray& reply) {
  ++FMessageID;
  if (FMessageID >= 255) FMessageID = 1;
  return Exchange(request, reply);
}

ToolResult TKelvraHidTool::SendReceive(const TKvrByteArray& request, TKvrByteArray& reply,
                                       int Timeout) {
  const int previous = FReadThreadTimeout;
  FReadThreadTimeout = Timeout;
  const ToolResult result = SendReceive(request, reply);
  FReadThreadTimeout = previous;
  return result;
}

const TCTEntry* TKelvraHidTool::ResolveCurrentTool() {
  if (FDevList == nullptr) return nullptr;
  const auto& entries = FDevList->CTData().Entries;
  if (entries.empty()) return nullptr;
  if (FCurrentDeviceIndex < 0 || FCurrentDeviceIndex >= static_cast<int>(entries.size())) {
    FCurrentDeviceIndex = 0;
  }
  if (!FSelectedSerial.empty() && entries[FCurrentDeviceIndex].SerialNumber != FSelectedSerial) {
    const auto pinned = std::find_if(entries.begin(), entries.end(), [this](const TCTEntry& entry) {
      return entry.SerialNumber == FSelectedSerial;
    });
    FCurrentDeviceIndex =
        pinned == entries.end() ? 0 : static_cast<int>(std::distance(entries.begin(), pinned));
  }
  return &entries[FCurrentDeviceIndex];
}

ToolResult TKelvraHidTool::Exchange(const TKvrByteArray& request, TKvrByteArray& reply) {
  ClearReportData(reply);
  const TCTEntry* tool = ResolveCurrentTool();
  // A tool whose device could not be taken is as absent as no tool at all.
  if (tool == nullptr || tool->Device == nullptr) return HardwareNotFoundCode;
  // Held for the whole exchange: the tool table may change under callbacks that run meanwhile.
  const HidDevicePtr held = tool->Device;
  HidDevice& device = *held;
  const auto deadline = FClock.Now() + FExchangeTimeout;

  if (!device.FlushInput()) return QueueNotFlushedCode;
  const std::size_t length = ReportLength(device.OutputReportLength());
  FRequestCopy.assign(request.begin(), request.begin() + static_cast<std::ptrdiff_t>(length));
  const std::uint8_t messageId = FMessageID;
  FRequestCopy[1] = messageId;
  // A failed write shows itself as a missing reply: the read below ends with 3.
  static_cast<void>(device.WriteReport(FRequestCopy));
  if (FTracer) FTracer(ReportDirection::Written, FRequestCopy);
  if (OnSendCommands) OnSendCommands(FRequestCopy);
  return MatchReply(device, reply, messageId, deadline);
}

HidReadResult TKelvraHidTool::ReadReply(HidDevice& device, TKvrByteArray& reply,
                                        std::chrono::steady_clock::time_point deadline) {
  const auto remaining =
      std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - FClock.Now()),
               std::chrono::milliseconds{0});
  const std::span<std::uint8_t> report(reply.data(), ReportLength(device.InputReportLength()));
  const HidReadResult result = device.ReadReport(report, remaining);
  if (result == HidReadResult::Report && FTracer) FTracer(ReportDirection::Read, report);
  return result;
}

ToolResult TKelvraHidTool::MatchReply(HidDevice& device, TKvrByteArray& reply,
                                      std::uint8_t messageId,
                                      std::chrono::steady_clock::time_point deadline) {
  int examined = 0;
  for (;;) {
    ClearReportData(reply);
    if (ReadReply(device, reply, deadline) != HidReadResult::Report) {
      // Deadline passed or the tool went away: no stale bytes are left behind as a reply.
      ClearReportData(reply);
      return TimeoutCode;
    }
    // A report that came in after the deadline is too late, even the reply itself: a slow tool
    // must not stretch every exchange of a long sequence.
    if (FClock.Now() > deadline) {
      ClearReportData(reply);
      return TimeoutCode;
    }
    if (!FMatchMsgIDs) break;
    const std::uint8_t kind = ReportKind(reply[1]);
    // Streaming reports are never a reply and never count against the limit.
    if (kind != StreamingReportKind) {
      if (kind == AnyMessageIdKind || reply[2] == messageId) break;
      if (++examined >= ReplyLimit) return TimeoutCode;
    }
    // Reports that keep arriving do not stretch the exchange past its deadline.
    if (FClock.Now() >= deadline) {
      ClearReportData(reply);
      return TimeoutCode;
    }
  }
  if (ReportKind(reply[1]) == ErrorReportKind) {
    const ToolResult refusal{Word(reply[4], reply[5])};
    // The tool refused the command: an error reply whose code reads 0000 is garbled, and still
    // no success.
    return refusal.Ok() ? CommsErrorCode : refusal;
  }
  return ResultOK;
}

void TKelvraHidTool::ClearBuffers() {
  ClearReportData(Send);
  ClearReportData(Receive);
}

ToolResult TKelvraHidTool::Command(std::uint8_t code, std::uint8_t lengthByte,
                                   std::initializer_list<std::uint8_t> parameters,
                                   std::span<const std::uint8_t> data) {
  ClearBuffers();
  Send[0] = 0;
  Send[2] = code;
  Send[3] = lengthByte;
  const auto dataStart = std::copy(parameters.begin(), parameters.end(), Send.begin() + 4);
  std::copy(data.begin(), data.end(), dataStart);
  return SendReceive(Send, Receive);
}

}  // namespace otpix::toollink
