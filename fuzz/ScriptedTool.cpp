/*
 * Simulates a HID tool whose replies come from fuzz input, for testing the transport. WriteReport
 * starts a new exchange, records its message ID and queues zero to three replies, each with a
 * delay. ReadReport hands the queued replies out in order, advancing the shared manual clock, and
 * aborts if the transport ever waits past the deadline of the current exchange. Each exchange
 * starts as failed. The first qualifying reply decides whether it stays failed, which is the
 * outcome a test can compare against what the transport reports.
 */
#include "ScriptedTool.h"

#include <algorithm>

#include "Finding.h"
#include "toollink/ReportKinds.h"
#include "toollink/ToolIdentity.h"

namespace otpix::fuzz {

ScriptedToolDevice::ScriptedToolDevice(FuzzInput& input, ManualClock& clock,
                                       std::chrono::milliseconds deadline)
    : input_(input),
      clock_(clock),
      deadline_(deadline),
      info_{toollink::KelvraVendorID, 0x0105, "Kelvra UT540", "FUZZ"} {}

bool ScriptedToolDevice::FlushInput() {
  pending_.clear();
  return true;
}

bool ScriptedToolDevice::WriteReport(std::span<const std::uint8_t> report) {
  if (report.size() < 3) return true;
  messageId_ = report[1];
  exchanges_.push_back({report[2], true});
  exchangeStart_ = clock_.Now();
  answered_ = false;
  const int count = input_.Byte() % 4;
  for (int i = 0; i < count; ++i) {
    // Mostly quick answers; now and then one slower than a whole exchange may take.
    const std::uint8_t slow = input_.Byte();
    // Bytes below 0xF0 give that many milliseconds. 0xF0 gives 400 ms and 0xFF gives 16 × 400 =
    // 6400 ms.
    const auto delay = std::chrono::milliseconds(slow < 0xF0 ? slow : (slow - 0xEF) * 400);
    pending_.push_back({NextReport(report), delay});
  }
  return true;
}

ScriptedToolDevice::Report ScriptedToolDevice::NextReport(std::span<const std::uint8_t> request) {
  Report report{};
  const std::uint8_t shape = input_.Byte();
  const std::uint8_t kinds[] = {0x00,
                                0x00,
                                toollink::ErrorReportKind,
                                toollink::StreamingReportKind,
                                toollink::AnyMessageIdKind,
                                toollink::EventReportKind,
                                0x01,
                                0x02};
  // The low three bits of shape pick the kind, and its high nibble is kept alongside. Kind 0x00
  // appears twice in the list, so it comes up twice as often as each of the others.
  report[1] = static_cast<std::uint8_t>((shape >> 4) << 4 | kinds[shape & 0x07]);
  // Mostly the request's message ID, sometimes another one.
  report[2] = (shape & 0x08) == 0 ? request[1] : input_.Byte();
  report[3] = request[3];
  // Between 0 and 11 data bytes are copied in from offset 4, fewer if the input runs out.
  const auto data = input_.Bytes(input_.Byte() % 12);
  std::ranges::copy(data, report.begin() + 4);
  return report;
}

toollink::HidReadResult ScriptedToolDevice::ReadReport(std::span<std::uint8_t> buffer,
                                                       std::chrono::milliseconds timeout) {
  Expect(clock_.Now() + timeout <= exchangeStart_ + deadline_,
         "the transport waits for a reply past the deadline of its exchange");
  // When the next reply is slower than this wait, its remaining delay shrinks by the timeout. A
  // later read then receives it after only the rest of the delay; for example, 600 ms read with a
  // 400 ms timeout leaves 200 ms.
  if (pending_.empty() || pending_.front().delay > timeout) {
    if (!pending_.empty()) pending_.front().delay -= timeout;
    clock_.SleepFor(timeout);
    return toollink::HidReadResult::Timeout;
  }
  const Pending next = pending_.front();
  pending_.pop_front();
  clock_.SleepFor(next.delay);
  // The buffer is zeroed first, so bytes beyond a shorter report read as zero.
  std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
  std::copy_n(next.report.begin(), std::min(buffer.size(), next.report.size()), buffer.begin());
  // The first report that answers the request decides the exchange.
  const std::uint8_t kind = toollink::ReportKind(next.report[1]);
  ScriptedExchange& exchange = exchanges_.back();
  // Streaming reports never decide the exchange. Any other reply decides it if it either has the
  // any-message-ID kind or carries the current message ID. Only the first such reply counts, and
  // the exchange stays failed only if that reply is an error report.
  if (exchange.failed && kind != toollink::StreamingReportKind &&
      (kind == toollink::AnyMessageIdKind || next.report[2] == messageId_) && !answered_) {
    answered_ = true;
    exchange.failed = kind == toollink::ErrorReportKind;
  }
  return toollink::HidReadResult::Report;
}

}  // namespace otpix::fuzz
