#include "cli/ResultPrinter.h"

#include <ostream>
#include <string_view>

#include "cli/JsonWriter.h"

namespace otpix::cli {
namespace {

// Every line of a text with the prefix; an empty text is the prefix alone.
void PrintPrefixed(std::ostream& out, std::string_view prefix, std::string_view text) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end - start);
    out << prefix;
    if (!line.empty()) out << ' ' << line;
    out << '\n';
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

void PrintEntry(std::ostream& out, const TranscriptEntry& entry) {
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
  out << "device ID: " << result.deviceId << '\n';
  out << "fuse string: " << result.fuseString << '\n';
  if (result.icData) out << "ic data: " << *result.icData << '\n';
  for (const auto& [control, value] : result.frame)
    out << "frame " << control << ": " << value << '\n';
  for (const OptionLine& option : result.options) {
    if (option.read) {
      out << option.title << ": " << *option.read << (option.differs ? " *" : "") << '\n';
    } else {
      out << option.title << ": " << option.caption << '\n';
    }
  }
}

void WriteOption(JsonWriter& json, const OptionLine& option) {
  json.BeginObject();
  json.Member("title", option.title);
  json.Member("caption", option.caption);
  json.Key("choices");
  json.BeginArray();
  for (const std::string& choice : option.choices) json.String(choice);
  json.EndArray();
  json.Member("bits", option.bits);
  json.Member("from", option.from);
  json.Member("to", option.to);
  json.Member("enabled", option.enabled);
  if (option.read) {
    json.Member("read", *option.read);
    json.Member("differs", option.differs);
  }
  json.EndObject();
}

void WriteMessages(JsonWriter& json, const Transcript& transcript) {
  json.Key("messages");
  json.BeginArray();
  for (const TranscriptEntry& entry : transcript.Entries()) {
    json.BeginObject();
    json.Member("kind", entry.KindName());
    json.Member("text", entry.text);
    if (entry.kind == TranscriptEntry::Kind::Box) {
      json.Member("box", true);
      json.Member("answer", entry.AnswerName());
    }
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace

void PrintText(const Transcript& transcript, const CommandResult& result, std::ostream& out) {
  for (const TranscriptEntry& entry : transcript.Entries()) PrintEntry(out, entry);
  if (result.showsChip) PrintChip(out, result);
  for (const ListingRow& row : result.listing) {
    std::string line;
    for (const auto& [name, value] : row) line += (line.empty() ? "" : "  ") + value;
    out << line << '\n';
  }
  if (result.configFile) out << "configuration file: " << *result.configFile << '\n';
  if (result.partNumber) out << "part number: " << *result.partNumber << '\n';
  if (result.exportFile) out << "export file: " << *result.exportFile << '\n';
}

std::string FormatJson(const std::string& command, const Transcript& transcript,
                       const CommandResult& result) {
  JsonWriter json;
  json.BeginObject();
  json.Member("command", command);
  json.Member("ok", result.Ok());
  json.Member("exitStatus", result.exitStatus);
  if (!result.error.empty()) json.Member("error", result.error);
  if (!result.deviceId.empty()) json.Member("deviceId", result.deviceId);
  if (result.showsChip) {
    json.Member("displayName", result.displayName);
    json.Member("fuseString", result.fuseString);
    if (result.icData) json.Member("icData", *result.icData);
    if (!result.frame.empty()) {
      json.Key("frame");
      json.BeginObject();
      for (const auto& [control, value] : result.frame) json.Member(control, value);
      json.EndObject();
    }
    json.Key("options");
    json.BeginArray();
    for (const OptionLine& option : result.options) WriteOption(json, option);
    json.EndArray();
  }
  if (!result.listingName.empty()) {
    json.Key(result.listingName);
    json.BeginArray();
    for (const ListingRow& row : result.listing) {
      json.BeginObject();
      for (const auto& [name, value] : row) json.Member(name, value);
      json.EndObject();
    }
    json.EndArray();
  }
  if (result.partNumber) json.Member("partNumber", *result.partNumber);
  if (result.exportFile) json.Member("exportFile", *result.exportFile);
  if (result.configFile) json.Member("configFile", *result.configFile);
  WriteMessages(json, transcript);
  json.EndObject();
  return json.Text() + "\n";
}

}  // namespace otpix::cli
