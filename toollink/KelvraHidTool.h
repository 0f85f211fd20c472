#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "toollink/HidController.h"
#include "toollink/KelvraDevList.h"
#include "toollink/KvrByteArray.h"
#include "toollink/ReportTrace.h"
#include "toollink/ToolEnums.h"
#include "toollink/ToolEvents.h"
#include "toollink/ToolResults.h"

namespace otpix::toollink {

// The tool command component: one operation per tool command, each a request/reply exchange
// through SendReceive with the current tool of the bound tool list. Every operation returns a
// result code (0 success, 1 to 3 transport failures, else the tool's error code) and never throws.
//
// Operations that exist in an 8-bit and a 16-bit form (CommsWrite, I2CRead, ReadLongBuffer) are
// chosen by the argument's type; a plain integer literal is ambiguous on purpose, so the caller
// states which form goes on the wire.
class TKelvraHidTool {
 public:
  // The clock measures the exchange deadline and the pauses of ShowSelectedDevice; it must
  // outlive the component, as must the bound tool list.
  explicit TKelvraHidTool(base::Clock& clock);
  ~TKelvraHidTool();
  TKelvraHidTool(const TKelvraHidTool&) = delete;
  TKelvraHidTool& operator=(const TKelvraHidTool&) = delete;

  [[nodiscard]] static const char* Version() { return "2.1.2.265"; }

  // ---- Tool list binding and selection ----
  // Binding forwards the list's streaming events to this component's events of the same names.
  void SetKelvraDevList(TKelvraDevList* list);
  [[nodiscard]] TKelvraDevList* KelvraDevList() const { return FDevList; }
  [[nodiscard]] bool AssignDevListEvent();

  [[nodiscard]] bool SetCurrentDevice(int DeviceIndex);
  [[nodiscard]] bool SetCurrentSerial(const std::string& SerialNumber);
  [[nodiscard]] bool ReselectDevice();
  [[nodiscard]] HidDevicePtr CurrentDevice() const;
  [[nodiscard]] std::uint16_t VendorID() const;
  [[nodiscard]] std::uint16_t ProductID() const;
  [[nodiscard]] std::string SerialNumber() const;
  [[nodiscard]] bool Connected() const;
  [[nodiscard]] bool IsStreaming() const;
  [[nodiscard]] std::string SelectedSerialNumber() const { return SerialNumber(); }
  // Pins the tool the transport talks to by its serial number.
  void SetSelectedSerialNumber(const std::string& value) { FSelectedSerial = value; }
  [[nodiscard]] bool RawStream() const;
  void SetRawStream(bool value);
  [[nodiscard]] int CurrentDeviceIndex() const { return FCurrentDeviceIndex; }
  void SetCurrentDeviceIndex(int value) { FCurrentDeviceIndex = value; }
  [[nodiscard]] bool DeviceSelected() const { return FDeviceSelected; }

  // ---- Component state ----
  [[nodiscard]] int LastDevID() const { return FLastDevID; }
  [[nodiscard]] bool IsPowerOn() const { return FIsPowerOn; }
  [[nodiscard]] bool EventModeEnabled() const { return FEventMode; }
  [[nodiscard]] bool MatchMsgIDs() const { return FMatchMsgIDs; }
  void SetMatchMsgIDs(bool value) { FMatchMsgIDs = value; }
  [[nodiscard]] int ReadThreadTimeout() const { return FReadThreadTimeout; }
  void SetReadThreadTimeout(int value) { FReadThreadTimeout = value; }
  // The whole exchange ends with 3 when no reply has matched by this time (default 2000 ms).
  [[nodiscard]] std::chrono::milliseconds ExchangeTimeout() const { return FExchangeTimeout; }
  void SetExchangeTimeout(std::chrono::milliseconds value) { FExchangeTimeout = value; }
  // One optional sink for every report written and read by the transport.
  void SetReportTracer(ReportTracer tracer) { FTracer = std::move(tracer); }

  TSendCommandsEvent OnSendCommands;
  TStreamingEvent OnStreaming;
  TStreamingErrorEvent OnStreamingError;
  TStreamingDataMissedEvent OnStreamingDataMissed;

