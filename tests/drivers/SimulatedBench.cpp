/*
 * Builds a bench on the simulator from a setup string and can route its HID controller through a
 * TamperingController. The resulting device list is bound to the tool that the driver instances
 * use. Also holds the table of instances, with the chip, version and bank values each is tested
 * against. The RAM-program entry replaces the driver entry for rows flagged ramEntry.
 */
#include "tests/drivers/SimulatedBench.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "sim/RamProgram.h"

namespace otpix::drivers::test {

SimulatedBench::SimulatedBench(const std::string& setup, ReplyTamper tamper) {
  // On a refused setup string, Create returns null with the reason in error_, and the tool is left
  // without a device list; Ready() reports this.
  bench_ = sim::SimBench::Create(setup, clock, dispatcher, {}, error_);
  if (!bench_) return;
  toollink::HidController* controller = &bench_->Controller();
  if (tamper) {
    // The wrapper forwards to the simulator's controller, so the list below sees the simulator's
    // devices but tampered replies.
    tampering_ = std::make_unique<TamperingController>(*controller, std::move(tamper));
    controller = tampering_.get();
  }
  // list_ keeps a reference to controller. It is declared after bench_ and tampering_, so it is
  // destroyed before either.
  list_ = std::make_unique<toollink::TKelvraDevList>(*controller);
  list_->Activate();
  tool.SetKelvraDevList(list_.get());
}

SimulatedBench::~SimulatedBench() = default;

const std::vector<TSimulatedInstance>& SimulatedInstances() {
  static const TBurnValues k418Burn{2, 2, 1, 40};
  static const TBurnValues k4xxBurn{2, 1, 1, 40};
  static const TBurnValues k50xBurn{13, 3, 2, 55};
  using enum DeviceInstance;
  // Built once on first call. Rows with an empty version skip the version check, and burn holds
  // one value per bank, bank 0 first.
  static const std::vector<TSimulatedInstance> instances{
      {KSC520Device1, "KSC520", 0x0E05, {}, false, {0x12, 0x80, 0x00, 0x7F}, k418Burn},
      {KSC540Device1, "KSC540", 0x0F03, {}, false, {0x01, 0x02, 0x03, 0x04}, k418Burn},
      {KSC420Device1, "KSC420R", 0x0105, {}, false, {0xA5, 0x00, 0x5A, 0x01}, k4xxBurn},
      {KSC412Device1, "KSC412", {}, {}, false, {0x34, 0x12}, {2, 1, 2, 50}},
      {KSC432Device1, "KSC432", 0x1903, {}, false, {0xFF, 0x00, 0xA5, 0x5A}, k4xxBurn},
      {KSC440Device1, "KSC440", 0x1B01, {}, false, {0x10, 0x20, 0x30, 0x40}, k4xxBurn},
      {KSC442Device1, "KSC442", 0x1C01, {}, false, {0x01, 0x00, 0x00, 0x80}, k4xxBurn},
      // A KSC544: the family member without factory bits, so the chip starts blank.
      {KSC536Device1, "KSC544", 0x1F07, {}, false, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20}, k50xBurn},
      {KSC526Device1, "KSC526", 0x2E00, 2, false, {0xFF, 0x00, 0x11, 0x00, 0x22, 0x03}, k50xBurn},
      {KSC610Device1,
       "KSC620",
       0x3501,
       {},
       true,
       {0x00, 0x00, 0x03, 0x00, 0x00, 0x40},
       {13, 3, 2, 48}},
      {KSC510Device1, "KSC510", 0x3D01, {}, false, {0x07, 0x00, 0x06, 0x00, 0x01, 0x00}, k50xBurn},
  };
  return instances;
}

toollink::ToolResult SimulatedBench::SetupCT(const TSimulatedInstance& instance) {
  return instances.Driver(instance.instance).SetupCT();
}

toollink::ToolResult SimulatedBench::EnterTestMode(const TSimulatedInstance& instance) {
  // Rows flagged ramEntry bypass the driver entry. The others pass entryTime, which is empty where
  // the family takes no argument.
  if (instance.ramEntry) return EnterRamTestMode();
  return instances.Driver(instance.instance).EnterTestMode(instance.entryTime);
}

toollink::ToolResult SimulatedBench::EnterRamTestMode() {
  using Bytes = std::vector<std::uint8_t>;
  // Copies the bytes into a zeroed fixed-size buffer and sends their count as the length.
  const auto write = [&](const Bytes& bytes) {
    toollink::TKvrByteArray buffer{};
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    return tool.CommsWrite(static_cast<std::uint8_t>(bytes.size()), buffer);
  };
  const auto& block = sim::RamProgramBlock();
  toollink::TKvrByteArray program{};
  std::copy(block.begin(), block.end(), program.begin());

  // Each later step runs only while the previous one succeeded, so the first failure is what is
  // returned.
  toollink::ToolResult result = tool.PowerOnDUT();
  // Download on (indirect register 0xEB), the block into port 0xFE, download off, run.
  for (const Bytes& bytes : {Bytes{0xFC, 0xEB}, Bytes{0xFD, 0x80}}) {
    if (result.Ok()) result = write(bytes);
  }
  if (result.Ok())
    result = tool.WriteLongBuffer(1, 0xFE, static_cast<std::uint16_t>(block.size()), program);
  for (const Bytes& bytes : {Bytes{0xFC, 0xEB}, Bytes{0xFD, 0x00}, Bytes{0xFF}}) {
    if (result.Ok()) result = write(bytes);
  }
  return result;
}

}  // namespace otpix::drivers::test
