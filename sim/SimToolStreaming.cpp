// Measurement streaming: set-up bytes collected from the host, then frames of kind-0xF reports
// with a packet counter that advances once per frame.
#include <algorithm>

#include "sim/SimTool.h"
#include "sim/ToolCodes.h"

namespace otpix::sim {
namespace {

// Command codes that go into the high byte of each refusal this file returns, so a host can tell
// which command refused.
constexpr std::uint8_t kStart = 0x0C, kStop = 0x0D, kLongLength = 0x14, kLongStart = 0x15,
                       kEventMode = 0x1A, kControl = 0xD2;
// Most payload bytes one streaming report carries; long streaming also counts its set-up chunks in
// units of this size.
constexpr unsigned PacketBytes = 32;
// Largest set-up length the first start request may announce; a larger one is refused with reason
// 0x02.
constexpr unsigned MaxStreamingBytes = 128;
constexpr unsigned UnsolicitedFrame = 8;  // frame length of reports sent while not streaming

}  // namespace

// Reports count as streamed only while active and not paused; a pause leaves frameOffset, counter
// and sample where they were.
bool SimTool::Streaming() const {
  return state_.streaming.active && !state_.streaming.paused;
}

// Resets collectTotal to 0, so the next StartStreaming is treated as a fresh first request and
// runs its checks again.
void SimTool::BeginStreaming(unsigned frameLength, bool longStreaming) {
  StreamingState& s = state_.streaming;
  s.active = true;
  s.paused = false;
  s.longStreaming = longStreaming;
  s.collectTotal = 0;
  // A frame length of 0 is raised to 1, so every frame carries at least one payload byte before
  // the counter advances.
  s.frameLength = std::max(frameLength, 1u);
  s.frameOffset = 0;
}

toollink::ToolResult SimTool::StartStreaming(const ToolRequest& r, std::span<std::uint8_t>) {
  StreamingState& s = state_.streaming;
  const unsigned notYetSent = r.length;
  // Only the first request of a set-up (collectTotal 0) is checked. The checks run in a fixed
  // order, so the reason byte names the first one that fails: comms type unset 0x01, DUT unpowered
  // 0x05, too long 0x02, no chip on the active bus 0x03, KVR412 core 0x04.
  if (s.collectTotal == 0) {
    if (state_.commsType == 0) return Refusal(kStart, 0x01);
    if (!state_.dutPowered) return Refusal(kStart, 0x05);
    if (notYetSent > MaxStreamingBytes) return Refusal(kStart, 0x02);
    if (!chip_ || chip_->Bus() != ActiveBus()) return Refusal(kStart, 0x03);
    if (chip_->Model().core == ChipCore::KVR412) return Refusal(kStart, 0x04);
    // A length of 0 is stored as 1 so that collectTotal stays non-zero and marks a collection in
    // progress.
    s.collectTotal = std::max(notYetSent, 1u);
  }
  // A request whose length byte is at most 32 ends the set-up and starts frames of collectTotal
  // bytes. For example, a first request of 100 keeps collecting, and a later one of 20 starts
  // frames of 100 bytes. A first request of 20 starts frames of 20 at once.
  if (notYetSent <= PacketBytes) BeginStreaming(s.collectTotal, false);
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::StopStreaming(const ToolRequest&, std::span<std::uint8_t>) {
  // Refused with reason 0x01 unless active. Clearing collectTotal makes the next start request run
  // its checks again.
  if (!state_.streaming.active) return Refusal(kStop, 0x01);
  state_.streaming.active = false;
  state_.streaming.collectTotal = 0;
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::SetLongStreamingLength(const ToolRequest& r,
                                                     std::span<std::uint8_t>) {
  // Length 2 carries only the size, and length 4 adds a set-up length. Both are big-endian, so
  // 0x01 0x00 gives 256.
  if (r.length != 2 && r.length != 4) return InvalidParameter(kLongLength);
  const auto size = static_cast<std::uint16_t>((r.parameters[0] << 8) | r.parameters[1]);
  const auto setup =
      static_cast<std::uint16_t>(r.length == 4 ? (r.parameters[2] << 8) | r.parameters[3] : 0);
  // A size of 0 is refused. A set-up length of 0 means none, and StartLongStreaming then waits for
  // longLength bytes instead.
  if (size == 0) return InvalidParameter(kLongLength);
  state_.streaming.longLength = size;
  state_.streaming.longSetupLength = setup;
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::StartLongStreaming(const ToolRequest& r, std::span<std::uint8_t>) {
  StreamingState& s = state_.streaming;
  // Bytes the chunks must cover: the set-up length if one was given, otherwise the stream length.
  // It is 0 until SetLongStreamingLength has succeeded.
  const unsigned expected = s.longSetupLength != 0 ? s.longSetupLength : s.longLength;
  // Refused before the lengths are set or while the DUT is unpowered. Otherwise each chunk is
  // acknowledged, and streaming begins once the chunks reach the expected count. With 100
  // expected, chunk indices 0 to 2 cover 96 bytes, and index 3 covers 128 and starts the stream.
  if (expected == 0 || !state_.dutPowered) return InvalidParameter(kLongStart);
  // The length byte is the chunk index; the last chunk completes the set-up.
  if ((r.length + 1u) * PacketBytes >= expected) BeginStreaming(s.longLength, true);
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::EventMode(const ToolRequest& r, std::span<std::uint8_t>) {
  // Only lengths 1, 3, 7 and 8 are accepted; exactly that many parameter bytes replace the
  // previous event mode.
  if (r.length != 1 && r.length != 3 && r.length != 7 && r.length != 8)
    return InvalidParameter(kEventMode);
  state_.eventMode.assign(r.parameters.begin(), r.parameters.begin() + r.length);
  return toollink::ResultOK;
}

toollink::ToolResult SimTool::StreamingControl(const ToolRequest& r, std::span<std::uint8_t>) {
  // Parameter 0 pauses and 1 resumes; any other value, or a length other than 1, is refused.
  if (r.length != 1 || r.parameters[0] > 1) return InvalidParameter(kControl);
  state_.streaming.paused = r.parameters[0] == 0;
  return toollink::ResultOK;
}

void SimTool::NextStreamingReport(Report& report) {
  StreamingState& s = state_.streaming;
  // Outside streaming, reports still come in 8-byte frames, and the counter and sample advance the
  // same way.
  const unsigned frame = s.active ? s.frameLength : UnsolicitedFrame;
  report.fill(0);
  report[1] = static_cast<std::uint8_t>((toolId_ << 4) | StreamingKind);
  report[2] = s.counter;
  // With a frame of 100, successive reports carry 32, 32, 32 and 4 bytes. Byte 3 reads 100, 68, 36
  // and 4, or 0, 1, 2 and 3 in long streaming.
  const unsigned remaining = frame - s.frameOffset;
  // Byte 3: the payload still to come, or in long streaming the packet number.
  report[3] = static_cast<std::uint8_t>(s.active && s.longStreaming ? s.frameOffset / PacketBytes
                                                                    : remaining);
  const unsigned chunk = std::min(remaining, PacketBytes);
  for (unsigned k = 0; k < chunk; ++k)
    report[DataOffset + k] = static_cast<std::uint8_t>(s.sample + s.frameOffset + k);
  s.frameOffset += chunk;
  // After a frame's last chunk, counter and sample each advance by one and wrap at 256.
  if (s.frameOffset >= frame) {
    s.frameOffset = 0;
    ++s.counter;
    ++s.sample;
  }
}

}  // namespace otpix::sim