  // ---- Transport ----
  // Sends request (bytes 2 on filled by the caller; request itself is not changed) to the current
  // tool and leaves the answer in reply.
  ToolResult SendReceive(const TKvrByteArray& request, TKvrByteArray& reply);
  // The same exchange; ReadThreadTimeout holds Timeout for its duration.
  ToolResult SendReceive(const TKvrByteArray& request, TKvrByteArray& reply, int Timeout);

  // ---- Tool set-up and power ----
  ToolResult SetICType(TICType ICType);
  ToolResult SetICType(std::uint16_t ICType);
  ToolResult SetDUTVoltage(TDUTVoltage DUTVoltage);
  // Adjustable supply in volts, below 6.6 V.
  ToolResult SetDUTVoltage(double DUTVoltage);
  // As above; SelectedVoltage gets the voltage the tool's step gives (0 on failure). A voltage
  // whose step lies outside 0..255 fails with InvalidParameterCode before anything is sent.
  ToolResult SetDUTVoltage(double DUTVoltage, double& SelectedVoltage);
  ToolResult SetPSUVoltage(double DUTVoltage);
  ToolResult SetLSVoltage(TVoltageFollow VoltageFollow);
  ToolResult PowerOnDUT();
  ToolResult PowerOffDUT();
  ToolResult PowerOnPSU();
  ToolResult PowerOffPSU();
  ToolResult SetCTID(std::uint8_t CTID);

  // ---- Comms set-up of the chip interface ----
  ToolResult SetupComms(TCommsType CommsType, TCommsSpeed CommsSpeed);
  ToolResult Comms_I2C_Custom_Speed(std::uint16_t Speed);
  ToolResult ConfigI2C(TI2CType I2CType, TPullUpResistors PullUpResistors,
                       std::uint8_t I2CDeviceAddress, TReadyPin ReadyPin,
                       TI2CStopCommand I2CStopCommand, TI2CPolling I2CPolling);
  ToolResult ConfigI2C(TI2CType I2CType, TPullUpResistors PullUpResistors,
                       std::uint8_t I2CDeviceAddress, TReadyPin ReadyPin,
                       TI2CStopCommand I2CStopCommand, TI2CPolling I2CPolling,
                       TI2CAddressSize I2CAddressSize);
  ToolResult Config1WireBus(std::uint8_t SyncTime, std::uint8_t PullUps, std::uint8_t DevAddr,
                            std::uint8_t BaseTime, std::uint8_t DeadTime, std::uint8_t FETs,
                            std::uint8_t EventModeType, std::uint16_t PollTime,
                            std::uint8_t ResetCount, std::uint8_t StartAddr, std::uint8_t EndAddr,
                            std::uint8_t WakeupPulse);
  ToolResult WaitForRdy(bool Enabled);
  ToolResult StopBitControl(TStopBitControl Control);

  // ---- Test mode and chip I/O ----
  ToolResult EnterTM(std::uint8_t StartupPulseTimeMSB, std::uint8_t StartupPulseTimeLSB,
                     std::uint8_t PulseWidthMSB, std::uint8_t PulseWidthLSB,
                     std::uint8_t StartState, std::uint8_t PulseCount, std::uint8_t MCLR_LowTime,
                     std::uint8_t RDY_WaitTime);
  ToolResult EnterTM(std::uint8_t Address, std::uint8_t Data);
  ToolResult CommsRead(std::uint8_t Size, TKvrByteArray& ReturnData);
  // Full-duplex write: on success Data[0..Size-1] holds the bytes the tool returned. Writes
  // longer than 32 bytes go in 32-byte chunks with the stop condition held off in between.
  ToolResult CommsWrite(std::uint8_t Size, TKvrByteArray& Data);
  ToolResult CommsWrite(std::uint16_t Size, TKvrByteArray& Data);
  ToolResult I2CRead(std::uint8_t Address, std::uint8_t SizeToRead, TKvrByteArray& ReturnData);
  ToolResult I2CRead(std::uint16_t Address, std::uint8_t SizeToRead, TKvrByteArray& ReturnData);
  ToolResult I2CRead(std::uint8_t AddressSize, const TKvrByteArray& Address,
                     std::uint8_t SizeToRead, TKvrByteArray& ReturnData);
  ToolResult FuseBurnConnect(std::uint8_t BurnVoltage, std::uint8_t BurnTime, std::uint8_t BurnPin,
                             std::uint8_t VDDState);
  // State is changed only when the tool answers 1 or 2.
  ToolResult IORead(std::uint8_t IONumber, std::uint8_t& State);
  ToolResult IOWrite(std::uint8_t IONumber, std::uint8_t State);

