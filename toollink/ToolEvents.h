#pragma once

#include <cstdint>
#include <functional>
#include <span>

// Event types of the tool list and the tool command component. An empty function is an
// unassigned event.
namespace otpix::toollink {

// A request exactly as it was written to the tool (report ID at byte 0, message ID at byte 1).
using TSendCommandsEvent = std::function<void(std::span<const std::uint8_t> Command)>;
// Size bytes of streaming data (Data holds at least Size bytes) from the tool with HIDToolID.
using TStreamingEvent = std::function<void(std::uint16_t Size, std::uint8_t HIDToolID,
                                           std::span<const std::uint8_t> Data)>;
using TStreamingErrorEvent = std::function<void(std::uint16_t StreamingErrorCode)>;
using TStreamingDataMissedEvent = std::function<void(std::uint8_t HidToolID)>;

}  // namespace otpix::toollink
