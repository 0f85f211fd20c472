#pragma once

#include <QFont>

namespace otpix::app {

// The Windows fonts the window was drawn with, used when installed; otherwise the nearest
// family of the desktop stands in.
inline constexpr const char* kWindowFont = "Tahoma";
inline constexpr const char* kTitleFont = "Lucida Console";
inline constexpr const char* kChoiceFont = "Verdana";

// A font of the family (or its stand-in) at a size given in pixels at 96 dpi.
[[nodiscard]] QFont PixelFont(const char* family, int pixels, bool bold);

}  // namespace otpix::app
