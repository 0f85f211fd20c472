/*
 * Turns a setup string into tool setups. The text is split at ';' into tools, each tool at ','
 * into a head and key=value options, and a fault value at ':' into a name and arguments. One
 * ToolParser per tool keeps the first error, prefixed with the 1-based tool number.
 * ParseSetupString stops at the first failure and refuses a serial number used twice.
 */
#include "sim/SetupString.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <set>
#include <utility>

#include "base/Text.h"
#include "sim/FactoryBits.h"

namespace otpix::sim {
namespace {

// The cast to unsigned char keeps isspace defined when char is signed and a byte is negative.
std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// Every part is trimmed and empty parts are kept, so the result is never empty: "a,,b" gives three
// parts with an empty middle one, and "" gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t at = text.find(separator);
    parts.push_back(Trim(text.substr(0, at)));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// A hexadecimal number of 1 to maxDigits digits.
std::optional<std::uint64_t> Hex(std::string_view text, std::size_t maxDigits) {
  std::uint64_t value = 0;
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  // from_chars takes no "0x" prefix, sign or whitespace, and the end check refuses trailing
  // characters, so "1G" fails; at most twelve digits are asked for here, far inside 64 bits.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<unsigned> Decimal(std::string_view text) {
  unsigned value = 0;
  // Nine digits at most keep the value below one billion.
  if (text.empty() || text.size() > 9) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool ValidSerial(std::string_view serial) {
  return !serial.empty() && serial.size() <= 32 && std::ranges::all_of(serial, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
  });
}

// The 1-based position padded to four digits: position 11 gives "SIM0012".
std::string DefaultSerial(std::size_t position) {
  char serial[16];
  std::snprintf(serial, sizeof serial, "SIM%04zu", position + 1);
  return serial;
}

class ToolParser {
 public:
  explicit ToolParser(std::size_t position) : position_(position) {}

  // Fills the tool from its text; false with Error() set when the text is malformed.
  bool Parse(std::string_view text) {
    // Split always yields at least one item, so front() is the head even without a comma.
    const std::vector<std::string_view> items = Split(text, ',');
    if (!ParseHead(items.front())) return false;
    // Options apply in order: a repeated id, addr, fuses or single-value fault keeps the last
    // value, while each error fault is added.
    for (std::size_t i = 1; i < items.size(); ++i)
      if (!ParseOption(items[i])) return false;
    // The version is known only now: an "id" option may have changed it.
    if (tool_.chip) tool_.chip->fuses |= FactoryFuses(tool_.chip->model);
    return true;
  }

  [[nodiscard]] ToolSetup Take() { return std::move(tool_); }
  [[nodiscard]] const std::string& Error() const { return error_; }

 private:
  // Always returns false, so callers can write return Fail(...).
  bool Fail(std::string message) {
    error_ = "tool " + std::to_string(position_ + 1) + ": " + std::move(message);
    return false;
  }

