#include "tests/drivers/SimulatedBench.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "sim/RamProgram.h"

namespace otpix::drivers::test {

SimulatedBench::SimulatedBench(const std::string& setup, ReplyTamper tamper) {
  bench_ = sim::SimBench::Create(setup, clock, dispatcher, {}, error_);
  if (!bench_) return;
  toollink::HidController* controller = &bench_->Controller();
  if (tamper) {
    tampering_ = std::make_unique<TamperingController>(*controller, std::move(tamper));
    controller = tampering_.get();
  }
  list_ = std::make_unique<toollink::TKelvraDevList>(*controller);
  list_->Activate();
  tool.SetKelvraDevList(list_.get());
}

SimulatedBench::~SimulatedBench() = default;

std::uint16_t SimulatedBench::EnterRamTestMode() {
  using Bytes = std::vector<std::uint8_t>;
  const auto write = [&](const Bytes& bytes) {
    toollink::TKvrByteArray buffer{};
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    return tool.CommsWrite(static_cast<std::uint8_t>(bytes.size()), buffer);
  };
  const auto& block = sim::RamProgramBlock();
  toollink::TKvrByteArray program{};
  std::copy(block.begin(), block.end(), program.begin());

  std::uint16_t result = instances.Driver(DeviceInstance::KSC610Device1).SetupCT();
  if (result == 0) result = tool.PowerOnDUT();
  // Download on (indirect register 0xEB), the block into port 0xFE, download off, run.
  for (const Bytes& bytes : {Bytes{0xFC, 0xEB}, Bytes{0xFD, 0x80}}) {
    if (result == 0) result = write(bytes);
  }
  if (result == 0)
    result = tool.WriteLongBuffer(1, 0xFE, static_cast<std::uint16_t>(block.size()), program);
  for (const Bytes& bytes : {Bytes{0xFC, 0xEB}, Bytes{0xFD, 0x00}, Bytes{0xFF}}) {
    if (result == 0) result = write(bytes);
  }
  return result;
}

}  // namespace otpix::drivers::test
