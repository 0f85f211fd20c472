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
  [[nodiscard]] std::uint16_t SendReceive(const TKvrByteArray& request, TKvrByteArray& reply);
  // The same exchange; ReadThreadTimeout holds Timeout for its duration.
  [[nodiscard]] std::uint16_t SendReceive(const TKvrByteArray& request, TKvrByteArray& reply,
                                          int Timeout);

  // ---- Tool set-up and power ----
  [[nodiscard]] std::uint16_t SetICType(TICType ICType);
  [[nodiscard]] std::uint16_t SetICType(std::uint16_t ICType);
  [[nodiscard]] std::uint16_t SetDUTVoltage(TDUTVoltage DUTVoltage);
  // Adjustable supply in volts, below 6.6 V.
  [[nodiscard]] std::uint16_t SetDUTVoltage(double DUTVoltage);
  // As above; SelectedVoltage gets the voltage the tool's step gives (0 on failure). A voltage
  // whose step lies outside 0..255 fails with InvalidParameterCode before anything is sent.
  [[nodiscard]] std::uint16_t SetDUTVoltage(double DUTVoltage, double& SelectedVoltage);
  [[nodiscard]] std::uint16_t SetPSUVoltage(double DUTVoltage);
  [[nodiscard]] std::uint16_t SetLSVoltage(TVoltageFollow VoltageFollow);
  [[nodiscard]] std::uint16_t PowerOnDUT();
  [[nodiscard]] std::uint16_t PowerOffDUT();
  [[nodiscard]] std::uint16_t PowerOnPSU();
  [[nodiscard]] std::uint16_t PowerOffPSU();
  [[nodiscard]] std::uint16_t SetCTID(std::uint8_t CTID);

  // ---- Comms set-up of the chip interface ----
  [[nodiscard]] std::uint16_t SetupComms(TCommsType CommsType, TCommsSpeed CommsSpeed);
  [[nodiscard]] std::uint16_t Comms_I2C_Custom_Speed(std::uint16_t Speed);
  [[nodiscard]] std::uint16_t ConfigI2C(TI2CType I2CType, TPullUpResistors PullUpResistors,
                                        std::uint8_t I2CDeviceAddress, TReadyPin ReadyPin,
                                        TI2CStopCommand I2CStopCommand, TI2CPolling I2CPolling);
  [[nodiscard]] std::uint16_t ConfigI2C(TI2CType I2CType, TPullUpResistors PullUpResistors,
                                        std::uint8_t I2CDeviceAddress, TReadyPin ReadyPin,
                                        TI2CStopCommand I2CStopCommand, TI2CPolling I2CPolling,
                                        TI2CAddressSize I2CAddressSize);
  [[nodiscard]] std::uint16_t Config1WireBus(std::uint8_t SyncTime, std::uint8_t PullUps,
                                             std::uint8_t DevAddr, std::uint8_t BaseTime,
                                             std::uint8_t DeadTime, std::uint8_t FETs,
                                             std::uint8_t EventModeType, std::uint16_t PollTime,
                                             std::uint8_t ResetCount, std::uint8_t StartAddr,
                                             std::uint8_t EndAddr, std::uint8_t WakeupPulse);
  [[nodiscard]] std::uint16_t WaitForRdy(bool Enabled);
  [[nodiscard]] std::uint16_t StopBitControl(TStopBitControl Control);

  // ---- Test mode and chip I/O ----
  [[nodiscard]] std::uint16_t EnterTM(std::uint8_t StartupPulseTimeMSB,
                                      std::uint8_t StartupPulseTimeLSB, std::uint8_t PulseWidthMSB,
                                      std::uint8_t PulseWidthLSB, std::uint8_t StartState,
                                      std::uint8_t PulseCount, std::uint8_t MCLR_LowTime,
                                      std::uint8_t RDY_WaitTime);
  [[nodiscard]] std::uint16_t EnterTM(std::uint8_t Address, std::uint8_t Data);
  [[nodiscard]] std::uint16_t CommsRead(std::uint8_t Size, TKvrByteArray& ReturnData);
  // Full-duplex write: on success Data[0..Size-1] holds the bytes the tool returned. Writes
  // longer than 32 bytes go in 32-byte chunks with the stop condition held off in between.
  [[nodiscard]] std::uint16_t CommsWrite(std::uint8_t Size, TKvrByteArray& Data);
  [[nodiscard]] std::uint16_t CommsWrite(std::uint16_t Size, TKvrByteArray& Data);
  [[nodiscard]] std::uint16_t I2CRead(std::uint8_t Address, std::uint8_t SizeToRead,
                                      TKvrByteArray& ReturnData);
  [[nodiscard]] std::uint16_t I2CRead(std::uint16_t Address, std::uint8_t SizeToRead,
                                      TKvrByteArray& ReturnData);
  [[nodiscard]] std::uint16_t I2CRead(std::uint8_t AddressSize, const TKvrByteArray& Address,
                                      std::uint8_t SizeToRead, TKvrByteArray& ReturnData);
  [[nodiscard]] std::uint16_t FuseBurnConnect(std::uint8_t BurnVoltage, std::uint8_t BurnTime,
                                              std::uint8_t BurnPin, std::uint8_t VDDState);
  // State is changed only when the tool answers 1 or 2.
  [[nodiscard]] std::uint16_t IORead(std::uint8_t IONumber, std::uint8_t& State);
  [[nodiscard]] std::uint16_t IOWrite(std::uint8_t IONumber, std::uint8_t State);

  // ---- Tool information and indicators ----
  [[nodiscard]] std::uint16_t GetCTFWVersion(std::uint32_t& CTFWVersion);
  [[nodiscard]] std::uint16_t GetCTFWVersion(std::uint32_t& CTFWVersion, std::uint8_t& Build);
  [[nodiscard]] std::uint16_t GetCTFWVersion(std::uint32_t& CTFWVersion, std::uint8_t& Build,
                                             std::uint8_t& Release);
  [[nodiscard]] std::uint16_t AddOnCheck(std::uint8_t& AddOnBoard);
  [[nodiscard]] std::uint16_t SetLED(TLedColor LedColor);
  // Blinks the light red/green three times so the user can see which tool is current.
  void ShowSelectedDevice();
  [[nodiscard]] std::uint16_t UT520HwCheck();
  [[nodiscard]] std::uint16_t SoftReset();
  [[nodiscard]] std::uint16_t EnterDFU();
  [[nodiscard]] std::uint16_t SetHaltCharge(bool Enabled);
  [[nodiscard]] std::uint16_t DetectRFModule(bool& Detected);

  // ---- DUT and relay selection ----
  [[nodiscard]] std::uint16_t SelectDUT(std::uint8_t DUTNumber);
  [[nodiscard]] std::uint16_t SetRelaySelection(std::uint8_t RelayMSB, std::uint8_t RelayLSB);
  [[nodiscard]] std::uint16_t SetSelectedRelays(std::uint8_t RelayBank, std::uint8_t RelayMSB,
                                                std::uint8_t RelayLSB);
  [[nodiscard]] std::uint16_t GetSelectedRelays(std::uint8_t RelayBank, std::uint8_t& RelayMSB,
                                                std::uint8_t& RelayLSB);

  // ---- Buffered write to the tool ----
  // WriteSize must lie in 1..8192, else InvalidParameterCode and nothing is sent.
  [[nodiscard]] std::uint16_t WriteLongBuffer(std::uint8_t AddrSize, std::uint16_t Address,
                                              std::uint16_t WriteSize,
                                              const TKvrByteArray& BytesToWrite);
  [[nodiscard]] std::uint16_t ReadLongBuffer(std::uint8_t Address, std::uint16_t ReadLength);
  [[nodiscard]] std::uint16_t ReadLongBuffer(std::uint16_t Address, std::uint16_t ReadLength);

  // ---- Streaming ----
  [[nodiscard]] std::uint16_t StartStreaming(std::uint8_t NoBytesToStream,
                                             const TKvrByteArray& BytesToStream);
  [[nodiscard]] std::uint16_t StopStreaming();
  [[nodiscard]] std::uint16_t SetLongStreamingLength(std::uint16_t Size);
  [[nodiscard]] std::uint16_t SetLongStreamingLength(std::uint16_t Size, std::uint16_t SetupSize);
  [[nodiscard]] std::uint16_t StartLongStreaming(const TKvrByteArray& BytesToStream);
  [[nodiscard]] std::uint16_t EventMode(bool Enabled);
  [[nodiscard]] std::uint16_t EventMode(bool Enabled, std::uint16_t WaitTime);
  [[nodiscard]] std::uint16_t EventMode(std::uint8_t Mode, std::uint16_t Value1,
                                        std::uint16_t Value2, std::uint16_t Value3);
  [[nodiscard]] std::uint16_t EventMode(std::uint8_t Mode, std::uint16_t Value1,
                                        std::uint16_t Value2, std::uint16_t Value3,
                                        std::uint8_t Last);
  [[nodiscard]] std::uint16_t InStreamingWrite(std::uint8_t DataLeng, std::uint8_t ChanNum,
                                               std::uint8_t ChanIndex, std::uint8_t Address,
                                               const TKvrByteArray& Data);

  // ---- Tool memory on the fly ----
  [[nodiscard]] std::uint16_t WOTF(std::uint8_t DataLength, std::uint32_t Address,
                                   const TKvrByteArray& Data);
  [[nodiscard]] std::uint16_t ROTF(std::uint8_t DataLength, std::uint32_t Address,
                                   TKvrByteArray& Data);

  // ---- SWIM programming of second-source chips ----
  [[nodiscard]] std::uint16_t SwimEntry();
  [[nodiscard]] std::uint16_t SwimEnterTM();
  [[nodiscard]] std::uint16_t ConnectDevice(std::uint8_t& Device);
  [[nodiscard]] std::uint16_t LoadBuffer(std::uint16_t Address, std::uint8_t DataLength,
                                         const TKvrByteArray& Data);
  [[nodiscard]] std::uint16_t SwimProgram(std::uint16_t Address);
  [[nodiscard]] std::uint16_t GetChecksums(std::uint16_t& ProgramChecksum,
                                           std::uint16_t& EepromChecksum);
  [[nodiscard]] std::uint16_t SwimExit(std::uint16_t& ProgramChecksum,
                                       std::uint16_t& EepromChecksum);
  [[nodiscard]] std::uint16_t Swim_GetCRC(std::uint16_t& CRC);

  // ---- Production tester ----
  [[nodiscard]] std::uint16_t LogicType(TLogicType NewType);
  [[nodiscard]] std::uint16_t GetStart(bool& Start);
  [[nodiscard]] std::uint16_t SendBins(std::uint8_t Bin1, std::uint8_t Bin2, std::uint8_t Bin3,
                                       std::uint8_t Bin4);
  [[nodiscard]] std::uint16_t GetTesterFWVersion(std::uint32_t& CTFWVersion, std::uint8_t& Build,
                                                 std::uint8_t& AlphaBeta,
                                                 std::uint16_t& ProductNumber,
                                                 std::uint16_t& TesterNumber);
  [[nodiscard]] std::uint16_t IsTesterInit(bool& Init);
  [[nodiscard]] std::uint16_t InitTester(std::uint32_t Version, std::uint8_t Build,
                                         std::uint8_t AlphaBeta, std::uint16_t ProductNumber);
  [[nodiscard]] std::uint16_t DeInitTester();
  [[nodiscard]] std::uint16_t TesterStamp(std::uint16_t Year, std::uint8_t Month, std::uint8_t Day,
                                          std::uint8_t Hour, std::uint8_t Minute,
                                          std::uint8_t Second);
  [[nodiscard]] std::uint16_t PassReply(bool Retest);
  [[nodiscard]] std::uint16_t SetDataTime(std::uint16_t Year, std::uint8_t Month, std::uint8_t Day,
                                          std::uint8_t Hour, std::uint8_t Min, std::uint8_t Sec);

 private:
  // Clears the report part of Send and Receive, frames command code, length byte and parameters
  // (then data bytes, if any) from byte 4, and exchanges them.
  [[nodiscard]] std::uint16_t Command(std::uint8_t code, std::uint8_t lengthByte,
                                      std::initializer_list<std::uint8_t> parameters = {},
                                      std::span<const std::uint8_t> data = {});
  void ClearBuffers();
  [[nodiscard]] std::uint16_t Exchange(const TKvrByteArray& request, TKvrByteArray& reply);
  [[nodiscard]] std::uint16_t MatchReply(HidDevice& device, TKvrByteArray& reply,
                                         std::uint8_t messageId,
                                         std::chrono::steady_clock::time_point deadline);
  [[nodiscard]] HidReadResult ReadReply(HidDevice& device, TKvrByteArray& reply,
                                        std::chrono::steady_clock::time_point deadline);
  [[nodiscard]] const TCTEntry* ResolveCurrentTool();
  [[nodiscard]] const TCTEntry* CurrentEntry() const;
  // Sends byteCount bytes in chunks of at most 32; the length byte is the count still to send
  // or, for long streaming, the chunk index.
  enum class ChunkLength { Remaining, Index };
  [[nodiscard]] std::uint16_t SendChunks(std::uint8_t code, unsigned byteCount,
                                         const TKvrByteArray& bytes, ChunkLength lengthByte,
                                         unsigned& lastChunkIndex);
  [[nodiscard]] std::uint16_t CommsWriteChunked(unsigned Size, TKvrByteArray& Data);
  [[nodiscard]] std::uint16_t SetAdjustableVoltage(double volts, std::uint8_t supply);
  [[nodiscard]] std::uint16_t I2CReadCommand(std::uint8_t lengthByte,
                                             std::span<const std::uint8_t> address,
                                             std::uint8_t SizeToRead, TKvrByteArray& ReturnData);
  [[nodiscard]] std::uint16_t ChecksumCommand(std::uint8_t code, std::uint16_t& ProgramChecksum,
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