  // model [ "@" firmware ] [ "#" serial ] [ ":" chip ]
  bool ParseHead(std::string_view head) {
    std::string_view chip;
    // Separators come off in grammar order, each at its first occurrence, so everything after the
    // first ':' is the chip and misordered parts land inside another: "m#s@1" makes the serial
    // "s@1", which ValidSerial refuses.
    if (const std::size_t colon = head.find(':'); colon != std::string_view::npos) {
      chip = Trim(head.substr(colon + 1));
      head = Trim(head.substr(0, colon));
      if (chip.empty()) return Fail("a chip name must follow ':'");
    }
    std::string_view serial;
    if (const std::size_t hash = head.find('#'); hash != std::string_view::npos) {
      serial = Trim(head.substr(hash + 1));
      head = Trim(head.substr(0, hash));
      if (!ValidSerial(serial))
        return Fail("serial number \"" + std::string(serial) +
                    "\" must be 1 to 32 letters, digits, '-' or '_'");
    }
    std::string_view firmware;
    const std::size_t at = head.find('@');
    // Whether '@' appeared, not whether text followed it, drives the later checks, so "m@" fails
    // with an empty version.
    if (at != std::string_view::npos) {
      firmware = Trim(head.substr(at + 1));
      head = Trim(head.substr(0, at));
    }
    if (head.empty()) return Fail("the tool model is missing");
    const auto device = FindDeviceModel(head);
    if (!device) return Fail("unknown tool model \"" + std::string(head) + "\"");
    tool_.device = *device;
    tool_.serial = serial.empty() ? DefaultSerial(position_) : std::string(serial);
    tool_.firmware = DefaultFirmware;
    if (at != std::string_view::npos) {
      const auto version = Hex(firmware, 8);
      if (!version)
        return Fail("firmware version \"" + std::string(firmware) +
                    "\" must be 1 to 8 hexadecimal digits");
      tool_.firmware = static_cast<std::uint32_t>(*version);
    }
    // Firmware is parsed first, so a malformed version on a device that is no tool reports the
    // version error; a serial is allowed on any device.
    if (!tool_.device.isTool && (at != std::string_view::npos || !chip.empty()))
      return Fail(tool_.device.name + " is no configuration tool: it takes no firmware or chip");
    if (chip.empty()) return true;
    const auto model = FindChipModel(chip);
    if (!model) {
      return Fail("unknown chip \"" + std::string(chip) + "\" (the chips: " + ChipModelNames() +
                  ")");
    }
    tool_.chip = ChipSetup{*model, 0, {}};
    return true;
  }

  bool ParseOption(std::string_view option) {
    const std::size_t equals = option.find('=');
    if (equals == std::string_view::npos)
      return Fail("option \"" + std::string(option) + "\" must be key=value");
    // Keys match in any case; values keep theirs, and Hex takes either case.
    const std::string key = base::ToLower(Trim(option.substr(0, equals)));
    const std::string_view value = Trim(option.substr(equals + 1));
    // Every option is refused on a device that is no tool; faults are dispatched before the chip
    // check because tool faults need no socket.
    if (!tool_.device.isTool) return Fail(tool_.device.name + " takes no options");
    if (key == "fault") return ParseFault(value);
    if (key != "id" && key != "addr" && key != "fuses")
      return Fail("unknown option \"" + key + "\" (id, addr, fuses or fault)");
    if (!tool_.chip) return Fail("option " + key + " needs a chip in the socket");
    ChipSetup& chip = *tool_.chip;
    if (key == "id") {
      const auto id = Hex(value, 4);
      if (!id) return Fail("id \"" + std::string(value) + "\" must be 1 to 4 hexadecimal digits");
      chip.model.deviceId = static_cast<std::uint16_t>(*id);
    } else if (key == "addr") {
      const auto address = Hex(value, 2);
      if (!address || *address > 0x7F)
        return Fail("addr \"" + std::string(value) + "\" must be an I2C address from 00 to 7F");
      chip.model.i2cAddress = static_cast<std::uint8_t>(*address);
    } else {
      // The shift is guarded because shifting 64 bits by 64 is undefined. With 2 banks, bits is 16
      // and "1FFFF" >> 16 leaves 1, so it is refused. The value replaces earlier fuses; factory
      // fuses are ORed in later and cannot be cleared here.
      const int bits = 8 * BankCount(chip.model.core);
      const auto fuses = Hex(value, 12);
      if (!fuses || (bits < 64 && (*fuses >> bits) != 0))
        return Fail("fuses \"" + std::string(value) + "\" must be hexadecimal and fit the " +
                    std::string(chip.model.name) + "'s " + std::to_string(bits) + " fuses");
      chip.fuses = *fuses;
    }
    return true;
  }

