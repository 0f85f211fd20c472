#pragma once

namespace otpix::app {

// The widths of the option panel's two columns at 96 dpi: the options (titles and drop-downs)
// and the IC data (the read values). A special frame lines its own columns up with them.
inline constexpr int kOptionsWidth = 536;
inline constexpr int kIcDataWidth = 266;

}  // namespace otpix::app
