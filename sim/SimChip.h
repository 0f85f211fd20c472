#pragma once

#include <cstdint>
#include <span>

#include "sim/ChipCatalog.h"
#include "sim/OtpFuses.h"

namespace otpix::sim {

// The interfaces a tool can drive a chip through. A chip answers only on its own bus.
enum class ChipBus { None, Spi, SingleWire420, SingleWire412, I2c };

// The eight timing values of a pulse test-mode entry, as the tool receives them.
struct EntryPulses {
  std::uint16_t startupPulseTime = 0;
  std::uint16_t pulseWidth = 0;
  std::uint8_t startState = 0;
  std::uint8_t pulseCount = 0;
  std::uint8_t mclrLowTime = 0;
  std::uint8_t rdyWaitTime = 0;
};

// The outcome of a single-wire transfer.
enum class WireStatus { Ok, NoAnswer, WrongTestState };

struct ChipFaults {
  WeakFuses weak = WeakFuses::None;
  bool flaky = false;           // two reads of a bank differ
  bool wrongHandshake = false;  // answers 0x5A where the test-mode acknowledgement is 0xA5
};

// A chip in a tool's socket, driven only by what the tool passes to it. The fuses survive power
// cycles; everything else (test mode, registers, a burn in progress) is lost with the supply.
class SimChip {
 public:
  SimChip(const ChipModel& model, std::uint64_t fuses, const ChipFaults& faults);
  virtual ~SimChip() = default;
  SimChip(const SimChip&) = delete;
  SimChip& operator=(const SimChip&) = delete;

  [[nodiscard]] const ChipModel& Model() const { return model_; }
  [[nodiscard]] virtual ChipBus Bus() const = 0;
  [[nodiscard]] std::uint64_t FuseValue() const { return fuses_.Value(); }
  // Fuses another program has burned into this chip meanwhile (burned fuses stay burned).
  void AddBurned(std::uint64_t fuses) { fuses_.AddBurned(fuses); }
  [[nodiscard]] bool Powered() const { return powered_; }
  [[nodiscard]] bool InTestMode() const { return testMode_; }

  void PowerUp();
  void PowerDown();
  // The entry pulses of the tool's test-mode entry command.
  void ApplyEntryPulses(const EntryPulses& pulses);
  // One fuse-burn pulse.
  void BurnPulse();

  // SPI: one byte clocked in each direction.
  [[nodiscard]] virtual std::uint8_t SpiTransfer(std::uint8_t in);
  // Single-wire protocols: a whole message written, or a reply read.
  [[nodiscard]] virtual WireStatus WireWrite(std::span<const std::uint8_t> bytes);
  [[nodiscard]] virtual WireStatus WireRead(std::span<std::uint8_t> bytes);
  // I2C transactions to an address; false when nobody acknowledged.
  [[nodiscard]] bool I2cWrite(std::uint8_t address, std::span<const std::uint8_t> bytes);
  [[nodiscard]] bool I2cRead(std::uint8_t address, std::span<std::uint8_t> bytes);

 protected:
  static constexpr std::uint8_t Handshake = 0xA5;

  [[nodiscard]] std::uint8_t HandshakeByte() const;
  [[nodiscard]] std::uint8_t IdHigh() const {
    return static_cast<std::uint8_t>(model_.deviceId >> 8);
  }
  [[nodiscard]] std::uint8_t IdLow() const { return static_cast<std::uint8_t>(model_.deviceId); }
  OtpFuses& Fuses() { return fuses_; }

  void EnterTestMode();
  void LeaveTestMode() { testMode_ = false; }

  // The entry pulses this core's silicon accepts.
  [[nodiscard]] virtual bool AcceptsEntry(const EntryPulses& pulses) const;
  virtual void OnEnteredTestMode() {}
  // Clears everything the chip loses with its supply.
  virtual void ResetVolatileState() {}
  virtual void OnBurnPulse() {}
  [[nodiscard]] virtual bool OnI2cWrite(std::span<const std::uint8_t> bytes);
  [[nodiscard]] virtual bool OnI2cRead(std::span<std::uint8_t> bytes);

 private:
  ChipModel model_;
  OtpFuses fuses_;
  bool wrongHandshake_;
  bool powered_ = false;
  bool testMode_ = false;
};

}  // namespace otpix::sim