  bool ParseFault(std::string_view fault) {
    // "error:21:3" gives a name and two arguments; only the name is lowercased, and errors echo
    // the whole text.
    const std::vector<std::string_view> parts = Split(fault, ':');
    const std::string name = base::ToLower(parts.front());
    const std::size_t arguments = parts.size() - 1;
    const auto argument = [&](std::size_t i) { return i <= arguments ? parts[i] : ""; };
    // These three act on the chip and need one in the socket; every other fault acts on the tool.
    if (name == "weak" || name == "flaky" || name == "handshake") {
      if (!tool_.chip) return Fail("fault " + name + " needs a chip in the socket");
      ChipFaults& faults = tool_.chip->faults;
      // Bare "weak" lasts until the next burn and "weak:never" (any case) always; flaky and
      // handshake take no argument.
      if (name == "weak" && arguments == 0) {
        faults.weak = WeakFuses::UntilNextBurn;
      } else if (name == "weak" && arguments == 1 && base::ToLower(argument(1)) == "never") {
        faults.weak = WeakFuses::Always;
      } else if (name != "weak" && arguments == 0) {
        (name == "flaky" ? faults.flaky : faults.wrongHandshake) = true;
      } else {
        return Fail("fault \"" + std::string(fault) + "\" takes no such argument");
      }
      return true;
    }
    ToolFaults& faults = tool_.faults;
    if (name == "stale" && arguments == 0) {
      faults.staleReplies = true;
      return true;
    }
    if (name == "error" && arguments == 2) {
      const auto command = Hex(argument(1), 2);
      const auto code = Hex(argument(2), 4);
      if (!command || !code || *code == 0)
        return Fail("fault \"" + std::string(fault) +
                    "\" must be error:<command, 2 hex digits>:<code, 4 hex digits, not 0>");
      // Error faults accumulate; WriteReport answers with the first whose command matches.
      faults.errors.push_back(
          {static_cast<std::uint8_t>(*command), static_cast<std::uint16_t>(*code)});
      return true;
    }
    if (name == "silentcmd" && arguments == 1) {
      const auto command = Hex(argument(1), 2);
      if (!command)
        return Fail("fault \"" + std::string(fault) + "\" needs a command code of 2 hex digits");
      faults.silentCommand = static_cast<std::uint8_t>(*command);
      return true;
    }
    const bool counted =
        name == "silent" || name == "unplug" || name == "interleave" || name == "latency";
    if (!counted || arguments != 1) return Fail("unknown fault \"" + std::string(fault) + "\"");
    const auto n = Decimal(argument(1));
    const bool exchange = name == "silent" || name == "unplug";
    // silent and unplug count exchanges from 1, so 0 is refused.
    if (!n || (exchange && *n == 0) || (name == "interleave" && *n > 16) ||
        (name == "latency" && *n > 10'000))
      return Fail("fault \"" + std::string(fault) + "\" needs a number " +
                  (exchange               ? "from 1"
                   : name == "interleave" ? "from 0 to 16"
                                          : "from 0 to 10000"));
    if (name == "silent") faults.silentFrom = *n;
    if (name == "unplug") faults.unplugAfter = *n;
    if (name == "interleave") faults.interleavedReports = *n;
    if (name == "latency") faults.latency = std::chrono::milliseconds(*n);
    return true;
  }

  std::size_t position_;
  ToolSetup tool_;
  std::string error_;
};

}  // namespace

BenchSetup ParseSetupString(std::string_view text) {
  BenchSetup bench;
  // Blank text gives a bench with no tools and no error.
  if (Trim(text).empty()) return bench;
  // A trailing ';' gives an empty last tool, which is refused.
  const std::vector<std::string_view> tools = Split(text, ';');
  std::set<std::string> serials;
  for (std::size_t i = 0; i < tools.size(); ++i) {
    ToolParser parser(i);
    if (tools[i].empty()) return BenchSetup{{}, "tool " + std::to_string(i + 1) + ": empty"};
    if (!parser.Parse(tools[i])) return BenchSetup{{}, parser.Error()};
    ToolSetup tool = parser.Take();
    // Defaults count too: tool 1 with "#SIM0002" and an unnamed tool 2 collide, and the error
    // names tool 2.
    if (!serials.insert(tool.serial).second)
      return BenchSetup{{},
                        "tool " + std::to_string(i + 1) + ": serial number " + tool.serial +
                            " is already used by another tool"};
    bench.tools.push_back(std::move(tool));
  }
  return bench;
}

}  // namespace otpix::sim
