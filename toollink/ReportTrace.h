#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace otpix::toollink {

enum class ReportDirection { Written, Read };

// Receives every report the transport writes and every input report it reads, in order.
using ReportTracer =
    std::function<void(ReportDirection direction, std::span<const std::uint8_t> report)>;

}  // namespace otpix::toollink
