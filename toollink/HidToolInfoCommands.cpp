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
constexpr std::uint8_t RFTimeoutReason = 0xFD;

}  // namespace

std::uint32_t TKelvraHidTool::TakeVersionReply() {
  FLastDevID = ReportToolId(Receive[1]);
  return static_cast<std::uint32_t>(Receive[4]) << 24 |
         static_cast<std::uint32_t>(Receive[5]) << 16 |
         static_cast<std::uint32_t>(Receive[6]) << 8 | Receive[7];
}

std::uint16_t TKelvraHidTool::GetCTFWVersion(std::uint32_t& CTFWVersion) {
  CTFWVersion = 0;
  const std::uint16_t result = Command(VersionCommand, 0);
  if (result == ResultOK) CTFWVersion = TakeVersionReply();
  return result;
}

std::uint16_t TKelvraHidTool::GetCTFWVersion(std::uint32_t& CTFWVersion, std::uint8_t& Build) {
  const std::uint16_t result = GetCTFWVersion(CTFWVersion);
  if (result == ResultOK) Build = Receive[8];
  return result;
}

std::uint16_t TKelvraHidTool::GetCTFWVersion(std::uint32_t& CTFWVersion, std::uint8_t& Build,
                                             std::uint8_t& Release) {
  const std::uint16_t result = GetCTFWVersion(CTFWVersion, Build);
  if (result == ResultOK) Release = Receive[9];
  return result;
}

std::uint16_t TKelvraHidTool::AddOnCheck(std::uint8_t& AddOnBoard) {
  AddOnBoard = 0;
  const std::uint16_t result = Command(AddOnCheckCommand, 0);
  if (result == ResultOK) AddOnBoard = Receive[4];
  return result;
}

std::uint16_t TKelvraHidTool::SetLED(TLedColor LedColor) {
  return Command(SetLEDCommand, 1, {WireCode(LedColor)});
}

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

std::uint16_t TKelvraHidTool::UT520HwCheck() {
  return Command(HwCheckCommand, 0);
}

std::uint16_t TKelvraHidTool::SoftReset() {
  return Command(SoftResetCommand, 0);
}

std::uint16_t TKelvraHidTool::EnterDFU() {
  return Command(EnterDFUCommand, 0);
}

std::uint16_t TKelvraHidTool::SetHaltCharge(bool Enabled) {
  return Command(HaltChargeCommand, 1, {Flag(Enabled)});
}

std::uint16_t TKelvraHidTool::DetectRFModule(bool& Detected) {
  const std::uint16_t result = Command(DetectRFCommand, 0);
  Detected = result == ResultOK ? Receive[4] == 1 : Low(result) == RFTimeoutReason;
  return result;
}

std::uint16_t TKelvraHidTool::SelectDUT(std::uint8_t DUTNumber) {
  return Command(SelectDUTCommand, 1, {DUTNumber});
}

std::uint16_t TKelvraHidTool::SetRelaySelection(std::uint8_t RelayMSB, std::uint8_t RelayLSB) {
  return Command(SetRelaySelectionCommand, 2, {RelayMSB, RelayLSB});
}

std::uint16_t TKelvraHidTool::SetSelectedRelays(std::uint8_t RelayBank, std::uint8_t RelayMSB,
                                                std::uint8_t RelayLSB) {
  return Command(SetSelectedRelaysCommand, 3, {RelayBank, RelayMSB, RelayLSB});
}

std::uint16_t TKelvraHidTool::GetSelectedRelays(std::uint8_t RelayBank, std::uint8_t& RelayMSB,
                                                std::uint8_t& RelayLSB) {
  RelayMSB = 0;
  RelayLSB = 0;
  const std::uint16_t result = Command(GetSelectedRelaysCommand, 1, {RelayBank});
  if (result == ResultOK) {
    RelayMSB = Receive[4];
    RelayLSB = Receive[5];
  }
  return result;
}

std::uint16_t TKelvraHidTool::WriteLongBuffer(std::uint8_t AddrSize, std::uint16_t Address,
                                              std::uint16_t WriteSize,
                                              const TKvrByteArray& BytesToWrite) {
  if (WriteSize < 1 || WriteSize > MaxLongBufferBytes) return InvalidParameterCode;
  for (unsigned start = 0, block = 0; start < WriteSize; start += ChunkBytes, ++block) {
    const unsigned count = std::min(ChunkBytes, WriteSize - start);
    const std::uint16_t result = Command(LongBufferBlockCommand, static_cast<std::uint8_t>(block),
                                         {}, std::span(BytesToWrite.data() + start, count));
    if (result != ResultOK) return result;
  }
  return Command(LongBufferCommitCommand, 5,
                 {AddrSize, High(Address), Low(Address), High(WriteSize), Low(WriteSize)});
}

std::uint16_t TKelvraHidTool::ReadLongBuffer(std::uint8_t Address, std::uint16_t ReadLength) {
  return Command(ReadLongBufferCommand, 6, {2, 1, 0, Address, High(ReadLength), Low(ReadLength)});
}

std::uint16_t TKelvraHidTool::ReadLongBuffer(std::uint16_t Address, std::uint16_t ReadLength) {
  return Command(ReadLongBufferCommand, 6,
                 {2, 2, High(Address), Low(Address), High(ReadLength), Low(ReadLength)});
}

}  // namespace otpix::toollink
