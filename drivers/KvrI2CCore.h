#pragma once

#include <cstdint>
#include <memory>

#include "drivers/KvrStreamingCore.h"

namespace otpix::drivers {

// Constructor defaults of the I2C cores, which differ only in the I2C handshake, address and
// polling: 3.3 V fixed supply (5.0 V adjustable), VDDHI level shifter, fast I2C, pull-ups on
// pin 10, stop condition used.
TCoreFields I2CCoreDefaults(TI2CType i2cType, std::uint8_t i2cAddress, TI2CPolling polling);

// Base of the I2C cores (KVR445, KVR500, KVR502, KVR504): registers read with the tool's I2C
// read and written with a two-byte write, the one-shot it420 announcement, the pulse entry,
// the fuse reads through registers 0x0A/0x0B and the commands the driver frames itself.
class TKvrI2CCore : public TKvrStreamingCore {
 public:
  ~TKvrI2CCore() override;

  // One-shot flags: when either is set, the next set-up announces it420 and clears both.
  void SetSP2Channel(bool value) { FSP2Channel = value; }
  void Set1WireStr(bool value) { F_1WireStr = value; }

  // Register read; FRes holds its result.
  ToolResult ReadReg(std::uint8_t Address, std::uint8_t& Data) override;
  ToolResult WriteReg(std::uint8_t Address, std::uint8_t Data) override;
  // The core's version registers 0x01 (high) and 0x00 (low).
  ToolResult GetVersion(std::uint16_t& ICVersion) override;

  ToolResult IndirectWrite(std::uint8_t Address, std::uint8_t Data);
  // Configures I2C with the stop condition, then reads one byte.
  ToolResult UseStopCommand();
  // Tool commands 0xD3 and 0xD4, framed by the driver.
  ToolResult LTAWrite(std::uint8_t ChanNum, std::uint16_t LTAValue, std::uint8_t ChanNumIndex);
  ToolResult ATIChannel(std::uint8_t ChanNum, std::uint8_t ChanNumIndex);

 protected:
  using TKvrStreamingCore::TKvrStreamingCore;

  // The IC type the core announces when no one-shot flag is set.
  virtual TICType OwnICType() const = 0;
  TICType SetupICType() override;

  ToolResult ReadBanks(std::span<std::uint8_t> banks) override;
  ToolResult VerifyBanks(std::span<std::uint8_t> banks) override;

  // Reads the version from a pair of registers, high byte first. A failing read returns its
  // code and leaves ICVersion as it stands at that moment.
  ToolResult ReadVersionRegisters(std::uint8_t highRegister, std::uint8_t lowRegister,
                                  std::uint16_t& ICVersion);
  // Test-mode entry by pulses: stop condition off, EnterTM with the startup pulse time, then
  // the handshake register. FRes holds the result.
  ToolResult EnterByPulses(std::uint8_t startupPulseTimeLSB);
  // Reads the handshake register: 0, 4 when it is not 0xA5, or the read's code.
  ToolResult CheckHandshake();
  // Exit of pulse-entered silicon: stop condition restored, handshake register read, I/O 7
  // read and ignored. FRes holds the result.
  ToolResult ExitPulseMode();
  // Power-up with I/O line 2 held low while the supply comes on.
  ToolResult PowerOnWithIOLine();
  // Frames command, length byte and payload in the driver's own buffers and exchanges them.
  ToolResult SendToolCommand(std::uint8_t command, std::initializer_list<std::uint8_t> payload);

  bool FSP2Channel = false;
  bool F_1WireStr = false;

 private:
  ToolResult ReadBanksWith(std::span<std::uint8_t> banks, std::uint8_t readCode);

  std::unique_ptr<TKvrByteArray> FCommandReply;
};

}  // namespace otpix::drivers
