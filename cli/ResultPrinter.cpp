/*
 * Turns a command's transcript and result into text for a terminal or into one JSON document. Text
 * mode writes everything into a buffer first and passes it through VisibleControls in one go. JSON
 * mode builds an ordered object, so keys keep their insertion order, and dumps it compact on one
 * line with invalid UTF-8 replaced. The several-tools form holds one such result object per tool,
 * each led by the tool's serial.
 */
#include "cli/ResultPrinter.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string_view>

#include "base/Text.h"

namespace otpix::cli {
namespace {

using Json = nlohmann::ordered_json;

void PrintEntry(std::ostream& out, const TranscriptEntry& entry) {
  // Info and error lines get one-letter prefixes. A box prints its kind in brackets before each
  // line of its text, then one more line with the answer it got.
  switch (entry.kind) {
    case TranscriptEntry::Kind::Info:
      PrintPrefixed(out, "I", entry.text);
      return;
    case TranscriptEntry::Kind::Error:
      PrintPrefixed(out, "E", entry.text);
      return;
    case TranscriptEntry::Kind::Box:
      break;
  }
  const std::string prefix = "[" + std::string(entry.KindName()) + "]";
  PrintPrefixed(out, prefix, entry.text);
  out << prefix << " -> " << entry.AnswerName() << '\n';
}

void PrintChip(std::ostream& out, const CommandResult& result) {
  out << "device: " << result.displayName << '\n';
  out << "device ID: " << result.deviceId;
  // The catalogued ID is added only when the chip matched a nearest catalogued version rather than
  // its own.
  if (result.nearestVersion) out << " (nearest catalogued: " << result.catalogueDeviceId << ")";
  out << '\n';
  out << "fuse string: " << result.fuseString << '\n';
  if (result.icData) out << "ic data: " << *result.icData << '\n';
  for (const auto& [control, value] : result.frame)
    out << "frame " << control << ": " << value << '\n';
  for (const OptionLine& option : result.options) {
    // An option read from a chip shows the read value, starred when it differs; otherwise the
    // option's caption is printed.
    if (option.read) {
      out << option.title << ": " << *option.read << (option.differs ? " *" : "") << '\n';
    } else {
      out << option.title << ": " << option.caption << '\n';
    }
  }
}

Json OptionJson(const OptionLine& option) {
  Json json = {{"title", option.title},    {"caption", option.caption}, {"choices", option.choices},
               {"bits", option.bits},      {"from", option.from},       {"to", option.to},
               {"enabled", option.enabled}};
  // read and differs appear only for options read from a chip, so a reader of the JSON must treat
  // them as optional.
  if (option.read) {
    json["read"] = *option.read;
    json["differs"] = option.differs;
  }
  return json;
}

Json MessagesJson(const Transcript& transcript) {
  Json messages = Json::array();
  for (const TranscriptEntry& entry : transcript.Entries()) {
    Json message = {{"kind", entry.KindName()}, {"text", entry.text}};
    // Only box entries carry the box and answer keys.
    if (entry.kind == TranscriptEntry::Kind::Box) {
      message["box"] = true;
      message["answer"] = entry.AnswerName();
    }
    messages.push_back(std::move(message));
  }
  return messages;
}

// Named texts in their order, as one object.
Json FieldsJson(const std::vector<std::pair<std::string, std::string>>& fields) {
  Json json = Json::object();
  // Assigning by name means a repeated name keeps its first position but takes the last value.
  for (const auto& [name, value] : fields) json[name] = value;
  return json;
}

Json ResultJson(const std::string& command, const Transcript& transcript,
                const CommandResult& result) {
  // The optional keys follow in a fixed order, each added only when its value is set, and messages
  // always comes last.
  Json json = {{"command", command}, {"ok", result.Ok()}, {"exitStatus", result.exitStatus}};
  if (!result.error.empty()) json["error"] = result.error;
  if (!result.deviceId.empty()) json["deviceId"] = result.deviceId;
  // The chip keys appear together under showsChip; options is then always present, possibly as an
  // empty array.
  if (result.showsChip) {
    json["catalogueDeviceId"] = result.catalogueDeviceId;
    json["nearestVersion"] = result.nearestVersion;
    json["displayName"] = result.displayName;
    json["fuseString"] = result.fuseString;
    if (result.icData) json["icData"] = *result.icData;
    if (!result.frame.empty()) json["frame"] = FieldsJson(result.frame);
    Json options = Json::array();
    for (const OptionLine& option : result.options) options.push_back(OptionJson(option));
    json["options"] = std::move(options);
  }
  if (!result.listingName.empty()) {
    Json rows = Json::array();
    for (const ListingRow& row : result.listing) rows.push_back(FieldsJson(row));
    // The listing's key is its own name, e.g. chips for the chip list.
    json[result.listingName] = std::move(rows);
  }
  if (result.partNumber) json["partNumber"] = *result.partNumber;
  if (result.exportFile) json["exportFile"] = *result.exportFile;
  if (result.configFile) json["configFile"] = *result.configFile;
  json["messages"] = MessagesJson(transcript);
  return json;
}

// Texts from the command line or a file may hold bytes that are no UTF-8: each such byte
// becomes U+FFFD, so the document stays valid JSON.
std::string Dump(const Json& json) {
  // An indent of -1 gives compact output on one line, and ensure_ascii false keeps UTF-8 text as
  // it is.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

void PrintPrefixed(std::ostream& out, std::string_view prefix, std::string_view text) {
  std::size_t start = 0;
  for (;;) {
    // Splitting at each newline, a trailing newline leaves one last line that is the prefix alone:
    // "a\nb\n" prints three lines, and empty text prints one.
    const std::size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end - start);
    out << prefix;
    if (!line.empty()) out << ' ' << line;
    out << '\n';
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

void PrintText(const Transcript& transcript, const CommandResult& result, std::ostream& terminal) {
  // Texts from outside (the update server's names, archive entries, files) reach a terminal here:
  // their control characters are shown, never obeyed.
  std::ostringstream out;
  for (const TranscriptEntry& entry : transcript.Entries()) PrintEntry(out, entry);
  if (result.showsChip) PrintChip(out, result);
  for (const ListingRow& row : result.listing) {
    std::string line;
    // Listing values are joined by two spaces; field names are not printed.
    for (const auto& [name, value] : row) line += (line.empty() ? "" : "  ") + value;
    out << line << '\n';
  }
  if (result.configFile) out << "configuration file: " << *result.configFile << '\n';
  if (result.partNumber) out << "part number: " << *result.partNumber << '\n';
  if (result.exportFile) out << "export file: " << *result.exportFile << '\n';
  terminal << base::VisibleControls(out.str());
}

std::string FormatJson(const std::string& command, const Transcript& transcript,
                       const CommandResult& result) {
  return Dump(ResultJson(command, transcript, result));
}

std::string FormatToolsJson(const std::string& command, const std::vector<ToolReport>& tools,
                            int exitStatus, long long elapsedMs,
                            const std::vector<std::string>& failed) {
  Json array = Json::array();
  for (const ToolReport& tool : tools) {
    Json json = {{"serial", tool.serial}};
    // serial is inserted first, and update appends the result's keys after it in their order.
    json.update(ResultJson(command, tool.transcript, tool.result));
    array.push_back(std::move(json));
  }
  // ok here follows only the combined exit status, not each tool's own result.
  const Json json = {{"command", command},        {"ok", exitStatus == kExitDone},
                     {"exitStatus", exitStatus},  {"elapsedMs", elapsedMs},
                     {"tools", std::move(array)}, {"failed", failed}};
  return Dump(json);
}

}  // namespace otpix::cli
