/*
 * Test helpers that drive each simulated chip core through a TKelvraHidTool with the same command
 * sequences the program uses. CoreSequences gives the shared flow: Connect runs SetUp then Enter,
 * Read puts one byte per bank together into a 64-bit fuse word, and Burn runs a plan of steps,
 * each tagged with its bank. Each core subclass supplies its own setup, test-mode entry, version
 * word, bank read and burn plan. All sends go through the one buffer_, and replies are read back
 * out of it, so a reply must be taken before the next Write zeroes it. SequencesFor maps a chip
 * name to its core and entry style.
 */
#include "tests/sim/CoreSequences.h"

#include <string_view>
#include <utility>

#include "sim/RamProgram.h"

namespace otpix::sim::testing {

using namespace otpix::toollink;

// Enter is tried only when SetUp succeeded; otherwise SetUp's failure is returned as it is.
toollink::ToolResult CoreSequences::Connect() {
  const toollink::ToolResult result = SetUp();
  return !result.Ok() ? result : Enter();
}

// Bank n fills bits 8n to 8n+7. For example, bank 0 reading 0x01 and bank 1 reading 0x80 give
// 0x8001. On a failure, fuses keeps the banks read so far and the failure is returned.
toollink::ToolResult CoreSequences::Read(bool margin, std::uint64_t& fuses) {
  fuses = 0;
  for (int bank = 0; bank < Banks(); ++bank) {
    std::uint8_t value = 0;
    if (const toollink::ToolResult result = ReadBank(bank, margin, value); !result.Ok())
      return result;
    fuses |= std::uint64_t{value} << (8 * bank);
  }
  return toollink::ResultOK;
}

// skippedBank drops only the final step of that bank's steps, so the bank's sequence is left
// incomplete while the other banks burn normally. With nullopt no step is skipped, because an
// empty optional never equals a bank number.
toollink::ToolResult CoreSequences::Burn(std::uint64_t fuses, std::optional<int> skippedBank) {
  const std::vector<BurnStepOp> plan = BurnPlan(fuses);
  for (std::size_t i = 0; i < plan.size(); ++i) {
    // A step is the last of its bank when it is the last step in the plan or the next step belongs
    // to another bank. This relies on each bank's steps being next to each other in the plan.
    const bool lastOfBank = i + 1 == plan.size() || plan[i + 1].bank != plan[i].bank;
    if (plan[i].bank == skippedBank && lastOfBank) continue;
    if (const toollink::ToolResult result = plan[i].run(); !result.Ok()) return result;
  }
  return toollink::ResultOK;
}

// Zeroes the whole buffer first, so bytes past the given ones go out as zeros and no earlier reply
// is left behind. The byte count sent is bytes.size().
toollink::ToolResult CoreSequences::Write(std::initializer_list<std::uint8_t> bytes) {
  buffer_.fill(0);
  std::copy(bytes.begin(), bytes.end(), buffer_.begin());
  return tool_.CommsWrite(static_cast<std::uint8_t>(bytes.size()), buffer_);
}

// value is taken from buffer_[0] even when the read failed, so callers check the result before
// trusting it.
toollink::ToolResult CoreSequences::ReadByte(std::uint8_t& value) {
  const toollink::ToolResult result = tool_.CommsRead(1, buffer_);
  value = buffer_[0];
  return result;
}

// Every element of a braced list is evaluated, left to right, before this runs. So every step
// passed in is carried out even after an earlier one fails, and only the first failure is
// returned.
toollink::ToolResult FirstFailure(std::initializer_list<toollink::ToolResult> results) {
  for (const toollink::ToolResult result : results)
    if (!result.Ok()) return result;
  return toollink::ResultOK;
}

namespace {

// Picks the byte of bank n. For example, bank 2 of 0xA55A3CC30FF0 is 0xC3.
std::uint8_t Byte(std::uint64_t fuses, int bank) {
  return static_cast<std::uint8_t>(fuses >> (8 * bank));
}

// Core KVR418 on SPI, with the burn's echo checks.
class Kvr418Sequences : public CoreSequences {
 public:
  using CoreSequences::CoreSequences;
  int Banks() const override { return 4; }
  toollink::ToolResult SetUp() override {
    return FirstFailure({tool_.SetICType(TICType::it418), tool_.SetDUTVoltage(TDUTVoltage::dv5V),
                         tool_.SetLSVoltage(TVoltageFollow::vfVDDHI),
                         tool_.SetupComms(TCommsType::ctSPI, TCommsSpeed::csFast)});
  }
  // EnterTM and the handshake read both run. The handshake must be 0xA5, and a wrong value becomes
  // NoDebugModeCode.
  toollink::ToolResult Enter() override {
    std::uint8_t handshake = 0;
    const toollink::ToolResult result =
        FirstFailure({tool_.EnterTM(0x01, 0x0B, 0x01, 0x81, 0xFF, 9, 0, 4), ReadByte(handshake)});
    return !result.Ok() ? result : handshake == 0xA5 ? ResultOK : NoDebugModeCode;
  }
  // Sends 0xF0, then a one-byte exchange whose reply is read from buffer_[0]. A clear top bit
  // means that byte is the whole id. Otherwise registers 0x3B and 0x3C give the high and low
  // bytes; 0x0E and 0x05 give 0x0E05.
  toollink::ToolResult Version(std::uint16_t& id) override {
    id = 0;
    if (const toollink::ToolResult result = Write({0xF0}); !result.Ok()) return result;
    if (const toollink::ToolResult result = tool_.CommsWrite(std::uint8_t{1}, buffer_);
        !result.Ok())
      return result;
    const std::uint8_t first = buffer_[0];
    if ((first & 0x80) == 0) {
      id = first;
      return toollink::ResultOK;
    }
    std::uint8_t high = 0, low = 0;
    const toollink::ToolResult result = FirstFailure({ReadReg(0x3B, high), ReadReg(0x3C, low)});
    if (result.Ok()) id = static_cast<std::uint16_t>((high << 8) | low);
    return result;
  }
  // Register 0x6C is stepped through a margin or normal read sequence. Both end by writing the
  // plain bank index, and the bank's byte is then read from register 0x6D.
  toollink::ToolResult ReadBank(int bank, bool margin, std::uint8_t& value) override {
    const auto i = static_cast<std::uint8_t>(bank);
    const toollink::ToolResult result =
        margin ? FirstFailure({WriteReg(0x6C, i), WriteReg(0x6C, 0x80 + i),
                               WriteReg(0x6C, 0x90 + i), WriteReg(0x6C, i)})
               : FirstFailure({WriteReg(0x6C, i), WriteReg(0x6C, 0x10 + i), WriteReg(0x6C, i)});
    return !result.Ok() ? result : ReadReg(0x6D, value);
  }
  // Eight steps per bank: write the data byte, write the 0x20 stage, then three pulse-and-echo
  // pairs. Each echoed reply must equal the stage sent before it. For bank 2, 0xA2 must echo 0x22,
  // and a mismatch stops the burn with FusebankWriteErrorCode.
  std::vector<BurnStepOp> BurnPlan(std::uint64_t fuses) override {
    std::vector<BurnStepOp> plan;
    for (int bank = 0; bank < 4; ++bank) {
      const auto i = static_cast<std::uint8_t>(bank);
      // i is captured by value, because each step closure runs later, after the loop has moved on.
      const auto echoed = [this, i](std::uint8_t command, std::uint8_t expected) {
        return [this, i, command, expected]() -> toollink::ToolResult {
          if (const toollink::ToolResult result = Write({static_cast<std::uint8_t>(command + i)});
              !result.Ok())
            return result;
          return buffer_[0] == expected + i ? ResultOK : FusebankWriteErrorCode;
        };
      };
      const auto pulse = [this] { return Pulse(2, 40, 2, 1); };
      // The data byte is worked out once, when the plan is built, and is captured by value.
      plan.push_back({bank, [this, i, v = Byte(fuses, bank)] {
                        return Write({static_cast<std::uint8_t>(0x60 + i), v});
                      }});
      plan.push_back({bank, [this, i] { return Write({static_cast<std::uint8_t>(0x20 + i)}); }});
      plan.push_back({bank, pulse});
      plan.push_back({bank, echoed(0xA0, 0x20)});
      plan.push_back({bank, pulse});
      plan.push_back({bank, echoed(0xE0, 0xA0)});
      plan.push_back({bank, pulse});
      plan.push_back({bank, echoed(0x00, 0xE0)});
    }
    return plan;
  }

