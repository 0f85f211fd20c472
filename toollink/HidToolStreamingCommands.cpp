// Streaming start and stop, long streaming, event mode, writes into a streaming chip and tool
// memory on the fly.
#include <algorithm>

#include "toollink/KelvraHidTool.h"
#include "toollink/WireBytes.h"

namespace otpix::toollink {
namespace {

constexpr std::uint8_t StartStreamingCommand = 0x0C;
constexpr std::uint8_t StopStreamingCommand = 0x0D;
constexpr std::uint8_t LongStreamingLengthCommand = 0x14;
constexpr std::uint8_t StartLongStreamingCommand = 0x15;
constexpr std::uint8_t EventModeCommand = 0x1A;
constexpr std::uint8_t InStreamingWriteCommand = 0x1B;
constexpr std::uint8_t WOTFCommand = 0x44;
constexpr std::uint8_t ROTFCommand = 0x45;

// Lower bound for the setup size in SetLongStreamingLength. It also guarantees that a stored setup
// packet count is non-zero, which StartLongStreaming uses to choose setup mode.
constexpr std::uint16_t MinSetupSize = 4;

}  // namespace

// Returns false without a device list or with no streaming devices. Otherwise it resolves the
// current tool, which may reset the current index, and checks whether the slot table holds that
// tool's device. A tool listed without a device never counts.
bool TKelvraHidTool::CurrentToolStreams() {
  if (FDevList == nullptr || FDevList->Streaming().Devices.NumberOfDevices <= 0) return false;
  const TCTEntry* tool = ResolveCurrentTool();
  return tool != nullptr && tool->Device != nullptr &&
         FDevList->Streaming().Devices.Holds(tool->Device.get());
}

// Needs FDevList, which it uses without a check. The device goes into the first free slot, and the
// counter records FLastDevID whether or not the slot gets the tool ID. Only StartStreaming passes
// true, after refreshing FLastDevID. StartLongStreaming passes false.
void TKelvraHidTool::AddCurrentToolToStreaming(bool setSlotToolId) {
  TStreamingState& streaming = FDevList->Streaming();
  streaming.IsStreaming = true;
  ++streaming.Devices.NumberOfDevices;
  // A free slot, so a tool that stopped earlier never hands its slot to another tool twice.
  const std::optional<unsigned> toolId =
      setSlotToolId ? std::optional<unsigned>(FLastDevID) : std::nullopt;
  streaming.Devices.SetDevice(streaming.Devices.FirstFreeSlot(), CurrentDevice(), toolId);
  streaming.Counter.Add(static_cast<unsigned>(FLastDevID));
}

// Sends byteCount bytes in ChunkBytes pieces. The length byte is either the chunk index or the
// bytes still left, counting this chunk. For byteCount = 2*ChunkBytes + 5, Index mode sends 0, 1,
// 2 and Remaining mode sends 2*ChunkBytes + 5, ChunkBytes + 5, 5. lastChunkIndex ends at 2 and is
// updated only after each chunk succeeds.
ToolResult TKelvraHidTool::SendChunks(std::uint8_t code, unsigned byteCount,
                                      const TKvrByteArray& bytes, ChunkLength lengthByte,
                                      unsigned& lastChunkIndex) {
  // A count beyond the buffer is refused before any chunk is sent.
  if (byteCount > bytes.size()) return InvalidParameterCode;
  unsigned index = 0;
  unsigned start = 0;
  // Nothing to send still tells the tool once.
  do {
    const unsigned count = std::min(ChunkBytes, byteCount - start);
    const unsigned length = lengthByte == ChunkLength::Index ? index : byteCount - start;
    const ToolResult result = Command(code, static_cast<std::uint8_t>(length), {},
                                      std::span(bytes.data() + start, count));
    if (!result.Ok()) return result;
    lastChunkIndex = index;
    start += count;
    ++index;
  } while (start < byteCount);
  return ResultOK;
}

// The steps run in order: refuse a tool that already streams, refresh FLastDevID, send the chunks,
// then register the tool. It is registered only when every chunk succeeds.
ToolResult TKelvraHidTool::StartStreaming(std::uint8_t NoBytesToStream,
                                          const TKvrByteArray& BytesToStream) {
  if (CurrentToolStreams()) return DeviceAlreadyStreamingCode;
  std::uint32_t version = 0;
  // Only refreshes LastDevID; a tool that does not answer fails the stream request below.
  static_cast<void>(GetCTFWVersion(version));
  unsigned lastChunk = 0;
  const ToolResult result = SendChunks(StartStreamingCommand, NoBytesToStream, BytesToStream,
                                       ChunkLength::Remaining, lastChunk);
  if (!result.Ok()) return result;
  AddCurrentToolToStreaming(true);
  return ResultOK;
}

// The slot is freed and the count lowered before the stop command is sent. A failed stop therefore
// still removes the tool from the slot table, while IsStreaming, DoLongStream and the counter stay
// as they were.
ToolResult TKelvraHidTool::StopStreaming() {
  if (FDevList != nullptr && FDevList->Streaming().Devices.NumberOfDevices > 0) {
    // The tool the stop request goes to, also when the list has shrunk under the current index.
    const TCTEntry* tool = ResolveCurrentTool();
    TStreamingDevices& devices = FDevList->Streaming().Devices;
    if (tool != nullptr && devices.EmptyFirstSlotOf(tool->Device.get())) {
      --devices.NumberOfDevices;
    }
  }
  std::uint32_t version = 0;
  static_cast<void>(GetCTFWVersion(version));  // only refreshes LastDevID
  const ToolResult result = Command(StopStreamingCommand, 0);
  if (!result.Ok()) return result;
  TStreamingState& streaming = FDevList->Streaming();
  // IsStreaming is cleared only when no slot is left, but DoLongStream is shared and cleared on
  // every successful stop. JustStopped is set only when the counter held this tool's ID.
  if (streaming.Devices.NumberOfDevices < 1) streaming.IsStreaming = false;
  streaming.DoLongStream = false;
  if (streaming.Counter.Remove(static_cast<unsigned>(FLastDevID))) streaming.JustStopped = true;
  return ResultOK;
}

ToolResult TKelvraHidTool::SetLongStreamingLength(std::uint16_t Size) {
  const ToolResult result = Command(LongStreamingLengthCommand, 2, {High(Size), Low(Size)});
  if (result.Ok()) {
    TStreamingState& streaming = FDevList->Streaming();
    streaming.LongStreamingLength = Size;
    // Zero setup packets makes StartLongStreaming send LongStreamingLength bytes instead of the
    // setup length.
    streaming.LongStreamingSetupPackets = 0;
    streaming.LongStreamingSetupLength = 0;
  }
  return result;
}

ToolResult TKelvraHidTool::SetLongStreamingLength(std::uint16_t Size, std::uint16_t SetupSize) {
  if (SetupSize < MinSetupSize) return InvalidParameterCode;
  const ToolResult result = Command(LongStreamingLengthCommand, 4,
                                    {High(Size), Low(Size), High(SetupSize), Low(SetupSize)});
  if (result.Ok()) {
    TStreamingState& streaming = FDevList->Streaming();
    streaming.LongStreamingLength = Size;
    streaming.LongStreamingSetupLength = SetupSize;
    // The packet count rounds up: SetupSize = ChunkBytes + 1 gives 2 packets.
    streaming.LongStreamingSetupPackets =
        static_cast<int>((SetupSize + ChunkBytes - 1) / ChunkBytes);
  }
  return result;
}

ToolResult TKelvraHidTool::StartLongStreaming(const TKvrByteArray& BytesToStream) {
  if (CurrentToolStreams()) return DeviceAlreadyStreamingCode;
  if (FDevList == nullptr) return HardwareNotFoundCode;
  TStreamingState& streaming = FDevList->Streaming();
  // In setup mode only the setup bytes are sent here; otherwise the whole long streaming length is
  // sent.
  const unsigned byteCount = streaming.LongStreamingSetupPackets != 0
                                 ? streaming.LongStreamingSetupLength
                                 : streaming.LongStreamingLength;
  unsigned lastChunk = 0;
  const ToolResult result = SendChunks(StartLongStreamingCommand, byteCount, BytesToStream,
                                       ChunkLength::Index, lastChunk);
  if (!result.Ok()) return result;
  // Both branches store the number of chunks covering the length, less one. For example,
  // 2*ChunkBytes + 5 bytes gives chunk index 2 here, and a setup-mode length of exactly
  // 3*ChunkBytes gives 3 - 1 = 2.
  if (streaming.LongStreamingSetupPackets == 0) {
    streaming.LongStreamingPackets = static_cast<int>(lastChunk);
  } else {
    const unsigned length = streaming.LongStreamingLength;
    streaming.LongStreamingPackets =
        static_cast<int>(length / ChunkBytes) - (length % ChunkBytes == 0 ? 1 : 0);
  }
  streaming.DoLongStream = true;
  // FLastDevID is not refreshed on this path, so the counter gets the value from the last version
  // reply.
  AddCurrentToolToStreaming(false);
  return ResultOK;
}

ToolResult TKelvraHidTool::EventMode(bool Enabled) {
  // Recorded before sending, so the flag changes even when the tool refuses. The Mode overloads
  // below never touch FEventMode.
  FEventMode = Enabled;
  return Command(EventModeCommand, 1, {Flag(Enabled)});
}

ToolResult TKelvraHidTool::EventMode(bool Enabled, std::uint16_t WaitTime) {
  FEventMode = Enabled;
  return Command(EventModeCommand, 3, {Flag(Enabled), High(WaitTime), Low(WaitTime)});
}

ToolResult TKelvraHidTool::EventMode(std::uint8_t Mode, std::uint16_t Value1, std::uint16_t Value2,
                                     std::uint16_t Value3) {
  return Command(
      EventModeCommand, 7,
      {Mode, High(Value1), Low(Value1), High(Value2), Low(Value2), High(Value3), Low(Value3)});
}

ToolResult TKelvraHidTool::EventMode(std::uint8_t Mode, std::uint16_t Value1, std::uint16_t Value2,
                                     std::uint16_t Value3, std::uint8_t Last) {
  return Command(EventModeCommand, 8,
                 {Mode, High(Value1), Low(Value1), High(Value2), Low(Value2), High(Value3),
                  Low(Value3), Last});
}

ToolResult TKelvraHidTool::InStreamingWrite(std::uint8_t DataLeng, std::uint8_t ChanNum,
                                            std::uint8_t ChanIndex, std::uint8_t Address,
                                            const TKvrByteArray& Data) {
  // The length byte counts the three channel and address bytes in front of the data.
  return Command(InStreamingWriteCommand, static_cast<std::uint8_t>(DataLeng + 3),
                 {ChanNum, ChanIndex, Address}, std::span(Data.data(), DataLeng));
}

ToolResult TKelvraHidTool::WOTF(std::uint8_t DataLength, std::uint32_t Address,
                                const TKvrByteArray& Data) {
  // The length byte stays 0; the byte count leads the parameters.
  return Command(WOTFCommand, 0,
                 {DataLength, ByteOf(Address, 2), ByteOf(Address, 1), ByteOf(Address, 0)},
                 std::span(Data.data(), DataLength));
}

ToolResult TKelvraHidTool::ROTF(std::uint8_t DataLength, std::uint32_t Address,
                                TKvrByteArray& Data) {
  const ToolResult result = Command(
      ROTFCommand, 0, {DataLength, ByteOf(Address, 2), ByteOf(Address, 1), ByteOf(Address, 0)});
  // Data is filled only on success, with DataLength reply bytes.
  if (result.Ok()) CopyReplyData(std::span(Data.data(), DataLength));
  return result;
}

}  // namespace otpix::toollink
