#include "sim/StateFile.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/AtomicFile.h"
#include "sim/Json.h"

namespace otpix::sim {
namespace {

constexpr std::string_view FormatName = "otpix-sim-state";
constexpr double FormatVersion = 1;

const std::string* Text(const JsonValue& object, std::string_view key) {
  const JsonValue* member = object.Member(key);
  return member != nullptr && member->type == JsonValue::Type::String ? &member->text : nullptr;
}

StateRead Invalid(std::string problem) {
  return {{}, std::move(problem)};
}

}  // namespace

StateRead ParseState(std::string_view text) {
  const JsonParse parsed = ParseJson(text);
  if (!parsed.value) return Invalid(parsed.error);
  const JsonValue& root = *parsed.value;
  const std::string* format = root.type == JsonValue::Type::Object ? Text(root, "format") : nullptr;
  const JsonValue* version = root.Member("version");
  if (format == nullptr || *format != FormatName)
    return Invalid("not a simulator state file (\"format\" must be \"otpix-sim-state\")");
  if (version == nullptr || version->type != JsonValue::Type::Number ||
      version->number != FormatVersion)
    return Invalid("unsupported state file version (this program reads version 1)");
  const JsonValue* chips = root.Member("chips");
  if (chips == nullptr || chips->type != JsonValue::Type::Array)
    return Invalid("\"chips\" must be a list");
  StateRead read;
  for (std::size_t i = 0; i < chips->items.size(); ++i) {
    const JsonValue& entry = chips->items[i];
    const std::string where = "chip entry " + std::to_string(i + 1) + ": ";
    const std::string* tool = entry.type == JsonValue::Type::Object ? Text(entry, "tool") : nullptr;
    const std::string* chip = tool != nullptr ? Text(entry, "chip") : nullptr;
    const std::string* fuses = chip != nullptr ? Text(entry, "fuses") : nullptr;
    if (fuses == nullptr)
      return Invalid(where + "needs the texts \"tool\", \"chip\" and \"fuses\"");
    std::uint64_t value = 0;
    const char* end = fuses->data() + fuses->size();
    if (fuses->empty() || fuses->size() > 12 ||
        std::from_chars(fuses->data(), end, value, 16).ptr != end)
      return Invalid(where + "\"fuses\" must be 1 to 12 hexadecimal digits");
    read.chips.push_back({*tool, *chip, value});
  }
  return read;
}

std::string FormatState(const std::vector<ChipState>& chips) {
  std::string text = "{\n  \"format\": \"otpix-sim-state\",\n  \"version\": 1,\n  \"chips\": [";
  for (std::size_t i = 0; i < chips.size(); ++i) {
    char fuses[16];
    std::snprintf(fuses, sizeof fuses, "%012llX", static_cast<unsigned long long>(chips[i].fuses));
    text += i == 0 ? "\n" : ",\n";
    text += "    {\"tool\": " + JsonQuote(chips[i].tool) +
            ", \"chip\": " + JsonQuote(chips[i].chip) + ", \"fuses\": \"" + fuses + "\"}";
  }
  return text + (chips.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

StateRead ReadStateFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return {};
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  if (!file) return Invalid("state file " + path.string() + " cannot be read");
  StateRead read = ParseState(content.str());
  if (!read.error.empty()) read.error = "state file " + path.string() + ": " + read.error;
  return read;
}

std::string WriteStateFile(const std::filesystem::path& path, const std::vector<ChipState>& chips) {
  const base::Status written = base::WriteFileAtomically(path.string(), FormatState(chips));
  if (written.Ok()) return {};
  return "state file " + path.string() + " cannot be written: " + written.Reason();
}

}  // namespace otpix::sim