 private:
  toollink::ToolResult WriteReg(std::uint8_t address, std::uint8_t value) {
    return Write({0x40, address, value});
  }
  // Register reads are three-byte exchanges whose reply value is taken from the third buffer byte.
  toollink::ToolResult ReadReg(std::uint8_t address, std::uint8_t& value) {
    const toollink::ToolResult result = Write({0x30, address, 0x00});
    value = buffer_[2];
    return result;
  }
};

// Core KVR420 on its single-wire protocol.
class Kvr420Sequences : public CoreSequences {
 public:
  using CoreSequences::CoreSequences;
  int Banks() const override { return 4; }
  toollink::ToolResult SetUp() override {
    return FirstFailure({tool_.SetICType(TICType::it420), tool_.SetDUTVoltage(TDUTVoltage::dv5V),
                         tool_.SetLSVoltage(TVoltageFollow::vfVDDHI),
                         tool_.SetupComms(TCommsType::ct420, TCommsSpeed::csMedium)});
  }
  // After EnterTM, a 0xF0 command asks for the handshake byte, which must be 0xA5.
  toollink::ToolResult Enter() override {
    std::uint8_t handshake = 0;
    const toollink::ToolResult result = FirstFailure(
        {tool_.EnterTM(0x00, 0x15, 0x02, 0x1C, 0, 16, 0, 0), Write({0xF0}), ReadByte(handshake)});
    return !result.Ok() ? result : handshake == 0xA5 ? ResultOK : NoDebugModeCode;
  }
  // On failure the id is reset to 0, not left half filled.
  toollink::ToolResult Version(std::uint16_t& id) override {
    std::uint8_t high = 0, low = 0;
    const toollink::ToolResult result = FirstFailure({ReadReg(0x14, high), ReadReg(0x15, low)});
    id = result.Ok() ? static_cast<std::uint16_t>((high << 8) | low) : 0;
    return result;
  }
  // The margin read writes 0x90 plus the bank and then 0x80 plus the bank to register 0x0A. The
  // normal read writes 0x10 and then the plain index. Register 0x0B then holds the bank's byte.
  toollink::ToolResult ReadBank(int bank, bool margin, std::uint8_t& value) override {
    const auto i = static_cast<std::uint8_t>(bank);
    const toollink::ToolResult result =
        margin ? FirstFailure({WriteReg(0x0A, 0x90 + i), WriteReg(0x0A, 0x80 + i)})
               : FirstFailure({WriteReg(0x0A, 0x10 + i), WriteReg(0x0A, i)});
    return !result.Ok() ? result : ReadReg(0x0B, value);
  }
  // Nine steps per bank: write 0x04 to register 0x0F and read it back with the value dropped, send
  // the data byte with the 0x20 stage in one write, then three pulse-and-stage pairs. Skipping a
  // bank drops its final 0x00 stage.
  std::vector<BurnStepOp> BurnPlan(std::uint64_t fuses) override {
    std::vector<BurnStepOp> plan;
    for (int bank = 0; bank < 4; ++bank) {
      const auto i = static_cast<std::uint8_t>(bank);
      const auto pulse = [this] { return Pulse(2, 40, 1, 1); };
      const auto stage = [this, i](std::uint8_t command) {
        return [this, i, command] { return Write({static_cast<std::uint8_t>(command + i)}); };
      };
      plan.push_back({bank, [this] { return WriteReg(0x0F, 0x04); }});
      plan.push_back({bank, [this] {
                        std::uint8_t ignored = 0;
                        return ReadReg(0x0F, ignored);
                      }});
      plan.push_back({bank, [this, i, v = Byte(fuses, bank)] {
                        return Write({0x60, v, static_cast<std::uint8_t>(0x20 + i)});
                      }});
      for (const std::uint8_t command : {0xA0, 0xE0, 0x00}) {
        plan.push_back({bank, pulse});
        plan.push_back({bank, stage(command)});
      }
    }
    return plan;
  }

