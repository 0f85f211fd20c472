#pragma once

#include <cstdint>

#include "drivers/KVR418Class.h"
#include "drivers/KscDevice.h"

namespace otpix::drivers {

// Device component on core KVR418: leaves test mode by clearing bit 1 of register 0x10 first.
class TKvr418Device : public TKscStreamingDevice<TKVR418Class> {
 public:
  ToolResult ExitTestMode() override;

 protected:
  explicit TKvr418Device(std::uint8_t streamingBytes);
};

// KSC520: streams 18 bytes.
class TKSC520Device : public TKvr418Device {
 public:
  TKSC520Device() : TKvr418Device(18) {}
};

// KSC540: streams 13 bytes.
class TKSC540Device : public TKvr418Device {
 public:
  TKSC540Device() : TKvr418Device(13) {}
};

}  // namespace otpix::drivers
