#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace otpix::cli {

// Exit statuses of the program.
inline constexpr int kExitDone = 0;      // the command did what it was asked
inline constexpr int kExitFailed = 1;    // the workflow reported a failure or the user refused
inline constexpr int kExitBadInput = 2;  // bad command line, unknown chip, unusable input file

// One option item as the result shows it (UTF-8).
struct OptionLine {
  std::string title;
  std::string caption;  // the choice the selection shows
  std::vector<std::string> choices;
  std::string bits;  // the bit pattern of the shown choice
  int from = 0;
  int to = 0;
  bool enabled = true;
  std::optional<std::string> read;  // after a read: the chip's value
  bool differs = false;             // the chip's value is not the selection
};

// One row of a listing (tools, chips): named fields in column order.
using ListingRow = std::vector<std::pair<std::string, std::string>>;

// What a command produced besides the messages.
struct CommandResult {
  int exitStatus = kExitFailed;
  std::string error;  // the problem behind exit status 2

  bool showsChip = false;         // the device, fuse string and options are part of the result
  std::string deviceId;           // the chip's
  std::string catalogueDeviceId;  // the catalogue row's in use
  bool nearestVersion = false;    // the chip's own ID has no row: the nearest version's is used
  std::string displayName;
  std::string fuseString;
  std::optional<std::string> icData;
  std::vector<OptionLine> options;
  // KSC520/KSC540: each control of the special option frame and what it shows.
  std::vector<std::pair<std::string, std::string>> frame;

  std::optional<std::string> partNumber;  // the order part number of an export
  std::optional<std::string> exportFile;
  std::optional<std::string> configFile;

  std::string listingName;  // "tools" or "chips"; empty without a listing
  std::vector<ListingRow> listing;

  [[nodiscard]] bool Ok() const { return exitStatus == kExitDone; }
};

}  // namespace otpix::cli