 private:
  toollink::ToolResult WriteReg(std::uint8_t address, std::uint8_t value) {
    return Write({0x40, address, value});
  }
  // Unlike the SPI core, the address goes out in its own write and the value comes back in a
  // separate one-byte read.
  toollink::ToolResult ReadReg(std::uint8_t address, std::uint8_t& value) {
    const toollink::ToolResult result = Write({0x30, address});
    return !result.Ok() ? result : ReadByte(value);
  }
};

// Core KVR412: two banks read together, burned together with two pulses.
class Kvr412Sequences : public CoreSequences {
 public:
  using CoreSequences::CoreSequences;
  // Two banks hold the 16 fuse bits; bank 0 is the low byte.
  int Banks() const override { return 2; }
  toollink::ToolResult SetUp() override {
    return FirstFailure({tool_.SetICType(TICType::it412), tool_.SetDUTVoltage(TDUTVoltage::dv5V),
                         tool_.SetLSVoltage(TVoltageFollow::vfVDD),
                         tool_.SetupComms(TCommsType::ct412, TCommsSpeed::csMedium)});
  }
  // Entry is EnterTM alone, with no handshake check.
  toollink::ToolResult Enter() override {
    return tool_.EnterTM(0x00, 0x30, 0x03, 0x02, 0xFF, 9, 0, 0);
  }
  toollink::ToolResult Version(std::uint16_t& id) override {
    id = 0;  // the core has no version word
    return toollink::ResultOK;
  }
  // Each call sends the read command and reads both bytes, then keeps only this bank's byte, so a
  // full Read makes two exchanges. A reply of {0x00, 0x01} gives the fuse word 0x0100.
  toollink::ToolResult ReadBank(int bank, bool margin, std::uint8_t& value) override {
    if (const toollink::ToolResult result =
            Write({static_cast<std::uint8_t>(margin ? 0x16 : 0x14)});
        !result.Ok())
      return result;
    const toollink::ToolResult result = tool_.CommsRead(2, buffer_);
    value = buffer_[bank];
    return result;
  }
  // Every step is tagged bank 0, so Burn skipping bank 0 drops only the closing 0x01 write and
  // leaves both bytes unburned. Bytes are sent high first.
  std::vector<BurnStepOp> BurnPlan(std::uint64_t fuses) override {
    const std::uint8_t b0 = Byte(fuses, 0), b1 = Byte(fuses, 1);
    const auto pulse = [this] { return Pulse(2, 50, 1, 2); };
    return {{0,
             [=, this] {
               return Write({0x02, b1, b0});
             }},
            {0,
             [=, this] {
               return Write({0x04, b1, b0});
             }},
            {0, pulse},
            {0,
             [=, this] {
               return Write({0x06, b1, b0});
             }},
            {0, pulse},
            {0, [this] { return Write({0x01}); }}};
  }
};

// The register access of the I2C cores.
class I2cSequences : public CoreSequences {
 public:
  I2cSequences(TKelvraHidTool& tool, std::uint8_t address)
      : CoreSequences(tool), address_(address) {}
  toollink::ToolResult Version(std::uint16_t& id) override {
    std::uint8_t high = 0, low = 0;
    const toollink::ToolResult result = FirstFailure({ReadReg(0x34, high), ReadReg(0x35, low)});
    id = result.Ok() ? static_cast<std::uint16_t>((high << 8) | low) : 0;
    return result;
  }
  // The control byte is 0x10 or 0x90 plus the bank, written to register 0x0A; bank 3 with margin
  // gives 0x93. The single byte 0x0B selects the data register, and the value comes from a
  // one-byte read.
  toollink::ToolResult ReadBank(int bank, bool margin, std::uint8_t& value) override {
    const auto control = static_cast<std::uint8_t>((margin ? 0x90 : 0x10) + bank);
    const toollink::ToolResult result = FirstFailure({Write({0x0A, control}), Write({0x0B})});
    return !result.Ok() ? result : ReadByte(value);
  }

