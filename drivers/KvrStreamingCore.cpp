/*
 * Relays the bound tool's streaming events to this core's handlers and provides helpers for the
 * cores built on it. ToolBound installs tool handlers that capture only a weak pointer to
 * FRelayTarget. Each event therefore first checks that the core still exists and has a handler
 * set. ReadBanksByRegister and BurnThreePulses work through the concrete core's WriteReg, ReadReg
 * and BurnPulse.
 */
#include "drivers/KvrStreamingCore.h"

namespace otpix::drivers {

TKvrStreamingCore::~TKvrStreamingCore() = default;

void TKvrStreamingCore::ToolBound() {
  const std::weak_ptr<TKvrStreamingCore*> target = FRelayTarget;
  auto& tool = *HIDTool();
  tool.OnStreaming = [target](std::uint16_t Size, std::uint8_t HIDToolID,
                              std::span<const std::uint8_t> Data) {
    // When the core has expired or its handler is empty, the event is dropped silently.
    if (const auto core = target.lock(); core && (*core)->OnStreaming)
      (*core)->OnStreaming(Size, HIDToolID, Data);
  };
  tool.OnStreamingError = [target](std::uint16_t StreamingErrorCode) {
    if (const auto core = target.lock(); core && (*core)->OnStreamingError)
      (*core)->OnStreamingError(StreamingErrorCode);
  };
  tool.OnStreamingDataMissed = [target](std::uint8_t HidToolID) {
    if (const auto core = target.lock(); core && (*core)->OnStreamingDataMissed)
      (*core)->OnStreamingDataMissed(HidToolID);
  };
}

ToolResult TKvrStreamingCore::StartStreaming(std::uint8_t NoBytesToStream,
                                             const TKvrByteArray& BytesToStream) {
  return Tool().StartStreaming(NoBytesToStream, BytesToStream);
}

ToolResult TKvrStreamingCore::ReadBanksByRegister(std::span<std::uint8_t> banks,
                                                  std::uint8_t controlRegister,
                                                  std::uint8_t dataRegister,
                                                  std::initializer_list<std::uint8_t> codes) {
  for (std::size_t bank = 0; bank < banks.size(); ++bank) {
    for (const std::uint8_t code : codes) {
      // The bank index is added to every code: codes {0x10, 0x20} on bank 3 write 0x13, then 0x23.
      const auto control = static_cast<std::uint8_t>(code + bank);
      if (const auto result = WriteReg(controlRegister, control); !result.Ok()) return result;
    }
    std::uint8_t value = 0;
    if (const auto result = ReadReg(dataRegister, value); !result.Ok()) return result;
    banks[bank] = value;
  }
  return toollink::ResultOK;
}

ToolResult TKvrStreamingCore::BurnThreePulses(
    std::uint8_t bank, const TBurnValues& burn,
    const std::function<ToolResult(std::uint8_t command, std::uint8_t previous)>& step) {
  static constexpr std::uint8_t kSequence[] = {0x20, 0xA0, 0xE0, 0x00};
  // Starting at index 1 pairs each command with the one before it. For bank 1 the steps get (0xA1,
  // 0x21), (0xE1, 0xA1) and (0x01, 0xE1), and each step runs after its pulse.
  for (std::size_t index = 1; index < std::size(kSequence); ++index) {
    ToolResult result = BurnPulse(burn);
    if (result.Ok())
      result = step(static_cast<std::uint8_t>(kSequence[index] + bank),
                    static_cast<std::uint8_t>(kSequence[index - 1] + bank));
    if (!result.Ok()) return result;
  }
  return toollink::ResultOK;
}

ToolResult TKvrStreamingCore::StopStreaming() {
  return Tool().StopStreaming();
}

}  // namespace otpix::drivers
