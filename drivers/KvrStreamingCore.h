#pragma once

#include <cstdint>
#include <memory>

#include "drivers/KvrCore.h"

namespace otpix::drivers {

// Base of the cores that relay the tool's streaming events and carry a register interface,
// a version word and an exit from test mode (every core but KVR412).
class TKvrStreamingCore : public TKvrCore {
 public:
  ~TKvrStreamingCore() override;

  // Handlers that receive the bound tool's streaming events while this core is the one whose
  // tool was bound last.
  toollink::TStreamingEvent OnStreaming;
  toollink::TStreamingErrorEvent OnStreamingError;
  toollink::TStreamingDataMissedEvent OnStreamingDataMissed;

  virtual ToolResult GetVersion(std::uint16_t& ICVersion) = 0;
  virtual ToolResult ExitTestMode() = 0;
  virtual ToolResult ReadReg(std::uint8_t Address, std::uint8_t& Data) = 0;
  virtual ToolResult WriteReg(std::uint8_t Address, std::uint8_t Data) = 0;

  virtual ToolResult StartStreaming(std::uint8_t NoBytesToStream,
                                    const TKvrByteArray& BytesToStream);
  ToolResult StopStreaming();

 protected:
  using TKvrCore::TKvrCore;
  void ToolBound() override;

  // Reads each bank through a fuse control register: writes it with every code (bank number
  // added) in turn, then reads the bank from the data register. Stops at the first failure;
  // banks not yet read keep their values.
  ToolResult ReadBanksByRegister(std::span<std::uint8_t> banks, std::uint8_t controlRegister,
                                 std::uint8_t dataRegister,
                                 std::initializer_list<std::uint8_t> codes);

  // The three pulses of one bank on the cores that step a burn with the commands 0x20, 0xA0,
  // 0xE0 and 0x00 (bank number added): after each pulse, step(command, previous command).
  ToolResult BurnThreePulses(
      std::uint8_t bank, const TBurnValues& burn,
      const std::function<ToolResult(std::uint8_t command, std::uint8_t previous)>& step);

 private:
  // The tool's handlers hold only a weak reference to this, so a core that is destroyed
  // before its tool leaves handlers that do nothing instead of handlers into freed memory.
  std::shared_ptr<TKvrStreamingCore*> FRelayTarget = std::make_shared<TKvrStreamingCore*>(this);
};

}  // namespace otpix::drivers