 protected:
  // The configured address is address_, so a chip set up at a different address does not answer.
  toollink::ToolResult ConfigI2c(TI2CType type) {
    return tool_.ConfigI2C(type, TPullUpResistors::prConnected, address_, TReadyPin::rpPin10,
                           TI2CStopCommand::scUseStop, TI2CPolling::ipPollingByAddress);
  }
  // The ConfigI2c step leaves the tool with no ready line, as the entry sequences expect.
  toollink::ToolResult SetUpAs(TICType icType, TDUTVoltage voltage) {
    return FirstFailure({tool_.SetICType(icType), tool_.SetDUTVoltage(voltage),
                         tool_.SetLSVoltage(TVoltageFollow::vfVDDHI),
                         tool_.SetupComms(TCommsType::ctI2C, TCommsSpeed::csFast),
                         ConfigI2c(TI2CType::noRDY)});
  }
  toollink::ToolResult CheckHandshake() {
    std::uint8_t handshake = 0;
    const toollink::ToolResult result = ReadReg(0x0F, handshake);
    return !result.Ok() ? result : handshake == 0xA5 ? ResultOK : NoDebugModeCode;
  }
  // On I2C the register address is simply the first data byte, with no command prefix.
  toollink::ToolResult WriteReg(std::uint8_t address, std::uint8_t value) {
    return Write({address, value});
  }
  toollink::ToolResult ReadReg(std::uint8_t address, std::uint8_t& value) {
    const toollink::ToolResult result = tool_.I2CRead(address, std::uint8_t{1}, buffer_);
    value = buffer_[0];
    return result;
  }

