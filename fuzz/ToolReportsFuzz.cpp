// The tool's input reports: arbitrary reports, arriving late or never, fed to whole exchanges
// and to the read, burn and verify sequences of every device component. Every exchange ends by
// its deadline, no burn pulse follows an answer that stopped the sequence, and an operation
// whose exchanges failed never reports success.
#include <memory>
#include <string>
#include <vector>

#include "Finding.h"
#include "FuzzInput.h"
#include "ScriptedTool.h"
#include "drivers/DeviceInstances.h"
#include "toollink/KelvraDevList.h"
#include "toollink/KelvraHidTool.h"
#include "toollink/ToolResults.h"

namespace otpix::fuzz {
namespace {

constexpr std::uint8_t kCommsReadCommand = 0x0A;
constexpr std::uint8_t kFuseBurnCommand = 0x0E;
constexpr std::chrono::milliseconds kDeadline{2000};

struct Bench {
  explicit Bench(FuzzInput& input)
      : device(std::make_shared<ScriptedToolDevice>(input, clock, kDeadline)),
        controller(device),
        list(controller),
        tool(clock),
        instances(tool, clock) {
    list.Activate();
    tool.SetKelvraDevList(&list);
    tool.SetExchangeTimeout(kDeadline);
  }

  ManualClock clock;
  std::shared_ptr<ScriptedToolDevice> device;
  ScriptedController controller;
  toollink::TKelvraDevList list;
  toollink::TKelvraHidTool tool;
  drivers::TDeviceInstances instances;
};

// Raw exchanges: a reply is only ever taken from a report that answers the request.
void RunExchanges(Bench& bench, FuzzInput& input) {
  const int count = input.Byte() % 4;
  for (int i = 0; i < count; ++i) {
    toollink::TKvrByteArray send{};
    toollink::TKvrByteArray receive{};
    send[2] = input.Byte();
    send[3] = input.Byte();
    const auto start = bench.clock.Now();
    const toollink::ToolResult result = bench.tool.SendReceive(send, receive);
    Expect(bench.clock.Now() - start <= kDeadline, "an exchange outlasts its deadline");
    const bool failed = bench.device->Exchanges().back().failed;
    Expect(failed == !result.Ok(), failed ? "a failed exchange is reported as success"
                                          : "an answered exchange is reported as failed");
  }
}

// One operation of a device component: once an exchange failed, no burn pulse may follow, and
// the operation may not succeed unless the exchanges whose failure the component may pass over
// are the only ones that failed.
template <typename Operation>
void RunOperation(Bench& bench, const std::string& name, Operation operation) {
  const std::size_t first = bench.device->Exchanges().size();
  const toollink::ToolResult result = operation();
  const auto& exchanges = bench.device->Exchanges();
  std::string trace = name + " returned " + std::to_string(result.Code()) + " after";
  for (std::size_t k = first; k < exchanges.size(); ++k) {
    trace += " " + std::to_string(exchanges[k].command) + (exchanges[k].failed ? "!" : "");
  }
  bool stopped = false;
  for (std::size_t k = first; k < exchanges.size(); ++k) {
    Expect(!(stopped && exchanges[k].command == kFuseBurnCommand),
           "a burn pulse follows an answer that stopped the sequence: " + trace);
    // The one-byte read before a KVR500 pulse only gives the chip time: its failure is passed
    // over by design.
    const bool passedOver = exchanges[k].command == kCommsReadCommand && k + 1 < exchanges.size() &&
                            exchanges[k + 1].command == kFuseBurnCommand;
    stopped = stopped || (exchanges[k].failed && !passedOver);
  }
  if (result == 0 && first < exchanges.size()) {
    Expect(!exchanges.back().failed,
           "an operation whose last exchange failed reports success: " + trace);
  }
}

void RunComponent(Bench& bench, FuzzInput& input) {
  const auto instance =
      static_cast<drivers::DeviceInstance>(input.Byte() % drivers::kDeviceInstanceCount);
  drivers::TDeviceDriver& driver = bench.instances.Driver(instance);
  std::vector<std::uint8_t> banks(driver.FuseBankCount());
  const std::string component = "component " + std::to_string(static_cast<int>(instance)) + " ";
  RunOperation(bench, component + "SetupCT", [&] { return driver.SetupCT(); });
  RunOperation(bench, component + "EnterTestMode",
               [&] { return driver.EnterTestMode(std::nullopt); });
  RunOperation(bench, component + "ReadFuses", [&] { return driver.ReadFuses(banks); });
  for (std::uint8_t& bank : banks) bank = input.Byte();
  const drivers::TBurnValues burn{input.Byte(), input.Byte(), input.Byte(), input.Byte()};
  const bool readBeforeBurn = (input.Byte() & 1) != 0;
  RunOperation(bench, component + "WriteFuses",
               [&] { return driver.WriteFuses(banks, burn, readBeforeBurn); });
  RunOperation(bench, component + "VerifyFuses", [&] { return driver.VerifyFuses(banks); });
  RunOperation(bench, component + "PowerOff", [&] { return driver.PowerOff(); });
}

}  // namespace
}  // namespace otpix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  otpix::fuzz::FuzzInput input(data, size);
  otpix::fuzz::Bench bench(input);
  otpix::fuzz::RunExchanges(bench, input);
  otpix::fuzz::RunComponent(bench, input);
  return 0;
}