  // ---- Tool information and indicators ----
  ToolResult GetCTFWVersion(std::uint32_t& CTFWVersion);
  ToolResult GetCTFWVersion(std::uint32_t& CTFWVersion, std::uint8_t& Build);
  ToolResult GetCTFWVersion(std::uint32_t& CTFWVersion, std::uint8_t& Build, std::uint8_t& Release);
  ToolResult AddOnCheck(std::uint8_t& AddOnBoard);
  ToolResult SetLED(TLedColor LedColor);
  // Blinks the light red/green three times so the user can see which tool is current.
  void ShowSelectedDevice();
  ToolResult UT520HwCheck();
  ToolResult SoftReset();
  ToolResult EnterDFU();
  ToolResult SetHaltCharge(bool Enabled);
  ToolResult DetectRFModule(bool& Detected);

  // ---- DUT and relay selection ----
  ToolResult SelectDUT(std::uint8_t DUTNumber);
  ToolResult SetRelaySelection(std::uint8_t RelayMSB, std::uint8_t RelayLSB);
  ToolResult SetSelectedRelays(std::uint8_t RelayBank, std::uint8_t RelayMSB,
                               std::uint8_t RelayLSB);
  ToolResult GetSelectedRelays(std::uint8_t RelayBank, std::uint8_t& RelayMSB,
                               std::uint8_t& RelayLSB);

  // ---- Buffered write to the tool ----
  // WriteSize must lie in 1..8192, else InvalidParameterCode and nothing is sent.
  ToolResult WriteLongBuffer(std::uint8_t AddrSize, std::uint16_t Address, std::uint16_t WriteSize,
                             const TKvrByteArray& BytesToWrite);
  ToolResult ReadLongBuffer(std::uint8_t Address, std::uint16_t ReadLength);
  ToolResult ReadLongBuffer(std::uint16_t Address, std::uint16_t ReadLength);

  // ---- Streaming ----
  ToolResult StartStreaming(std::uint8_t NoBytesToStream, const TKvrByteArray& BytesToStream);
  ToolResult StopStreaming();
  ToolResult SetLongStreamingLength(std::uint16_t Size);
  ToolResult SetLongStreamingLength(std::uint16_t Size, std::uint16_t SetupSize);
  ToolResult StartLongStreaming(const TKvrByteArray& BytesToStream);
  ToolResult EventMode(bool Enabled);
  ToolResult EventMode(bool Enabled, std::uint16_t WaitTime);
  ToolResult EventMode(std::uint8_t Mode, std::uint16_t Value1, std::uint16_t Value2,
                       std::uint16_t Value3);
  ToolResult EventMode(std::uint8_t Mode, std::uint16_t Value1, std::uint16_t Value2,
                       std::uint16_t Value3, std::uint8_t Last);
  ToolResult InStreamingWrite(std::uint8_t DataLeng, std::uint8_t ChanNum, std::uint8_t ChanIndex,
                              std::uint8_t Address, const TKvrByteArray& Data);

  // ---- Tool memory on the fly ----
  ToolResult WOTF(std::uint8_t DataLength, std::uint32_t Address, const TKvrByteArray& Data);
  ToolResult ROTF(std::uint8_t DataLength, std::uint32_t Address, TKvrByteArray& Data);

  // ---- SWIM programming of second-source chips ----
  ToolResult SwimEntry();
  ToolResult SwimEnterTM();
  ToolResult ConnectDevice(std::uint8_t& Device);
  ToolResult LoadBuffer(std::uint16_t Address, std::uint8_t DataLength, const TKvrByteArray& Data);
  ToolResult SwimProgram(std::uint16_t Address);
  ToolResult GetChecksums(std::uint16_t& ProgramChecksum, std::uint16_t& EepromChecksum);
  ToolResult SwimExit(std::uint16_t& ProgramChecksum, std::uint16_t& EepromChecksum);
  ToolResult Swim_GetCRC(std::uint16_t& CRC);