  std::uint8_t address_;
};

class Kvr445Sequences : public I2cSequences {
 public:
  using I2cSequences::I2cSequences;
  int Banks() const override { return 4; }
  toollink::ToolResult SetUp() override { return SetUpAs(TICType::it445, TDUTVoltage::dv5V); }
  // The stop bit is turned off before EnterTM, and test mode counts only if register 0x0F then
  // reads 0xA5.
  toollink::ToolResult Enter() override {
    const toollink::ToolResult result = FirstFailure(
        {tool_.StopBitControl(TStopBitControl::sbOff), tool_.EnterTM(0, 0x14, 0, 0, 0, 0, 0, 0)});
    return !result.Ok() ? result : CheckHandshake();
  }
  // Eight steps per bank: data byte to register 0x4B, control 0x20 plus the bank to 0x0A, then
  // pulse-and-control pairs for 0xA0, 0xE0 and 0x00 plus the bank.
  std::vector<BurnStepOp> BurnPlan(std::uint64_t fuses) override {
    std::vector<BurnStepOp> plan;
    for (int bank = 0; bank < 4; ++bank) {
      const auto i = static_cast<std::uint8_t>(bank);
      const auto control = [this, i](std::uint8_t stage) {
        return [this, i, stage] { return WriteReg(0x0A, static_cast<std::uint8_t>(stage + i)); };
      };
      const auto pulse = [this] { return Pulse(2, 40, 1, 1); };
      plan.push_back({bank, [this, v = Byte(fuses, bank)] { return WriteReg(0x4B, v); }});
      plan.push_back({bank, control(0x20)});
      for (const std::uint8_t stage : {0xA0, 0xE0, 0x00}) {
        plan.push_back({bank, pulse});
        plan.push_back({bank, control(stage)});
      }
    }
    return plan;
  }
};

// Cores KVR500 and KVR502 (it445 or it500 silicon) and, with the RAM download, KVR504.
class Kvr500Sequences : public I2cSequences {
 public:
  // How test mode is entered: pulses, an I2C command, or the RAM program download.
  enum class Entry { Pulses, I2cCommand, RamProgram };
  Kvr500Sequences(TKelvraHidTool& tool, std::uint8_t address, Entry entry, std::uint8_t prepare0E,
                  std::uint8_t prepare0F, int pulses,
                  std::vector<std::uint8_t> program = RamProgramBlock())
      : I2cSequences(tool, address),
        entry_(entry),
        prepare0E_(prepare0E),
        prepare0F_(prepare0F),
        pulses_(pulses),
        program_(std::move(program)) {}
  // Six banks cover 48 fuse bits.
  int Banks() const override { return 6; }
  // Only the I2C-command entry sets the tool to it500; the pulse and RAM-program entries use
  // it445.
  toollink::ToolResult SetUp() override {
    return SetUpAs(entry_ == Entry::I2cCommand ? TICType::it500 : TICType::it445,
                   TDUTVoltage::dv3_3V);
  }
  toollink::ToolResult Enter() override {
    switch (entry_) {
      case Entry::Pulses: {
        const toollink::ToolResult result = FirstFailure(
            {tool_.StopBitControl(TStopBitControl::sbOff), tool_.EnterTM(0, 2, 0, 0, 0, 0, 0, 0)});
        return !result.Ok() ? result : CheckHandshake();
      }
      // The ready line is set active-low only for the EnterTM command, then switched back to none
      // before the handshake read.
      case Entry::I2cCommand: {
        const toollink::ToolResult result = FirstFailure(
            {ConfigI2c(TI2CType::RDY_ActiveLow), tool_.EnterTM(0x36, 0x80),
             ConfigI2c(TI2CType::noRDY), tool_.StopBitControl(TStopBitControl::sbOff)});
        return !result.Ok() ? result : CheckHandshake();
      }
      case Entry::RamProgram:
        return EnterRamTestMode();
    }
    // Reached only for a value outside the three enumerators.
    return toollink::ResultOK;
  }
  // The RAM-program entry of KVR504 chips.
  toollink::ToolResult EnterRamTestMode() {
    // Powers the chip and supply off and sets the tool up again itself, so it does not depend on
    // an earlier SetUp. Unlike FirstFailure, the steps run one at a time and stop at the first
    // failure.
    std::vector<std::function<toollink::ToolResult()>> steps{
        [this] { return tool_.PowerOffDUT(); },
        [this] { return tool_.PowerOffPSU(); },
        [this] { return SetUp(); },
        [this] { return tool_.PowerOnDUT(); },
        [this] { return tool_.StopBitControl(TStopBitControl::sbOff); },
        [this] {
          return FirstFailure({tool_.IOWrite(2, 1), tool_.IOWrite(2, 2)});
        },
        [this] { return SetRegister08Bits(); },
        [this] { return SetRegister08Bits(); }};
    // Six two-byte writes, with first bytes alternating 0xFC and 0xFD, sent before the download.
    for (const auto& [a, b] : {std::pair{0xFC, 0x99},
                               {0xFD, 0x80},
                               {0xFC, 0xEB},
                               {0xFD, 0x80},
                               {0xFC, 0xEA},
                               {0xFD, 0x00}})
      steps.push_back([this, a, b] {
        return Write({static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)});
      });
    // The image starts zeroed and holds program_. Only program_.size() bytes are announced, so a
    // program one byte short is sent one byte short.
    steps.push_back([this] {
      TKvrByteArray image{};
      std::copy(program_.begin(), program_.end(), image.begin());
      return tool_.WriteLongBuffer(1, 0xFE, static_cast<std::uint16_t>(program_.size()), image);
    });
    for (const auto& [a, b] : {std::pair{0xFC, 0xEB},
                               {0xFD, 0x00},
                               {0xFC, 0x0E},
                               {0xFD, 0xC0},
                               {0xFC, 0x0F},
                               {0xFD, 0x2C}})
      steps.push_back([this, a, b] {
        return Write({static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)});
      });
    // The stop bit turned off at the start is restored before the final writes.
    steps.push_back([this] { return tool_.StopBitControl(TStopBitControl::sbRestore); });
    steps.push_back([this] {
      return FirstFailure({Write({0xFF}), Write({0x0E, 0x07}), Write({0x0F, 0xFF}), Write({0xE1})});
    });
    for (const auto& step : steps)
      if (const toollink::ToolResult result = step(); !result.Ok()) return result;
    return toollink::ResultOK;
  }
  // Three preparation steps tagged -1 belong to no fuse bank, so skipping bank 0 to 5 never drops
  // them. Each bank then gets its data byte in register 0x2B, control 0x68 plus the bank in 0x0A,
  // and pulses_ pulses; with 3 pulses that is 5 steps per bank and 33 in all.
  std::vector<BurnStepOp> BurnPlan(std::uint64_t fuses) override {
    std::vector<BurnStepOp> plan{{-1, [this] { return WriteReg(0x0E, prepare0E_); }},
                                 {-1, [this] { return WriteReg(0x0F, prepare0F_); }},
                                 {-1, [this] { return Write({0xE1}); }}};
    for (int bank = 0; bank < 6; ++bank) {
      plan.push_back({bank, [this, v = Byte(fuses, bank)] { return WriteReg(0x2B, v); }});
      plan.push_back(
          {bank, [this, bank] { return WriteReg(0x0A, static_cast<std::uint8_t>(0x68 + bank)); }});
      for (int pulse = 0; pulse < pulses_; ++pulse)
        plan.push_back({bank, [this] { return Pulse(13, 48, 3, 2); }});
    }
    return plan;
  }

