/*
 * Adapts ToolPort to the HID tool and its tool list. Data goes through a single transfer buffer,
 * which is cleared before each write.
 */
#include "workflows/HidToolPort.h"

#include <algorithm>

namespace otpix::workflows {

HidToolPort::HidToolPort(toollink::TKelvraHidTool& tool, toollink::TKelvraDevList& list)
    : tool_(tool), list_(list) {}

bool HidToolPort::HasConnectedTool() const {
  return tool_.CurrentDevice() != nullptr && tool_.Connected();
}

// Reselects the device chosen earlier. When none is chosen or the reselection fails, it falls back
// to device 0 and ignores the result.
void HidToolPort::ChooseCurrentTool() {
  // With no tool left to choose, the product ID reads 0 and the arrival check names none.
  if (tool_.DeviceSelected() && tool_.ReselectDevice()) return;
  static_cast<void>(tool_.SetCurrentDevice(0));
}

// Copies at most the buffer's size and leaves the rest of the buffer zero, so nothing from an
// earlier transfer is sent again.
toollink::TKvrByteArray& HidToolPort::Load(std::span<const std::uint8_t> bytes) {
  buffer_->fill(0);
  std::ranges::copy(bytes.first(std::min(bytes.size(), buffer_->size())), buffer_->begin());
  return *buffer_;
}

// The requested length is capped at 255 so it fits the tool's 8-bit count. data is filled only on
// success and is left untouched on failure.
toollink::ToolResult HidToolPort::I2CRead(std::uint8_t address, std::span<std::uint8_t> data) {
  const auto size = static_cast<std::uint8_t>(std::min<std::size_t>(data.size(), 255));
  const toollink::ToolResult result = tool_.I2CRead(address, size, *buffer_);
  if (result.Ok()) std::copy_n(buffer_->begin(), size, data.begin());
  return result;
}

toollink::ToolResult HidToolPort::CommsWrite(std::span<const std::uint8_t> bytes) {
  toollink::TKvrByteArray& data = Load(bytes);
  return tool_.CommsWrite(static_cast<std::uint16_t>(bytes.size()), data);
}

toollink::ToolResult HidToolPort::WriteLongBuffer(std::uint8_t addressSize, std::uint16_t address,
                                                  std::span<const std::uint8_t> data) {
  const toollink::TKvrByteArray& bytes = Load(data);
  return tool_.WriteLongBuffer(addressSize, address, static_cast<std::uint16_t>(data.size()),
                               bytes);
}

}  // namespace otpix::workflows
