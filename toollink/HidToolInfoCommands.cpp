// Tool information, indicators, DUT and relay selection, and the buffered write.
#include <algorithm>

#include "toollink/KelvraHidTool.h"
#include "toollink/ReportKinds.h"
#include "toollink/WireBytes.h"

namespace otpix::toollink {
namespace {

constexpr std::uint8_t VersionCommand = 0x09;
constexpr std::uint8_t DetectRFCommand = 0x16;
constexpr std::uint8_t LongBufferBlockCommand = 0x1C;
constexpr std::uint8_t LongBufferCommitCommand = 0x1D;
constexpr std::uint8_t ReadLongBufferCommand = 0x1E;
constexpr std::uint8_t SelectDUTCommand = 0x81;
constexpr std::uint8_t SetRelaySelectionCommand = 0x82;
constexpr std::uint8_t SetSelectedRelaysCommand = 0x83;
constexpr std::uint8_t GetSelectedRelaysCommand = 0x84;
constexpr std::uint8_t SetLEDCommand = 0xC1;
constexpr std::uint8_t HwCheckCommand = 0xC2;
constexpr std::uint8_t AddOnCheckCommand = 0xC3;
constexpr std::uint8_t HaltChargeCommand = 0xD1;
constexpr std::uint8_t SoftResetCommand = 0xFE;
constexpr std::uint8_t EnterDFUCommand = 0xFF;

constexpr unsigned MaxLongBufferBytes = 256 * ChunkBytes;  // the block index is one byte
// DetectRFModule treats a failed command whose reason byte, the low byte of the result code,
// equals this value as a detected module.
constexpr std::uint8_t RFTimeoutReason = 0xFD;

}  // namespace

// Only meaningful right after a successful version command, because it reads Receive in place. It
// also refreshes FLastDevID from byte 1, which the streaming code relies on. The version is
// big-endian in bytes 4 to 7: bytes 01 02 03 04 give 0x01020304.
std::uint32_t TKelvraHidTool::TakeVersionReply() {
  FLastDevID = ReportToolId(Receive[1]);
  return static_cast<std::uint32_t>(Receive[4]) << 24 |
         static_cast<std::uint32_t>(Receive[5]) << 16 |
         static_cast<std::uint32_t>(Receive[6]) << 8 | Receive[7];
}

// CTFWVersion is zeroed first, so a failed call leaves 0. FLastDevID changes only when the tool
// answers.
ToolResult TKelvraHidTool::GetCTFWVersion(std::uint32_t& CTFWVersion) {
  CTFWVersion = 0;
  const ToolResult result = Command(VersionCommand, 0);
  if (result.Ok()) CTFWVersion = TakeVersionReply();
  return result;
}

// Each longer overload calls the shorter one and reads one more byte from the same reply. Build
// and Release are left unchanged on failure, while CTFWVersion is zeroed.
ToolResult TKelvraHidTool::GetCTFWVersion(std::uint32_t& CTFWVersion, std::uint8_t& Build) {
  const ToolResult result = GetCTFWVersion(CTFWVersion);
  if (result.Ok()) Build = Receive[8];
  return result;
}

ToolResult TKelvraHidTool::GetCTFWVersion(std::uint32_t& CTFWVersion, std::uint8_t& Build,
                                          std::uint8_t& Release) {
  const ToolResult result = GetCTFWVersion(CTFWVersion, Build);
  if (result.Ok()) Release = Receive[9];
  return result;
}

ToolResult TKelvraHidTool::AddOnCheck(std::uint8_t& AddOnBoard) {
  // Zeroed before sending, so a failed check reports 0.
  AddOnBoard = 0;
  const ToolResult result = Command(AddOnCheckCommand, 0);
  if (result.Ok()) AddOnBoard = Receive[4];
  return result;
}

ToolResult TKelvraHidTool::SetLED(TLedColor LedColor) {
  return Command(SetLEDCommand, 1, {WireCode(LedColor)});
}

// Six colour changes with a 100 ms pause between each, five pauses in all. The calling thread is
// blocked for about half a second through FClock, and the LED is left green.
void TKelvraHidTool::ShowSelectedDevice() {
  constexpr TLedColor blinks[] = {TLedColor::lcRed,   TLedColor::lcGreen, TLedColor::lcRed,
                                  TLedColor::lcGreen, TLedColor::lcRed,   TLedColor::lcGreen};
  bool first = true;
  for (const TLedColor colour : blinks) {
    if (!first) FClock.SleepFor(std::chrono::milliseconds{100});
    first = false;
    static_cast<void>(SetLED(colour));  // the blinking is only a hint to the user
  }
}

ToolResult TKelvraHidTool::UT520HwCheck() {
  return Command(HwCheckCommand, 0);
}

ToolResult TKelvraHidTool::SoftReset() {
  return Command(SoftResetCommand, 0);
}

ToolResult TKelvraHidTool::EnterDFU() {
  return Command(EnterDFUCommand, 0);
}

ToolResult TKelvraHidTool::SetHaltCharge(bool Enabled) {
  return Command(HaltChargeCommand, 1, {Flag(Enabled)});
}

ToolResult TKelvraHidTool::DetectRFModule(bool& Detected) {
  const ToolResult result = Command(DetectRFCommand, 0);
  // On success the module counts as present only when byte 4 is 1. On failure it still counts as
  // present when the reason byte matches RFTimeoutReason, while the failing result is returned.
  // Callers must read Detected, not just the result.
  Detected = result.Ok() ? Receive[4] == 1 : Low(result.Code()) == RFTimeoutReason;
  return result;
}

ToolResult TKelvraHidTool::SelectDUT(std::uint8_t DUTNumber) {
  return Command(SelectDUTCommand, 1, {DUTNumber});
}

ToolResult TKelvraHidTool::SetRelaySelection(std::uint8_t RelayMSB, std::uint8_t RelayLSB) {
  return Command(SetRelaySelectionCommand, 2, {RelayMSB, RelayLSB});
}

ToolResult TKelvraHidTool::SetSelectedRelays(std::uint8_t RelayBank, std::uint8_t RelayMSB,
                                             std::uint8_t RelayLSB) {
  return Command(SetSelectedRelaysCommand, 3, {RelayBank, RelayMSB, RelayLSB});
}

ToolResult TKelvraHidTool::GetSelectedRelays(std::uint8_t RelayBank, std::uint8_t& RelayMSB,
                                             std::uint8_t& RelayLSB) {
  // Both outputs read 0 when the command fails.
  RelayMSB = 0;
  RelayLSB = 0;
  const ToolResult result = Command(GetSelectedRelaysCommand, 1, {RelayBank});
  if (result.Ok()) {
    RelayMSB = Receive[4];
    RelayLSB = Receive[5];
  }
  return result;
}

// Data goes out in ChunkBytes blocks numbered from 0, then a commit carries the target address and
// total size. For example, WriteSize = 2*ChunkBytes + 10 sends blocks 0, 1 and 2, the last holding
// 10 bytes, and then the commit.
ToolResult TKelvraHidTool::WriteLongBuffer(std::uint8_t AddrSize, std::uint16_t Address,
                                           std::uint16_t WriteSize,
                                           const TKvrByteArray& BytesToWrite) {
  // Zero and anything above 256 blocks are refused before anything is sent.
  if (WriteSize < 1 || WriteSize > MaxLongBufferBytes) return InvalidParameterCode;
  for (unsigned start = 0, block = 0; start < WriteSize; start += ChunkBytes, ++block) {
    const unsigned count = std::min(ChunkBytes, WriteSize - start);
    const ToolResult result = Command(LongBufferBlockCommand, static_cast<std::uint8_t>(block), {},
                                      std::span(BytesToWrite.data() + start, count));
    // A failed block returns at once, so the commit is never sent for a partial transfer.
    if (!result.Ok()) return result;
  }
  // Address and WriteSize go high byte first.
  return Command(LongBufferCommitCommand, 5,
                 {AddrSize, High(Address), Low(Address), High(WriteSize), Low(WriteSize)});
}

// The second parameter byte is 1 here, where a single address byte follows, and 2 in the 16-bit
// overload below. The data read back stays in Receive for the caller.
ToolResult TKelvraHidTool::ReadLongBuffer(std::uint8_t Address, std::uint16_t ReadLength) {
  return Command(ReadLongBufferCommand, 6, {2, 1, 0, Address, High(ReadLength), Low(ReadLength)});
}

ToolResult TKelvraHidTool::ReadLongBuffer(std::uint16_t Address, std::uint16_t ReadLength) {
  return Command(ReadLongBufferCommand, 6,
                 {2, 2, High(Address), Low(Address), High(ReadLength), Low(ReadLength)});
}

}  // namespace otpix::toollink
