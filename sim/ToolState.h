#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace otpix::sim {

// Wire codes the tool firmware understands.
namespace wire {
inline constexpr std::uint8_t it412 = 1, it420 = 2, it418 = 3, it445 = 4, it500 = 5;
inline constexpr std::uint8_t ct412 = 1, ct420 = 2, ctSPI = 3, ctI2C = 4, ct446 = 5,
                              ctUART_1WIRE = 6, ct448 = 7, ct1WIRE_Bus = 8, ctI2CPolling = 9;
}  // namespace wire

struct I2cSettings {
  bool configured = false;
  std::uint8_t type = 0;
  std::uint8_t pullUps = 0;
  std::uint8_t address = 0;
  std::uint8_t readyPin = 0;
  std::uint8_t stopCommand = 0;
  std::uint8_t polling = 0;
  std::uint8_t addressSize = 0;
};

// Measurement streaming: the set-up bytes being collected, then frames of reports.
struct StreamingState {
  bool active = false;
  bool paused = false;
  bool longStreaming = false;
  unsigned collectTotal = 0;  // set-up bytes announced by the first request, 0 when idle
  std::uint16_t longLength = 0;
  std::uint16_t longSetupLength = 0;
  unsigned frameLength = 0;  // payload bytes per frame
  unsigned frameOffset = 0;  // payload bytes of the current frame already sent
  std::uint8_t counter = 0;
  std::uint8_t sample = 0;
};

// What a configuration tool keeps between commands. Zero means "not set yet".
struct ToolState {
  std::uint8_t icType = 0;
  bool dutVoltageSet = false;
  std::uint16_t dutVoltageCode = 0;
  std::uint16_t psuVoltageCode = 0;
  std::uint8_t levelShifter = 0;
  std::uint8_t commsType = 0;
  std::uint8_t commsSpeed = 0;
  std::uint32_t customSpeedHz = 0;
  I2cSettings i2c;
  bool stopBitSuppressed = false;
  bool waitForRdy = false;
  bool dutPowered = false;
  bool psuPowered = false;
  std::uint8_t ledColour = 0;
  std::array<std::uint8_t, 9> ioLines{1, 1, 1, 1, 1, 1, 1, 1, 1};  // 1 low, 2 high
  std::uint8_t selectedDut = 0;
  std::array<std::uint16_t, 4> relays{};
  std::uint16_t relaySelection = 0;
  bool haltCharge = false;
  std::vector<std::uint8_t> eventMode;
  std::vector<std::uint8_t> longBuffer = std::vector<std::uint8_t>(8192, 0);
  StreamingState streaming;
  std::map<std::uint32_t, std::uint8_t> memory;  // written on the fly
  bool swimSession = false;
  std::map<std::uint16_t, std::uint8_t> swimFlash;
  bool testerInitialised = false;
};

}  // namespace otpix::sim
