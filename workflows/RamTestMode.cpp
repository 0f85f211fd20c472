#include <array>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "workflows/ChipConnection.h"

namespace otpix::workflows {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes each byte group as one CommsWrite; the first failure, or success.
toollink::ToolResult WriteAll(ToolPort& tool, std::initializer_list<Bytes> writes) {
  for (const Bytes& bytes : writes) {
    if (const toollink::ToolResult result = tool.CommsWrite(bytes); !result.Ok()) return result;
  }
  return toollink::ResultOK;
}

// Sets bits 1, 2 and 6 of the third byte of register 0x08.
toollink::ToolResult SetConfigBits(ToolPort& tool) {
  std::array<std::uint8_t, 3> value{};
  if (const toollink::ToolResult result = tool.I2CRead(0x08, value); !result.Ok()) return result;
  return tool.CommsWrite(
      Bytes{0x08, value[0], value[1], static_cast<std::uint8_t>(value[2] | 0x46)});
}

}  // namespace

// The KSC620/KSC630 test-mode entry: a block of the RAM program is downloaded into the chip,
// which then runs it and answers in test mode.
toollink::ToolResult ChipConnection::EnterRamTestMode() {
  using toollink::TStopBitControl;
  ToolPort& tool = ctx_.tool;
  ChipDriver& driver = Component(DeviceInstance::KSC610Device1);
  const auto fail = [&](toollink::ToolResult code) {
    static_cast<void>(driver.PowerOff());  // already failing; the first code is the one reported
    return code;
  };

  for (const auto& step : std::initializer_list<std::function<toollink::ToolResult()>>{
           [&] { return driver.PowerOff(); }, [&] { return tool.PowerOffPSU(); },
           [&] { return driver.SetupCT(); }, [&] { return tool.PowerOnDUT(); },
           [&] { return tool.StopBitControl(TStopBitControl::sbOff); }}) {
    if (const toollink::ToolResult result = step(); !result.Ok()) return fail(result);
  }
  // Reset pulse on tool line 2; the chip shows any problem in the steps that follow.
  static_cast<void>(tool.IOWrite(2, 1));
  Wait(10);
  static_cast<void>(tool.IOWrite(2, 2));

  for (int pass = 0; pass < 2; ++pass) {
    if (const toollink::ToolResult result = SetConfigBits(tool); !result.Ok()) return fail(result);
  }
  if (const toollink::ToolResult result = WriteAll(
          tool,
          {{0xFC, 0x99}, {0xFD, 0x80}, {0xFC, 0xEB}, {0xFD, 0x80}, {0xFC, 0xEA}, {0xFD, 0x00}});
      !result.Ok()) {
    return fail(result);
  }
  const std::span<const std::uint8_t> block(HexFile.data() + devicedata::kRamBlockStart,
                                            devicedata::kRamBlockSize);
  if (const toollink::ToolResult result = tool.WriteLongBuffer(1, 0xFE, block); !result.Ok()) {
    return fail(result);
  }
  if (const toollink::ToolResult result = WriteAll(tool, {{0xFC, 0xEB}, {0xFD, 0x00}});
      !result.Ok()) {
    return fail(result);
  }
  // The stop condition is suppressed for the start-up writes; a refusal shows in those writes.
  static_cast<void>(tool.StopBitControl(TStopBitControl::sbOff));
  if (const toollink::ToolResult result =
          WriteAll(tool, {{0xFC, 0x0E}, {0xFD, 0xC0}, {0xFC, 0x0F}, {0xFD, 0x2C}});
      !result.Ok()) {
    return fail(result);
  }
  if (const toollink::ToolResult result = tool.StopBitControl(TStopBitControl::sbRestore);
      !result.Ok()) {
    return fail(result);
  }
  if (const toollink::ToolResult result =
          WriteAll(tool, {{0xFF}, {0x0E, 0x07}, {0x0F, 0xFF}, {0xE1}});
      !result.Ok()) {
    static_cast<void>(
        tool.StopBitControl(TStopBitControl::sbRestore));  // best effort on the way out
    return fail(result);
  }
  return toollink::ResultOK;
}

}  // namespace otpix::workflows
