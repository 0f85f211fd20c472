#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "drivers/DriverTypes.h"
#include "drivers/I2CAddressText.h"

namespace otpix::drivers {

// The settings every device component carries.
struct TKscSettings {
  TKSCDUTVoltage DUTVoltage;
  double AdjustableDUTVoltage;
  TVoltageFollow LSVoltage;
  TCommsSpeed CommsSpeed;
};

// A device component: a core with the family's stored settings, copied into the core by the
// property setters and again before every set-up.
template <class Core>
class TKscDevice : public Core {
 public:
  static constexpr const char* Version() { return "2.1.2.265"; }

  TKSCDUTVoltage DUTVoltage() const { return FSettings.DUTVoltage; }
  void SetDUTVoltage(TKSCDUTVoltage value) {
    FSettings.DUTVoltage = value;
    ApplySupply();
  }
  double AdjustableDUTVoltage() const { return FSettings.AdjustableDUTVoltage; }
  // Values above 5.5 V are stored as 5.5 V; a value that is not a number is refused.
  void SetAdjustableDUTVoltage(double value) {
    if (value != FSettings.AdjustableDUTVoltage && !std::isnan(value))
      FSettings.AdjustableDUTVoltage =
          value > kMaxAdjustableVoltage ? kMaxAdjustableVoltage : value;
    this->Fields().FAdjustableVoltage = FSettings.AdjustableDUTVoltage;
  }
  TVoltageFollow LSVoltage() const { return FSettings.LSVoltage; }
  void SetLSVoltage(TVoltageFollow value) {
    FSettings.LSVoltage = value;
    this->Fields().FLSVoltage = value;
  }
  TCommsSpeed CommsSpeed() const { return FSettings.CommsSpeed; }
  void SetCommsSpeed(TCommsSpeed value) {
    FSettings.CommsSpeed = value;
    this->Fields().FCommsSpeed = value;
  }

  // Copies the component's settings into the core, then runs the core's set-up.
  ToolResult SetupCT() override {
    ApplySettings();
    static_cast<void>(Core::SetupCT());  // the same code is left in FRes
    return this->FRes;
  }
  ToolResult SetupCT(double& SelectedAdjustableVoltage) override {
    ApplySettings();
    static_cast<void>(Core::SetupCT(SelectedAdjustableVoltage));  // the same code is in FRes
    return this->FRes;
  }

 protected:
  static constexpr double kMaxAdjustableVoltage = 5.5;

  template <class... CoreArgs>
  explicit TKscDevice(const TKscSettings& defaults, CoreArgs&&... coreArgs)
      : Core(std::forward<CoreArgs>(coreArgs)...), FSettings(defaults) {
    TKscDevice::ApplySettings();
  }

  // Writes every stored setting into the core, as the property setters do.
  virtual void ApplySettings() {
    auto& fields = this->Fields();
    fields.FCommsSpeed = FSettings.CommsSpeed;
    fields.FLSVoltage = FSettings.LSVoltage;
    ApplySupply();
  }

 private:
  void ApplySupply() {
    auto& fields = this->Fields();
    switch (FSettings.DUTVoltage) {
      case TKSCDUTVoltage::v3_3V:
        fields.FDUTVoltage = TDUTVoltage::dv3_3V;
        fields.FUseAdjust = false;
        break;
      case TKSCDUTVoltage::v5V:
        fields.FDUTVoltage = TDUTVoltage::dv5V;
        fields.FUseAdjust = false;
        break;
      case TKSCDUTVoltage::vAdjustable:
        fields.FAdjustableVoltage = FSettings.AdjustableDUTVoltage;
        fields.FUseAdjust = true;
        break;
    }
  }

  TKscSettings FSettings;
};

// A device component with a fixed comms type and an argument-less StartStreaming that streams
// the family's byte count from an all-zero array.
template <class Core>
class TKscStreamingDevice : public TKscDevice<Core> {
 public:
  TCommsType CommsType() const { return this->Fields().FCommsType; }

