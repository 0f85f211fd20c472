// Comms set-up of the chip interface, test-mode entry and chip I/O.
#include <algorithm>
#include <vector>

#include "toollink/KelvraHidTool.h"
#include "toollink/WireBytes.h"

namespace otpix::toollink {
namespace {

// These are the command codes passed to Command. Each method below sends one of them, and
// CommsWriteChunked may also send StopBitCommand around its writes.
constexpr std::uint8_t EnterTMCommand = 0x04;
constexpr std::uint8_t SetupCommsCommand = 0x05;
constexpr std::uint8_t CommsReadCommand = 0x0A;
constexpr std::uint8_t CommsWriteCommand = 0x0B;
constexpr std::uint8_t FuseBurnCommand = 0x0E;
constexpr std::uint8_t ConfigI2CCommand = 0x0F;
constexpr std::uint8_t IOReadCommand = 0x10;
constexpr std::uint8_t IOWriteCommand = 0x11;
constexpr std::uint8_t I2CReadCommandCode = 0x12;
constexpr std::uint8_t StopBitCommand = 0x13;
constexpr std::uint8_t Config1WireBusCommand = 0x1F;
constexpr std::uint8_t WaitForRdyCommand = 0x30;

// Sent where a TCommsSpeed code would go, marking that three frequency bytes follow in the
// request.
constexpr std::uint8_t CustomI2CSpeed = 4;

}  // namespace

// Reply data begins at offset 4 of Receive, the same byte IORead takes its state from.
// target.size() bytes are copied, so callers size target to what the request asked for.
void TKelvraHidTool::CopyReplyData(std::span<std::uint8_t> target) const {
  std::copy_n(Receive.begin() + 4, target.size(), target.begin());
}

ToolResult TKelvraHidTool::SetupComms(TCommsType CommsType, TCommsSpeed CommsSpeed) {
  return Command(SetupCommsCommand, 2, {WireCode(CommsType), WireCode(CommsSpeed)});
}

// Speed is multiplied by 1000 and sent as three big-endian bytes: 400 becomes 400000 = 0x061A80,
// sent as 06 1A 80. Only the low 24 bits go out, so Speed must stay at 16777 or below.
ToolResult TKelvraHidTool::Comms_I2C_Custom_Speed(std::uint16_t Speed) {
  const std::uint32_t hertz = Speed * 1000u;
  return Command(
      SetupCommsCommand, 5,
      {WireCode(TCommsType::ctI2C), CustomI2CSpeed, static_cast<std::uint8_t>(hertz >> 16),
       static_cast<std::uint8_t>(hertz >> 8), static_cast<std::uint8_t>(hertz)});
}

ToolResult TKelvraHidTool::ConfigI2C(TI2CType I2CType, TPullUpResistors PullUpResistors,
                                     std::uint8_t I2CDeviceAddress, TReadyPin ReadyPin,
                                     TI2CStopCommand I2CStopCommand, TI2CPolling I2CPolling) {
  return Command(ConfigI2CCommand, 6,
                 {WireCode(I2CType), WireCode(PullUpResistors), I2CDeviceAddress,
                  WireCode(ReadyPin), WireCode(I2CStopCommand), WireCode(I2CPolling)});
}

// Same as the six-byte form, with the address size appended as a seventh byte under length 7.
ToolResult TKelvraHidTool::ConfigI2C(TI2CType I2CType, TPullUpResistors PullUpResistors,
                                     std::uint8_t I2CDeviceAddress, TReadyPin ReadyPin,
                                     TI2CStopCommand I2CStopCommand, TI2CPolling I2CPolling,
                                     TI2CAddressSize I2CAddressSize) {
  return Command(
      ConfigI2CCommand, 7,
      {WireCode(I2CType), WireCode(PullUpResistors), I2CDeviceAddress, WireCode(ReadyPin),
       WireCode(I2CStopCommand), WireCode(I2CPolling), WireCode(I2CAddressSize)});
}

// Parameters go out in declaration order, with PollTime split high byte first.
ToolResult TKelvraHidTool::Config1WireBus(std::uint8_t SyncTime, std::uint8_t PullUps,
                                          std::uint8_t DevAddr, std::uint8_t BaseTime,
                                          std::uint8_t DeadTime, std::uint8_t FETs,
                                          std::uint8_t EventModeType, std::uint16_t PollTime,
                                          std::uint8_t ResetCount, std::uint8_t StartAddr,
                                          std::uint8_t EndAddr, std::uint8_t WakeupPulse) {
  // Only 0 and 1 map to a pull-up wire code; any larger value is sent as 0.
  const std::uint8_t pullUpCode =
      PullUps <= 1 ? WireCode(static_cast<TPullUpResistors>(PullUps)) : 0;
  // The tool takes 13 bytes under a length byte of 12.
  return Command(Config1WireBusCommand, 12,
                 {SyncTime, pullUpCode, DevAddr, BaseTime, DeadTime, FETs, EventModeType,
                  High(PollTime), Low(PollTime), ResetCount, StartAddr, EndAddr, WakeupPulse});
}

ToolResult TKelvraHidTool::WaitForRdy(bool Enabled) {
  return Command(WaitForRdyCommand, 1, {Flag(Enabled)});
}

ToolResult TKelvraHidTool::StopBitControl(TStopBitControl Control) {
  return Command(StopBitCommand, 1, {WireCode(Control)});
}

// Both EnterTM forms use the same command code and differ only in the length byte: 8 here, 2 in
// the address-and-data form.
ToolResult TKelvraHidTool::EnterTM(std::uint8_t StartupPulseTimeMSB,
                                   std::uint8_t StartupPulseTimeLSB, std::uint8_t PulseWidthMSB,
                                   std::uint8_t PulseWidthLSB, std::uint8_t StartState,
                                   std::uint8_t PulseCount, std::uint8_t MCLR_LowTime,
                                   std::uint8_t RDY_WaitTime) {
  return Command(EnterTMCommand, 8,
                 {StartupPulseTimeMSB, StartupPulseTimeLSB, PulseWidthMSB, PulseWidthLSB,
                  StartState, PulseCount, MCLR_LowTime, RDY_WaitTime});
}

ToolResult TKelvraHidTool::EnterTM(std::uint8_t Address, std::uint8_t Data) {
  return Command(EnterTMCommand, 2, {Address, Data});
}

// ReturnData is cleared before the request. On success its first Size bytes take the reply data;
// on failure it stays as cleared.
ToolResult TKelvraHidTool::CommsRead(std::uint8_t Size, TKvrByteArray& ReturnData) {
  ClearReportData(ReturnData);
  const ToolResult result = Command(CommsReadCommand, 1, {Size});
  if (result.Ok()) CopyReplyData(std::span(ReturnData.data(), Size));
  return result;
}

// The 8-bit and 16-bit size forms share one chunked path.
ToolResult TKelvraHidTool::CommsWrite(std::uint8_t Size, TKvrByteArray& Data) {
  return CommsWriteChunked(Size, Data);
}

ToolResult TKelvraHidTool::CommsWrite(std::uint16_t Size, TKvrByteArray& Data) {
  return CommsWriteChunked(Size, Data);
}

// The tool echoes, in each reply, as many bytes as the request carried; the echoes replace Data
// only once every chunk has gone through. Between chunks the stop condition is held off so the
// chip sees one transfer.
ToolResult TKelvraHidTool::CommsWriteChunked(unsigned Size, TKvrByteArray& Data) {
  // A size larger than Data is refused before anything is sent, so the copies below never run past
  // Data.
  if (Size > Data.size()) return InvalidParameterCode;
  // Echoes collect here, so a failing chunk leaves Data as it was.
  std::vector<std::uint8_t> returned(Size);
  unsigned remaining = Size;
  unsigned position = 0;
  bool stopHeldOff = false;
  // Take ChunkBytes as C and Size as 2C+5. The first pass sends sbOff and C bytes, the second
  // sends C more, and the third sends sbRestore and the last 5 bytes, then leaves. A Size up to C
  // goes out as one write with no stop-bit commands.
  for (;;) {
    unsigned chunk = remaining;
    if (remaining > ChunkBytes) {
      if (!stopHeldOff) {
        static_cast<void>(StopBitControl(TStopBitControl::sbOff));  // a refusal shows in the write
        stopHeldOff = true;
      }
      chunk = ChunkBytes;
    } else if (stopHeldOff) {
      static_cast<void>(StopBitControl(TStopBitControl::sbRestore));  // as above
      stopHeldOff = false;
    }
    const ToolResult result = Command(CommsWriteCommand, static_cast<std::uint8_t>(chunk), {},
                                      std::span(Data.data() + position, chunk));
    // An error ends the write at once and returns that result, with Data untouched.
    if (!result.Ok()) return result;
    CopyReplyData(std::span(returned.data() + position, chunk));
    position += chunk;
    // Checked before subtracting, so the unsigned remaining never wraps below zero.
    if (remaining <= ChunkBytes) break;
    remaining -= ChunkBytes;
  }
  // The Size echoed bytes replace the front of Data; bytes past Size keep their values.
  std::copy(returned.begin(), returned.end(), Data.begin());
  return ResultOK;
}

// The parameters are the register address followed by the read size. On success, SizeToRead reply
// bytes land at the front of the cleared ReturnData.
ToolResult TKelvraHidTool::I2CReadCommand(std::uint8_t lengthByte,
                                          std::span<const std::uint8_t> address,
                                          std::uint8_t SizeToRead, TKvrByteArray& ReturnData) {
  ClearReportData(ReturnData);
  std::vector<std::uint8_t> parameters(address.begin(), address.end());
  // The length byte counts the register-address bytes; the byte after them is the read size.
  parameters.push_back(SizeToRead);
  const ToolResult result = Command(I2CReadCommandCode, lengthByte, {}, parameters);
  if (result.Ok()) CopyReplyData(std::span(ReturnData.data(), SizeToRead));
  return result;
}

ToolResult TKelvraHidTool::I2CRead(std::uint8_t Address, std::uint8_t SizeToRead,
                                   TKvrByteArray& ReturnData) {
  const std::uint8_t address[] = {Address};
  return I2CReadCommand(1, address, SizeToRead, ReturnData);
}

// The 16-bit address goes high byte first: 0x1234 is sent as 12 34 under length 2.
ToolResult TKelvraHidTool::I2CRead(std::uint16_t Address, std::uint8_t SizeToRead,
                                   TKvrByteArray& ReturnData) {
  const std::uint8_t address[] = {High(Address), Low(Address)};
  return I2CReadCommand(2, address, SizeToRead, ReturnData);
}

// AddressSize both sets the length byte and says how many leading bytes of Address are sent.
ToolResult TKelvraHidTool::I2CRead(std::uint8_t AddressSize, const TKvrByteArray& Address,
                                   std::uint8_t SizeToRead, TKvrByteArray& ReturnData) {
  return I2CReadCommand(AddressSize, std::span(Address.data(), AddressSize), SizeToRead,
                        ReturnData);
}

ToolResult TKelvraHidTool::FuseBurnConnect(std::uint8_t BurnVoltage, std::uint8_t BurnTime,
                                           std::uint8_t BurnPin, std::uint8_t VDDState) {
  return Command(FuseBurnCommand, 4, {BurnVoltage, BurnTime, BurnPin, VDDState});
}

// State changes only when the reply byte is 1 or 2. Any other value, or a failed command, leaves
// the caller's State as it was, and the result is still returned.
ToolResult TKelvraHidTool::IORead(std::uint8_t IONumber, std::uint8_t& State) {
  const ToolResult result = Command(IOReadCommand, 1, {IONumber});
  if (result.Ok() && (Receive[4] == 1 || Receive[4] == 2)) State = Receive[4];
  return result;
}

ToolResult TKelvraHidTool::IOWrite(std::uint8_t IONumber, std::uint8_t State) {
  return Command(IOWriteCommand, 2, {IONumber, State});
}

}  // namespace otpix::toollink
