#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

#include "drivers/DriverTypes.h"

namespace otpix::drivers {

// What a core sends while the tool is set up, one row per core.
struct TCoreSetupRules {
  // true: the adjustable supply is set with the form that reports the voltage the tool chose;
  // false: with the plain form, and the configured voltage is reported back.
  bool toolReportsSelectedVoltage;
  bool configI2CForI2C;  // ConfigI2C when the comms type is ctI2C
  bool configI2CFor448;  // ConfigI2C when the comms type is ct448
  std::size_t fuseBanks;
};

// The state every core holds before set-up.
struct TCoreFields {
  TDUTVoltage FDUTVoltage;
  double FAdjustableVoltage;
  TVoltageFollow FLSVoltage;
  TCommsSpeed FCommsSpeed;
  TCommsType FCommsType;
  bool FUseAdjust = false;
  TI2CSettings FI2C{};  // used by the cores that configure I2C during set-up
};

// Base of the seven core driver classes: the tool reference, the set-up sequence, power, the
// transfer buffer and the bank-array view of the fuse operations. Every operation succeeds or
// returns the first failure of its sequence; nothing is retried or undone.
class TKvrCore {
 public:
  virtual ~TKvrCore();
  TKvrCore(const TKvrCore&) = delete;
  TKvrCore& operator=(const TKvrCore&) = delete;

  TKelvraHidTool* HIDTool() const { return FHIDTool; }
  // Binds the tool the core talks through (not owned).
  void SetHIDTool(TKelvraHidTool* tool);

  // The core's settings; device components write them through their properties.
  TCoreFields& Fields() { return FFields; }
  const TCoreFields& Fields() const { return FFields; }
  // Result of the most recent set-up (and, on some cores, of entries and register reads).
  ToolResult Res() const { return FRes; }

  // Configures the tool for this core: IC type, supply, level shifter, comms, I2C.
  virtual ToolResult SetupCT();
  // The same; SelectedAdjustableVoltage reports the supply voltage in use (see the cores).
  virtual ToolResult SetupCT(double& SelectedAdjustableVoltage);

  virtual ToolResult EnterTestMode() = 0;
  virtual ToolResult PowerOn();
  ToolResult PowerOff();

  // Fuse operations over an array of banks, bank 0 first, FuseBankCount() long; any other
  // length fails with 0x00FE before anything is sent.
  std::size_t FuseBankCount() const { return FRules.fuseBanks; }
  ToolResult ReadFuseBanks(std::span<std::uint8_t> banks);
  ToolResult VerifyFuseBanks(std::span<std::uint8_t> banks);
  ToolResult WriteFuseBanks(std::span<const std::uint8_t> banks, const TBurnValues& burn);

 protected:
  TKvrCore(const TCoreSetupRules& rules, const TCoreFields& defaults);

  // The IC type the next set-up announces.
  virtual TICType SetupICType() = 0;
  // A last set-up step of the core after comms and I2C; success when there is none.
  virtual ToolResult FinishSetup() { return toollink::ResultOK; }
  // Called when a different, non-empty tool is bound.
  virtual void ToolBound() {}

  virtual ToolResult ReadBanks(std::span<std::uint8_t> banks) = 0;
  virtual ToolResult VerifyBanks(std::span<std::uint8_t> banks) = 0;
  virtual ToolResult WriteBanks(std::span<const std::uint8_t> banks, const TBurnValues& burn) = 0;

  // The tool, or an unconnected stand-in that answers every request with code 2.
  TKelvraHidTool& Tool();

  // Full-duplex write of the given bytes from a cleared buffer; afterwards Clocked(i) is the
  // byte clocked back in place of byte i.
  ToolResult Transfer(std::initializer_list<std::uint8_t> bytes);
  // Writes the first size bytes of the buffer as the previous exchange left them.
  ToolResult TransferAgain(std::uint8_t size);
  // Reads size bytes from the chip into the buffer.
  ToolResult Receive(std::uint8_t size);
  std::uint8_t Clocked(std::size_t index) const { return (*FBuffer)[index]; }
  TKvrByteArray& Buffer() { return *FBuffer; }
  // One burn pulse with the four burn values.
  ToolResult BurnPulse(const TBurnValues& burn);
  // The I2C configuration of the set-up with another stop setting.
  ToolResult ConfigI2CWith(TI2CType type, TI2CStopCommand stop);

  // Runs op on a copy of the named bank arguments and copies the result back.
  static ToolResult OnBanks(std::initializer_list<std::uint8_t*> banks,
                            const std::function<ToolResult(std::span<std::uint8_t>)>& op);

  ToolResult FRes;

 private:
  ToolResult RunSetup(double& selectedVoltage);
  ToolResult SetSupply(double& selectedVoltage);
  bool NeedsI2CStep() const;

  TCoreSetupRules FRules;
  TCoreFields FFields;
  TKelvraHidTool* FHIDTool = nullptr;
  std::unique_ptr<TKvrByteArray> FBuffer;
  std::unique_ptr<TKelvraHidTool> FUnconnectedTool;
};

}  // namespace otpix::drivers
