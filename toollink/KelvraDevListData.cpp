// The tool list's data handler: every input report of every checked-out tool, with streaming
// packet counters, reassembly of packets longer than 32 bytes and long streaming.
#include <algorithm>
#include <array>

#include "toollink/KelvraDevList.h"
#include "toollink/ReportKinds.h"

namespace otpix::toollink {
namespace {

// Report bytes before the payload: tool ID and kind, packet counter, length or packet number.
constexpr std::size_t HeaderBytes = 3;
// The header plus one chunk; shorter reports are padded with zeros to this size, so fixed offsets
// such as report[3], report[4] and the whole first chunk can be read from any report.
constexpr std::size_t PaddedReportBytes = HeaderBytes + ChunkBytes;

// Copies into the packet without ever running past its end.
void CopyIntoPacket(TStreamingPacket& packet, std::size_t position,
                    std::span<const std::uint8_t> bytes) {
  // A position at or past the end copies nothing, so once PacketPos runs past the buffer, further
  // bytes are dropped.
  if (position >= packet.Packet.size()) return;
  const std::size_t count = std::min(bytes.size(), packet.Packet.size() - position);
  std::copy_n(bytes.begin(), count, packet.Packet.begin() + static_cast<std::ptrdiff_t>(position));
}

}  // namespace

// Raw mode forwards only streaming-kind reports, unchanged. When not in raw mode and while
// streaming with tools listed, streaming reports of a tool that has a counter go through
// HandleStreamingReport, and error reports with report[3] zero raise OnStreamingError. Outside
// streaming, event reports whose byte 1 is 0xFF go to OnStreaming. Every path ends with
// OnDeviceData and the original Data, except when a long-streaming packet is dropped.
void TKelvraDevList::CallOnDataEvent(const HidDevicePtr& HidDev, std::uint8_t /*ReportID*/,
                                     std::span<const std::uint8_t> Data) {
  // Short reports read as zeros past their end; a local copy keeps nested calls apart.
  std::array<std::uint8_t, PaddedReportBytes> padded{};
  std::copy_n(Data.begin(), std::min(Data.size(), padded.size()), padded.begin());
  // Reports that are long enough are read in place; shorter ones are read from the padded copy.
  const std::span<const std::uint8_t> report =
      Data.size() >= PaddedReportBytes ? Data : std::span<const std::uint8_t>(padded);
  // The size is the received length clamped to 16 bits, not the padded length.
  const auto size = static_cast<std::uint16_t>(std::min<std::size_t>(Data.size(), 0xFFFF));
  const std::uint8_t kind = ReportKind(report[0]);
  std::uint8_t toolId = 0;

  if (FRawStream) {
    if (OnStreaming && FHidController.HasDataHandler() && kind == StreamingReportKind) {
      OnStreaming(size, 0, Data);
    }
  } else if (OnStreaming && FCTData.Count() > 0 && FStreaming.IsStreaming) {
    // toolId stays 0 on the raw and event paths, so OnDeviceData gets 0 for those reports.
    toolId = ReportToolId(report[0]);
    // A tool that is not in the counter set (IndexOf is negative) gets no streaming handling, only
    // OnDeviceData.
    const int counterIndex = FStreaming.Counter.IndexOf(toolId);
    if (kind == StreamingReportKind && counterIndex >= 0) {
      if (!HandleStreamingReport(HidDev.get(), toolId, counterIndex, size, report)) return;
    } else if (kind == ErrorReportKind && report[3] == 0 && OnStreamingError) {
      OnStreamingError(static_cast<std::uint16_t>(report[3] << 8 | report[4]));
    }
  } else if (kind == EventReportKind && report[1] == 0xFF && OnStreaming) {
    OnStreaming(size, 0, Data);
  }

  if (OnDeviceData) OnDeviceData(size, toolId, Data);
}

bool TKelvraDevList::HandleStreamingReport(const HidDevice* device, std::uint8_t toolId,
                                           int counterIndex, std::uint16_t size,
                                           std::span<const std::uint8_t> report) {
  // Only devices in the tool table have their counter checked and advanced, and only they raise
  // OnStreaming. Reports from other devices are still reassembled and still reach OnDeviceData.
  const bool own = IsListedTool(device);
  if (own) CheckPacketCounter(toolId, counterIndex, report[1]);

  const std::optional<unsigned> payloadLength = PayloadLength(report[2]);
  if (!payloadLength) return false;
  Reassemble(*payloadLength, report);

  TStreamingPacket& packet = FStreaming.Packet;
  // There is no counter advance and no OnStreaming while a multi-packet frame is still being
  // gathered, or when the controller has no data handler.
  if (!FHidController.HasDataHandler() || !own || packet.InProgress) return true;
  // The counter may have been dropped by a handler above; only a live one advances.
  auto& entries = FStreaming.Counter.Entries;
  if (counterIndex < static_cast<int>(entries.size())) {
    unsigned& counter = entries[counterIndex].Counter;
    // The expected count wraps from 255 to 0, e.g. 254, 255, 0.
    counter = counter >= 255 ? 0 : counter + 1;
  }
  if (!OnStreaming) return true;
  // A completed frame is delivered once, clipped to the buffer size; otherwise the single report
  // goes out as received.
  if (packet.FireEvent) {
    packet.FireEvent = false;
    const auto length =
        static_cast<std::uint16_t>(std::min<std::size_t>(packet.PacketSize, packet.Packet.size()));
    OnStreaming(length, toolId, std::span(packet.Packet.data(), length));
  } else {
    OnStreaming(size, toolId, report);
  }
  return true;
}

void TKelvraDevList::CheckPacketCounter(std::uint8_t toolId, int counterIndex,
                                        std::uint8_t received) {
  // The stored value is the next expected count. On a mismatch it is reset to the received count,
  // so one gap raises a single event and the count continues from there.
  unsigned& expected = FStreaming.Counter.Entries[counterIndex].Counter;
  if (expected == received) return;
  const unsigned previous = expected;
  expected = received;
  // A tool that just stopped and started again may resume at any count: take it once.
  if (FStreaming.JustStopped && previous <= 1) {
    FStreaming.JustStopped = false;
    FStreaming.JustFixed = true;
    return;
  }
  if (FStreaming.JustFixed) {
    FStreaming.JustFixed = false;
    return;
  }
  if (OnStreamingDataMissed) OnStreamingDataMissed(toolId);
}

std::optional<unsigned> TKelvraDevList::PayloadLength(std::uint8_t packetNumber) {
  // Outside long streaming, byte 2 is the payload length itself.
  if (!FStreaming.DoLongStream) return packetNumber;
  const int expected = FStreaming.TempPacketNum;
  // An out-of-sequence packet drops the sequence and any partial frame. The caller then stops, so
  // neither OnStreaming nor OnDeviceData sees the packet.
  if (packetNumber != expected) {
    FStreaming.TempPacketNum = 0;
    FStreaming.Packet.InProgress = false;
    return std::nullopt;
  }
  const unsigned length = FStreaming.LongStreamingLength;
  // Packets before the last announce the whole length. The last announces the remainder: with
  // three chunks plus 5 bytes, the last gets 5; with exactly three chunks, it gets a full chunk.
  if (expected < FStreaming.LongStreamingPackets) {
    ++FStreaming.TempPacketNum;
    return length;
  }
  if (expected == FStreaming.LongStreamingPackets) {
    return length % ChunkBytes == 0 ? ChunkBytes : length % ChunkBytes;
  }
  // A number past the last packet announces no payload: an open frame is closed with nothing
  // added, and otherwise nothing is gathered.
  return 0u;
}

void TKelvraDevList::Reassemble(unsigned payloadLength, std::span<const std::uint8_t> report) {
  TStreamingPacket& packet = FStreaming.Packet;
  const auto payload = report.subspan(HeaderBytes);
  // Each continuation appends up to one chunk at PacketPos. A length of at most one chunk marks
  // the last piece, which closes the frame, restarts the packet numbering and flags the frame for
  // delivery.
  if (packet.InProgress) {
    const unsigned count = std::min(payloadLength, ChunkBytes);
    CopyIntoPacket(packet, static_cast<std::size_t>(packet.PacketPos),
                   payload.first(std::min<std::size_t>(count, payload.size())));
    packet.PacketPos += static_cast<int>(count);
    if (payloadLength <= ChunkBytes) {
      packet.InProgress = false;
      FStreaming.TempPacketNum = 0;
      packet.FireEvent = true;
    }
  } else if (payloadLength > ChunkBytes) {
    packet.InProgress = true;
    packet.PacketSize = payloadLength + HeaderBytes;
    std::fill_n(packet.Packet.begin(), std::min<std::size_t>(payloadLength, packet.Packet.size()),
                std::uint8_t{0});
    CopyIntoPacket(packet, 0, report.first(PaddedReportBytes));
    // Long-streaming frames are marked in the length byte.
    if (FStreaming.DoLongStream) packet.Packet[2] = 0xFF;
    packet.PacketPos = static_cast<int>(PaddedReportBytes);
  }
}

}  // namespace otpix::toollink
