/*
 * Implements the KVR500-family I2C cores. WriteRegister records registers 0x0E and 0x0F. OnCommand
 * checks them against kPreparations when the arm command arrives. A later control write of 0x68
 * plus the bank starts a pulse burn with the armed count. Kvr504Chip adds a RAM download: an
 * indirect write enables it, writes to port 0xFE append to ram_, and the run command enters test
 * mode when ram_ equals the expected program.
 */
#include "sim/Kvr500Chip.h"

#include <array>
#include <utility>

namespace otpix::sim {
namespace {

constexpr std::uint8_t FuseDataRegister = 0x2B;
constexpr std::uint8_t PrepareA = 0x0E;
constexpr std::uint8_t PrepareB = 0x0F;
constexpr std::uint8_t ArmCommand = 0xE1;
constexpr std::uint8_t EntryRegister = 0x36;
constexpr std::uint8_t EntryValue = 0x80;
constexpr std::uint8_t IndirectAddress = 0xFC;
constexpr std::uint8_t IndirectData = 0xFD;
constexpr std::uint8_t RamPort = 0xFE;
constexpr std::uint8_t RunCommand = 0xFF;
constexpr std::uint8_t DownloadControl = 0xEB;
constexpr std::uint8_t DownloadOn = 0x80;

struct CorePreparation {
  ChipCore core;
  BurnPreparation preparation;
};

// KVR502 has two entries, so either preparation arms it. For any one core the listed entries
// differ in register values, so at most one can match.
constexpr std::array kPreparations{
    CorePreparation{ChipCore::KVR500, {0x05, 0x0F, 6}},
    CorePreparation{ChipCore::KVR502, {0x05, 0x0F, 6}},
    CorePreparation{ChipCore::KVR502, {0x07, 0xFF, 3}},
    CorePreparation{ChipCore::KVR504, {0x07, 0xFF, 3}},
};

}  // namespace

Kvr500Chip::Kvr500Chip(const ChipModel& model, std::uint64_t fuses, const ChipFaults& faults)
    : I2cRegisterChip(model, fuses, faults), core_(model.core) {}

void Kvr500Chip::ResetVolatileState() {
  I2cRegisterChip::ResetVolatileState();
  prepared0E_ = 0;
  prepared0F_ = 0;
  armedPulses_ = 0;
}

void Kvr500Chip::WriteRegister(std::uint8_t address, std::uint8_t value) {
  I2cRegisterChip::WriteRegister(address, value);
  if (!InTestMode()) {
    // Before test mode a write is only stored, except for this entry write on I2cCommand models.
    if (address == EntryRegister && value == EntryValue && Model().entry == EntryMethod::I2cCommand)
      EnterTestMode();
    return;
  }
  if (address == PrepareA) prepared0E_ = value;
  if (address == PrepareB) prepared0F_ = value;
  // The data register is the one test-mode write that leaves a burn running; every other write
  // aborts it.
  if (address == FuseDataRegister) return;
  Burn().Abort();
  if (address != FuseControl || SelectFuseRead(value)) return;
  // For example, 0x6A gives bank 2. Values below 0x68, or banks beyond BankCount, start nothing.
  const int bank = value - 0x68;
  // armedPulses_ is cleared only by a new arm command or a reset, so one arming serves several
  // bank burns.
  if (armedPulses_ > 0 && bank >= 0 && bank < Fuses().BankCount())
    Burn().StartPulses(bank, Register(FuseDataRegister), armedPulses_);
}

void Kvr500Chip::OnCommand(std::uint8_t command) {
  if (command != ArmCommand || !InTestMode()) return;
  // Every arm command starts from zero, so a preparation with no match disarms.
  armedPulses_ = 0;
  for (const auto& [core, preparation] : kPreparations) {
    if (core == core_ && prepared0E_ == preparation.register0E &&
        prepared0F_ == preparation.register0F)
      armedPulses_ = preparation.pulsesPerBank;
  }
}

Kvr504Chip::Kvr504Chip(const ChipModel& model, std::uint64_t fuses, const ChipFaults& faults,
                       std::vector<std::uint8_t> expectedProgram)
    : Kvr500Chip(model, fuses, faults), expectedProgram_(std::move(expectedProgram)) {}

void Kvr504Chip::ResetVolatileState() {
  Kvr500Chip::ResetVolatileState();
  ram_.clear();
  downloading_ = false;
}

bool Kvr504Chip::OnI2cWrite(std::span<const std::uint8_t> bytes) {
  // Only writes of two or more bytes that begin at 0xFE are diverted. A lone 0xFE goes through the
  // base class as a command.
  if (bytes.size() < 2 || bytes[0] != RamPort) return Kvr500Chip::OnI2cWrite(bytes);
  // While the download is off, port data is dropped, and the register pointer is untouched.
  if (downloading_) ram_.insert(ram_.end(), bytes.begin() + 1, bytes.end());
  return true;
}

void Kvr504Chip::WriteRegister(std::uint8_t address, std::uint8_t value) {
  Kvr500Chip::WriteRegister(address, value);
  // Enabling takes 0xEB written to 0xFC, then 0x80 written to 0xFD. Enabling clears ram_, while
  // disabling keeps it for the run command to compare.
  if (address != IndirectData || Register(IndirectAddress) != DownloadControl) return;
  downloading_ = value == DownloadOn;
  if (downloading_) ram_.clear();
}

void Kvr504Chip::OnCommand(std::uint8_t command) {
  Kvr500Chip::OnCommand(command);
  if (command == RunCommand && !InTestMode() && !expectedProgram_.empty() &&
      ram_ == expectedProgram_)
    EnterTestMode();
}

}  // namespace otpix::sim
