/*
 * Simulates the programming tool and its chip drivers over one FakeChip, so that workflows run
 * without hardware. Every tool and driver call goes through Op, which appends an entry to log and
 * returns a failure code if one applies. A disconnected tool gives the hardware-not-found code;
 * otherwise a code listed in failures is returned. The drivers share the bench's powered and
 * testMode flags. EnterTestMode powers the chip and sets testMode, and PowerOffDUT clears both.
 * ReadFuses, VerifyFuses, WriteFuses and GetVersion answer 0x0A03 unless testMode is set, so a
 * test must enter test mode, or start downloaded code through CommsWrite, before touching fuses.
 */
#include "FakeBench.h"

#include <algorithm>
#include <cstdio>

namespace otpix::workflows::testing {
namespace {

// One driver per device instance. name_ tags its log entries, i2c_ makes the test-mode handshake
// also compare the set address with chip.address, and banks_ is only reported back by
// FuseBankCount.
class FakeDriver : public ChipDriver {
 public:
  FakeDriver(FakeBench& bench, std::string name, bool i2c, std::size_t banks)
      : bench_(bench), name_(std::move(name)), i2c_(i2c), banks_(banks) {}

  std::size_t FuseBankCount() const override { return banks_; }
  toollink::ToolResult SetupCT() override { return bench_.Op("SetupCT:" + name_); }
  // A logged entry looks like "EnterTestMode:KSC536/5@46". A listed failure wins first, then an
  // already powered chip gives PowerShouldBeOffCode, so entering twice without PowerOff fails.
  toollink::ToolResult EnterTestMode(std::optional<std::uint8_t> time) override {
    std::string entry = "EnterTestMode:" + name_;
    if (time) entry += "/" + std::to_string(*time);
    if (i2c_) entry += "@" + address_;
    if (const toollink::ToolResult code = bench_.Op(entry); !code.Ok()) return code;
    if (bench_.powered) return toollink::PowerShouldBeOffCode;
    bench_.powered = true;
    // Like the tool, a failed handshake leaves the chip powered.
    if (!bench_.chipPresent || (i2c_ && address_ != bench_.chip.address))
      return toollink::NoDebugModeCode;
    bench_.testMode = true;
    return toollink::ResultOK;
  }
  toollink::ToolResult GetVersion(std::uint16_t& version) override {
    version = 0;
    if (const toollink::ToolResult code = Access("GetVersion"); !code.Ok()) return code;
    version = bench_.chip.version;
    return toollink::ResultOK;
  }
  toollink::ToolResult ReadFuses(std::span<std::uint8_t> banks) override {
    if (const toollink::ToolResult code = Access("ReadFuses"); !code.Ok()) return code;
    // Copies banks.size() bytes from chip.fuses, which holds 6, so callers pass at most 6 banks.
    for (std::size_t i = 0; i < banks.size(); ++i) banks[i] = bench_.chip.fuses[i];
    return toollink::ResultOK;
  }
  toollink::ToolResult VerifyFuses(std::span<std::uint8_t> banks) override {
    if (const toollink::ToolResult code = Access("VerifyFuses"); !code.Ok()) return code;
    const FakeChip& chip = bench_.chip;
    for (std::size_t i = 0; i < banks.size(); ++i) {
      // The margin read drops weak bits and inverts flipped ones: fuses 0x0C, weakBits 0x04,
      // marginFlips 0x01 give (0x0C & ~0x04) ^ 0x01 = 0x09.
      banks[i] =
          static_cast<std::uint8_t>((chip.fuses[i] & ~chip.weakBits[i]) ^ chip.marginFlips[i]);
    }
    return toollink::ResultOK;
  }
  toollink::ToolResult WriteFuses(std::span<const std::uint8_t> banks, const BurnValues& burn,
                                  bool readBeforeBurn) override {
    char values[48];
    std::snprintf(values, sizeof values, "%d,%d,%d,%d%s", burn.BurnVoltage, burn.BurnPin,
                  burn.VDDState, burn.BurnTime, readBeforeBurn ? ",rbb" : "");
    // The burn values are formatted first but appended only after Access succeeds, so a refused
    // write is logged without them.
    if (const toollink::ToolResult code = Access("WriteFuses"); !code.Ok()) return code;
    // Extends the entry Access just pushed, giving "WriteFuses:<name>:voltage,pin,VDD,time" with
    // ",rbb" when readBeforeBurn is set.
    bench_.log.back() += std::string(":") + values;
    FakeChip& chip = bench_.chip;
    // Each write uses up one weak burn while any remain.
    const bool weak = chip.weakBurns > 0;
    if (weak) --chip.weakBurns;
    for (std::size_t i = 0; i < banks.size(); ++i) {
      // added holds only the bits this write sets for the first time. A weak write marks just
      // those as weak, and a normal write clears the weak mark of every bit it writes again. With
      // fuses 0x01, a weak write of 0x03 adds weak bit 0x02, and a later normal write of 0x03
      // clears it.
      const auto added = static_cast<std::uint8_t>(banks[i] & ~chip.fuses[i]);
      chip.fuses[i] |= banks[i];
      chip.weakBits[i] = weak ? static_cast<std::uint8_t>(chip.weakBits[i] | added)
                              : static_cast<std::uint8_t>(chip.weakBits[i] & ~banks[i]);
    }
    return toollink::ResultOK;
  }
  toollink::ToolResult PowerOff() override { return bench_.PowerOffDUT(); }
  void SetI2CAddress(std::string_view address) override { address_ = address; }
  std::string GetI2CAddress() const override { return address_; }
  void SetICTypeIt500(bool it500) override {
    bench_.log.push_back(std::string("SetICType:") + (it500 ? "it500" : "it445"));
  }
  const std::string& Address() const { return address_; }