  // ---- Production tester ----
  ToolResult LogicType(TLogicType NewType);
  ToolResult GetStart(bool& Start);
  ToolResult SendBins(std::uint8_t Bin1, std::uint8_t Bin2, std::uint8_t Bin3, std::uint8_t Bin4);
  ToolResult GetTesterFWVersion(std::uint32_t& CTFWVersion, std::uint8_t& Build,
                                std::uint8_t& AlphaBeta, std::uint16_t& ProductNumber,
                                std::uint16_t& TesterNumber);
  ToolResult IsTesterInit(bool& Init);
  ToolResult InitTester(std::uint32_t Version, std::uint8_t Build, std::uint8_t AlphaBeta,
                        std::uint16_t ProductNumber);
  ToolResult DeInitTester();
  ToolResult TesterStamp(std::uint16_t Year, std::uint8_t Month, std::uint8_t Day,
                         std::uint8_t Hour, std::uint8_t Minute, std::uint8_t Second);
  ToolResult PassReply(bool Retest);
  ToolResult SetDataTime(std::uint16_t Year, std::uint8_t Month, std::uint8_t Day,
                         std::uint8_t Hour, std::uint8_t Min, std::uint8_t Sec);

 private:
  // Clears the report part of Send and Receive, frames command code, length byte and parameters
  // (then data bytes, if any) from byte 4, and exchanges them.
  ToolResult Command(std::uint8_t code, std::uint8_t lengthByte,
                     std::initializer_list<std::uint8_t> parameters = {},
                     std::span<const std::uint8_t> data = {});
  void ClearBuffers();
  ToolResult Exchange(const TKvrByteArray& request, TKvrByteArray& reply);
  ToolResult MatchReply(HidDevice& device, TKvrByteArray& reply, std::uint8_t messageId,
                        std::chrono::steady_clock::time_point deadline);
  [[nodiscard]] HidReadResult ReadReply(HidDevice& device, TKvrByteArray& reply,
                                        std::chrono::steady_clock::time_point deadline);
  [[nodiscard]] const TCTEntry* ResolveCurrentTool();
  [[nodiscard]] const TCTEntry* CurrentEntry() const;
  // Sends byteCount bytes in chunks of at most 32; the length byte is the count still to send
  // or, for long streaming, the chunk index.
  enum class ChunkLength { Remaining, Index };
  ToolResult SendChunks(std::uint8_t code, unsigned byteCount, const TKvrByteArray& bytes,
                        ChunkLength lengthByte, unsigned& lastChunkIndex);
  ToolResult CommsWriteChunked(unsigned Size, TKvrByteArray& Data);
  ToolResult SetAdjustableVoltage(double volts, std::uint8_t supply);
  ToolResult I2CReadCommand(std::uint8_t lengthByte, std::span<const std::uint8_t> address,
                            std::uint8_t SizeToRead, TKvrByteArray& ReturnData);
  ToolResult ChecksumCommand(std::uint8_t code, std::uint16_t& ProgramChecksum,
                             std::uint16_t& EepromChecksum);
  // The version in reply bytes 4-7; also takes the tool ID from reply byte 1.
  [[nodiscard]] std::uint32_t TakeVersionReply();
  // Fills target with the reply data from reply byte 4 on.
  void CopyReplyData(std::span<std::uint8_t> target) const;
  [[nodiscard]] bool CurrentToolStreams();
  // Fills a free streaming slot with the current tool and starts its packet counter.
  void AddCurrentToolToStreaming(bool setSlotToolId);
  void BindDevListEvents();
  void UnbindDevListEvents();

  base::Clock& FClock;
  int FLastDevID = 0;
  bool FMatchMsgIDs = true;
  int FCurrentDeviceIndex = 0;
  TKelvraDevList* FDevList = nullptr;
  HidDevicePtr FSelectedObject;
  bool FDeviceSelected = false;
  std::string FSelectedSerial;
  bool FEventMode = false;
  int FReadThreadTimeout = 1500;
  std::chrono::milliseconds FExchangeTimeout{2000};
  ReportTracer FTracer;
  bool FIsPowerOn = false;
  std::uint8_t FMessageID = 1;
  // The component's single pair of request and reply buffers, used by one operation at a time.
  TKvrByteArray Send{};
  TKvrByteArray Receive{};
  // The request as it goes on the wire (message ID put in), reused by every exchange.
  std::vector<std::uint8_t> FRequestCopy;
};

}  // namespace otpix::toollink
