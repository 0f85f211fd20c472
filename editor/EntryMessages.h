#pragma once

// The texts the fuse string entry shows.
namespace otpix::editor {

inline constexpr const char* kCheckValueMessage =
    "The selection value is invalid.\nPlease check the value and try again.";
inline constexpr const char* kClosestSelectionMessage =
    "The selection value is invalid.\nA selection closest to your input was selected.";

}  // namespace otpix::editor