 private:
  toollink::ToolResult Access(const std::string& operation) {
    if (const toollink::ToolResult code = bench_.Op(operation + ":" + name_); !code.Ok())
      return code;
    // Op succeeded, so the remaining check is whether the chip is in test mode.
    return bench_.testMode ? toollink::ResultOK
                           : toollink::ToolResult{0x0A03};  // "Device not ready (Timeout)"
  }

  FakeBench& bench_;
  std::string name_;
  bool i2c_;
  std::size_t banks_;
  // Starts at "00" while FakeChip answers at "44" by default, so an I2C driver fails the handshake
  // until SetI2CAddress sets the chip's address.
  std::string address_ = "00";
};

// Indexed by DeviceInstance value. kNames tags the log entries and kBanks gives each driver's fuse
// bank count.
constexpr std::array<const char*, drivers::kDeviceInstanceCount> kNames{
    "KSC520", "KSC540", "KSC420", "KSC412", "KSC432", "KSC440",
    "KSC442", "KSC536", "KSC526", "KSC610", "KSC510"};
constexpr std::array<std::size_t, drivers::kDeviceInstanceCount> kBanks{4, 4, 4, 2, 4, 4,
                                                                        4, 6, 6, 6, 6};

}  // namespace

FakeBench::FakeBench() {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    // Instances 7 and up (KSC536 onward in kNames) are built as I2C drivers.
    components_.push_back(std::make_unique<FakeDriver>(*this, kNames[i], i >= 7, kBanks[i]));
  }
}

FakeBench::~FakeBench() = default;

std::vector<std::string> FakeBench::Logged(const std::string& prefix) const {
  std::vector<std::string> found;
  std::ranges::copy_if(log, std::back_inserter(found),
                       [&](const std::string& entry) { return entry.starts_with(prefix); });
  return found;
}

// The entry is logged before any check, so failed and disconnected calls still appear in log.
toollink::ToolResult FakeBench::Op(const std::string& name) {
  log.push_back(name);
  if (!connected) return toollink::HardwareNotFoundCode;
  // A failure may name the operation with or without the address it was tried at.
  for (const std::string& key : {name, name.substr(0, name.find('@'))}) {
    if (const auto failure = failures.find(key); failure != failures.end())
      return toollink::ToolResult{failure->second};
  }
  return toollink::ResultOK;
}

toollink::ToolResult FakeBench::PowerOffDUT() {
  const toollink::ToolResult code = Op("PowerOffDUT");
  // Power and test-mode state change only when the operation succeeded.
  if (code == 0) {
    powered = false;
    testMode = false;
  }
  return code;
}

toollink::ToolResult FakeBench::PowerOnDUT() {
  const toollink::ToolResult code = Op("PowerOnDUT");
  if (code == 0) powered = true;
  return code;
}

toollink::ToolResult FakeBench::IORead(std::uint8_t ioNumber, std::uint8_t& state) {
  // The reported state is 1 whatever Op returns.
  state = 1;
  return Op("IORead:" + std::to_string(ioNumber));
}

toollink::ToolResult FakeBench::IOWrite(std::uint8_t ioNumber, std::uint8_t state) {
  return Op("IOWrite:" + std::to_string(ioNumber) + "=" + std::to_string(state));
}

toollink::ToolResult FakeBench::StopBitControl(toollink::TStopBitControl control) {
  return Op(control == toollink::TStopBitControl::sbOff ? "StopBit:off" : "StopBit:restore");
}

toollink::ToolResult FakeBench::I2CRead(std::uint8_t address, std::span<std::uint8_t> data) {
  // Every byte read is 0x01, whatever Op returns.
  std::ranges::fill(data, 0x01);
  return Op("I2CRead:" + std::to_string(address));
}

toollink::ToolResult FakeBench::CommsWrite(std::span<const std::uint8_t> bytes) {
  std::string text = "CommsWrite:";
  for (const std::uint8_t byte : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", byte);
    text += hex;
  }
  if (const toollink::ToolResult code = Op(text); !code.Ok()) return code;
  // Index 9 is the KSC610 instance. Its set I2C address must match the chip's for the write to
  // reach it, otherwise 0x0B03 is returned.
  const auto& ram = static_cast<const FakeDriver&>(*components_[9]);
  if (!chipPresent || ram.Address() != chip.address) return toollink::ToolResult{0x0B03};
  // Only a single-byte write of 0xE1 sets testMode, as EnterTestMode does on success.
  if (bytes.size() == 1 && bytes[0] == 0xE1) testMode = true;  // the downloaded code starts
  return toollink::ResultOK;
}

toollink::ToolResult FakeBench::WriteLongBuffer(std::uint8_t addressSize, std::uint16_t address,
                                                std::span<const std::uint8_t> data) {
  return Op("WriteLongBuffer:" + std::to_string(addressSize) + "," + std::to_string(address) + "," +
            std::to_string(data.size()));
}

toollink::ToolResult FakeBench::SetLED(toollink::TLedColor colour) {
  const toollink::ToolResult code = Op("SetLED");
  if (code == 0) led = colour;
  return code;
}

toollink::ToolResult FakeBench::GetCTFWVersion(std::uint32_t& version) {
  version = 0;
  const toollink::ToolResult code = Op("GetCTFWVersion");
  if (code == 0) version = firmware;
  return code;
}

ChipDriver& FakeBench::Component(DeviceInstance instance) {
  // Indexes by the enum value with no bounds check, so instance must be below
  // kDeviceInstanceCount.
  return *components_[static_cast<std::size_t>(instance)];
}

}  // namespace otpix::workflows::testing
