#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace otpix::cli {

// A chip name the selection window offers and the device name that choosing it passes on.
struct OfferedChip {
  std::string_view name;      // as the user types or clicks it
  std::string_view device;    // the device name the selection works with
  std::string_view channels;  // the channel group of its button
  bool listed;                // shown by the window; the others only answer to their name
};

// Every name, listed ones in the window's group and grid order first.
[[nodiscard]] std::span<const OfferedChip> OfferedChips();

// The device name for a typed chip name (letter case ignored); nullopt for a name the window
// does not offer.
[[nodiscard]] std::optional<std::string> DeviceNameOf(std::string_view typed);

}  // namespace otpix::cli