 private:
  // The three bytes are copied out of buffer_ before Write, because Write zeroes the buffer. The
  // third byte goes back with 0x46 ORed in and the other two unchanged.
  toollink::ToolResult SetRegister08Bits() {
    if (const toollink::ToolResult result = tool_.I2CRead(std::uint8_t{0x08}, 3, buffer_);
        !result.Ok())
      return result;
    const std::uint8_t r0 = buffer_[0], r1 = buffer_[1], r2 = buffer_[2];
    return Write({0x08, r0, r1, static_cast<std::uint8_t>(r2 | 0x46)});
  }

  Entry entry_;
  // Written to register 0x0E at the start of each burn.
  std::uint8_t prepare0E_;
  // Written to register 0x0F at the start of each burn.
  std::uint8_t prepare0F_;
  // Number of pulses each bank gets in the burn plan.
  int pulses_;
  std::vector<std::uint8_t> program_;
};

}  // namespace

// Like the KSC620 and KSC630 choice in SequencesFor, but with a given program, so a test can
// download an altered or shortened image.
std::unique_ptr<CoreSequences> RamProgramSequences(TKelvraHidTool& tool, std::uint8_t address,
                                                   std::vector<std::uint8_t> program) {
  return std::make_unique<Kvr500Sequences>(tool, address, Kvr500Sequences::Entry::RamProgram, 0x07,
                                           0xFF, 3, std::move(program));
}

