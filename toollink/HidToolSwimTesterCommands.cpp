// SWIM programming of second-source chips and the production tester's commands.
#include "toollink/KelvraHidTool.h"
#include "toollink/WireBytes.h"

namespace otpix::toollink {
namespace {

// Tester commands share codes 0x01, 0x02, 0x03, 0x09 and 0x30 with configuration-tool commands;
// the device on the other end tells them apart.
constexpr std::uint8_t LogicTypeCommand = 0x01;
constexpr std::uint8_t GetStartCommand = 0x02;
constexpr std::uint8_t SendBinsCommand = 0x03;
constexpr std::uint8_t TesterVersionCommand = 0x09;
constexpr std::uint8_t TesterStampCommand = 0x2E;
constexpr std::uint8_t InitTesterCommand = 0x2F;
constexpr std::uint8_t PassReplyCommand = 0x30;
// This command and SwimExitCommand share the reply layout that ChecksumCommand reads.
constexpr std::uint8_t GetChecksumsCommand = 0x40;
constexpr std::uint8_t LoadBufferCommand = 0x41;
constexpr std::uint8_t SwimProgramCommand = 0x42;
constexpr std::uint8_t SwimEnterTMCommand = 0x43;
constexpr std::uint8_t SwimEntryCommand = 0x50;
constexpr std::uint8_t SwimExitCommand = 0x51;
constexpr std::uint8_t ConnectDeviceCommand = 0x53;
constexpr std::uint8_t SwimCRCCommand = 0x54;
constexpr std::uint8_t SetDataTimeCommand = 0xCF;

}  // namespace

ToolResult TKelvraHidTool::SwimEntry() {
  return Command(SwimEntryCommand, 0);
}

ToolResult TKelvraHidTool::SwimEnterTM() {
  return Command(SwimEnterTMCommand, 0);
}

ToolResult TKelvraHidTool::ConnectDevice(std::uint8_t& Device) {
  const ToolResult result = Command(ConnectDeviceCommand, 0);
  // Reads 0 when the command fails.
  Device = result.Ok() ? Receive[4] : 0;
  return result;
}

ToolResult TKelvraHidTool::LoadBuffer(std::uint16_t Address, std::uint8_t DataLength,
                                      const TKvrByteArray& Data) {
  // The length byte counts the two address bytes, sent high first, plus the data.
  return Command(LoadBufferCommand, static_cast<std::uint8_t>(DataLength + 2),
                 {High(Address), Low(Address)}, std::span(Data.data(), DataLength));
}

ToolResult TKelvraHidTool::SwimProgram(std::uint16_t Address) {
  return Command(SwimProgramCommand, 2, {High(Address), Low(Address)});
}

// Reads the program checksum from bytes 4 and 5 and the EEPROM checksum from bytes 6 and 7, each
// joined by Word. Both outputs keep their old values on failure.
ToolResult TKelvraHidTool::ChecksumCommand(std::uint8_t code, std::uint16_t& ProgramChecksum,
                                           std::uint16_t& EepromChecksum) {
  const ToolResult result = Command(code, 0);
  if (result.Ok()) {
    ProgramChecksum = Word(Receive[4], Receive[5]);
    EepromChecksum = Word(Receive[6], Receive[7]);
  }
  return result;
}

ToolResult TKelvraHidTool::GetChecksums(std::uint16_t& ProgramChecksum,
                                        std::uint16_t& EepromChecksum) {
  return ChecksumCommand(GetChecksumsCommand, ProgramChecksum, EepromChecksum);
}

ToolResult TKelvraHidTool::SwimExit(std::uint16_t& ProgramChecksum, std::uint16_t& EepromChecksum) {
  return ChecksumCommand(SwimExitCommand, ProgramChecksum, EepromChecksum);
}

ToolResult TKelvraHidTool::Swim_GetCRC(std::uint16_t& CRC) {
  const ToolResult result = Command(SwimCRCCommand, 0);
  // CRC keeps its old value when the command fails.
  if (result.Ok()) CRC = Word(Receive[4], Receive[5]);
  return result;
}

ToolResult TKelvraHidTool::LogicType(TLogicType NewType) {
  return Command(LogicTypeCommand, 1, {WireCode(NewType)});
}

ToolResult TKelvraHidTool::GetStart(bool& Start) {
  const ToolResult result = Command(GetStartCommand, 0);
  // False on failure and for any byte other than 1.
  Start = result.Ok() && Receive[4] == 1;
  return result;
}

ToolResult TKelvraHidTool::SendBins(std::uint8_t Bin1, std::uint8_t Bin2, std::uint8_t Bin3,
                                    std::uint8_t Bin4) {
  return Command(SendBinsCommand, 4, {Bin1, Bin2, Bin3, Bin4});
}

// Reuses TakeVersionReply, so FLastDevID is refreshed too, then reads bytes 8 to 13 of the same
// reply. Only CTFWVersion is zeroed on failure; the other outputs keep their values.
ToolResult TKelvraHidTool::GetTesterFWVersion(std::uint32_t& CTFWVersion, std::uint8_t& Build,
                                              std::uint8_t& AlphaBeta, std::uint16_t& ProductNumber,
                                              std::uint16_t& TesterNumber) {
  CTFWVersion = 0;
  const ToolResult result = Command(TesterVersionCommand, 0);
  if (result.Ok()) {
    CTFWVersion = TakeVersionReply();
    Build = Receive[8];
    AlphaBeta = Receive[9];
    ProductNumber = Word(Receive[10], Receive[11]);
    TesterNumber = Word(Receive[12], Receive[13]);
  }
  return result;
}

// Sends the same version command but reads only byte 14, without touching FLastDevID. Init is
// unchanged on failure.
ToolResult TKelvraHidTool::IsTesterInit(bool& Init) {
  const ToolResult result = Command(TesterVersionCommand, 0);
  if (result.Ok()) Init = Receive[14] != 0;
  return result;
}

ToolResult TKelvraHidTool::InitTester(std::uint32_t Version, std::uint8_t Build,
                                      std::uint8_t AlphaBeta, std::uint16_t ProductNumber) {
  // Version goes out as four bytes, most significant first. DeInitTester sends the same code with
  // a zero length and no parameters.
  return Command(InitTesterCommand, 8,
                 {ByteOf(Version, 3), ByteOf(Version, 2), ByteOf(Version, 1), ByteOf(Version, 0),
                  Build, AlphaBeta, High(ProductNumber), Low(ProductNumber)});
}

ToolResult TKelvraHidTool::DeInitTester() {
  return Command(InitTesterCommand, 0);
}

ToolResult TKelvraHidTool::TesterStamp(std::uint16_t Year, std::uint8_t Month, std::uint8_t Day,
                                       std::uint8_t Hour, std::uint8_t Minute,
                                       std::uint8_t Second) {
  // The year goes high byte first, followed by one byte each for month, day, hour, minute and
  // second.
  return Command(TesterStampCommand, 7, {High(Year), Low(Year), Month, Day, Hour, Minute, Second});
}

ToolResult TKelvraHidTool::PassReply(bool Retest) {
  return Command(PassReplyCommand, 1, {Flag(Retest)});
}

ToolResult TKelvraHidTool::SetDataTime(std::uint16_t Year, std::uint8_t Month, std::uint8_t Day,
                                       std::uint8_t Hour, std::uint8_t Min, std::uint8_t Sec) {
  // The tool expects this fixed tail after the date and time.
  return Command(SetDataTimeCommand, 13,
                 {High(Year), Low(Year), Month, Day, Hour, Min, Sec, 1, 8, 1, 10, 0, 4, 0});
}

}  // namespace otpix::toollink