  using Core::StartStreaming;
  ToolResult StartStreaming() {
    const TKvrByteArray zeros{};
    return StartStreaming(FStreamingBytes, zeros);
  }

 protected:
  template <class... CoreArgs>
  TKscStreamingDevice(const TKscSettings& defaults, std::uint8_t streamingBytes,
                      CoreArgs&&... coreArgs)
      : TKscDevice<Core>(defaults, std::forward<CoreArgs>(coreArgs)...),
        FStreamingBytes(streamingBytes) {}

 private:
  std::uint8_t FStreamingBytes;
};

// The I2C settings of a device component, as its properties hold them.
struct TKscI2CSettings {
  TI2CType I2CType;
  TPullUpResistors I2CPullUpResistors;
  TReadyPin I2CReadyPin;
  TI2CStopCommand I2CStopCommand;
  TI2CPolling I2CPolling;
  std::uint8_t I2CAddress;
};

// A device component on an I2C core: the I2C properties, the power-up with I/O line 2 and the
// version read from the component registers 0x34 (high) and 0x35 (low).
template <class Core>
class TKscI2CDevice : public TKscStreamingDevice<Core> {
 public:
  TI2CType I2CType() const { return FI2C.I2CType; }
  void SetI2CType(TI2CType value) { FI2C.I2CType = this->Fields().FI2C.I2CType = value; }
  TPullUpResistors I2CPullUpResistors() const { return FI2C.I2CPullUpResistors; }
  void SetI2CPullUpResistors(TPullUpResistors value) {
    FI2C.I2CPullUpResistors = this->Fields().FI2C.PullUpResistors = value;
  }
  TReadyPin I2CReadyPin() const { return FI2C.I2CReadyPin; }
  void SetI2CReadyPin(TReadyPin value) { FI2C.I2CReadyPin = this->Fields().FI2C.ReadyPin = value; }
  TI2CStopCommand I2CStopCommand() const { return FI2C.I2CStopCommand; }
  void SetI2CStopCommand(TI2CStopCommand value) {
    FI2C.I2CStopCommand = this->Fields().FI2C.StopCommand = value;
  }
  TI2CPolling I2CPolling() const { return FI2C.I2CPolling; }
  void SetI2CPolling(TI2CPolling value) { FI2C.I2CPolling = this->Fields().FI2C.Polling = value; }

  // The address as two upper-case hexadecimal digits.
  std::string GetI2CAddress() const { return FormatI2CAddress(FI2C.I2CAddress); }
  // Hexadecimal text; above 0x7F means 0x7F, text that is not hexadecimal means 0.
  void SetI2CAddress(std::string_view text) {
    FI2C.I2CAddress = this->Fields().FI2C.I2CAddress = ParseI2CAddress(text);
  }

  ToolResult PowerOn() override { return this->PowerOnWithIOLine(); }
  ToolResult GetVersion(std::uint16_t& ICVersion) override {
    return this->ReadVersionRegisters(0x34, 0x35, ICVersion);
  }

 protected:
  template <class... CoreArgs>
  TKscI2CDevice(const TKscSettings& defaults, const TKscI2CSettings& i2c,
                std::uint8_t streamingBytes, CoreArgs&&... coreArgs)
      : TKscStreamingDevice<Core>(defaults, streamingBytes, std::forward<CoreArgs>(coreArgs)...),
        FI2C(i2c) {
    TKscI2CDevice::ApplyI2C();
  }

  void ApplySettings() override {
    TKscStreamingDevice<Core>::ApplySettings();
    ApplyI2C();
  }

 private:
  void ApplyI2C() {
    this->Fields().FI2C = {FI2C.I2CType,     FI2C.I2CPullUpResistors, FI2C.I2CAddress,
                           FI2C.I2CReadyPin, FI2C.I2CStopCommand,     FI2C.I2CPolling};
  }

  TKscI2CSettings FI2C;
};

}  // namespace otpix::drivers