// Names are checked in order, and starts_with covers KSC420R and KSC420D. Any name not matched
// falls through to a six-pulse core with 0x05 and 0x0F preparation, using command entry for KSC546
// and KSC556 and pulse entry otherwise. The address is used only by the I2C cores.
std::unique_ptr<CoreSequences> SequencesFor(const char* chip, TKelvraHidTool& tool,
                                            std::uint8_t address) {
  using Entry = Kvr500Sequences::Entry;
  const std::string_view name(chip);
  if (name == "KSC520" || name == "KSC540") return std::make_unique<Kvr418Sequences>(tool);
  if (name.starts_with("KSC420") || name == "KSC424" || name == "KSC910" || name == "KSC410")
    return std::make_unique<Kvr420Sequences>(tool);
  if (name == "KSC412" || name == "KSC414" || name == "KSC416" || name == "KSC418")
    return std::make_unique<Kvr412Sequences>(tool);
  if (name == "KSC430" || name == "KSC432" || name == "KSC440" || name == "KSC442")
    return std::make_unique<Kvr445Sequences>(tool, address);
  if (name == "KSC620" || name == "KSC630")
    return std::make_unique<Kvr500Sequences>(tool, address, Entry::RamProgram, 0x07, 0xFF, 3);
  if (name == "KSC510" || name == "KSC532")
    return std::make_unique<Kvr500Sequences>(tool, address, Entry::Pulses, 0x07, 0xFF, 3);
  const Entry entry = name == "KSC546" || name == "KSC556" ? Entry::I2cCommand : Entry::Pulses;
  return std::make_unique<Kvr500Sequences>(tool, address, entry, 0x05, 0x0F, 6);
}

}  // namespace otpix::sim::testing
