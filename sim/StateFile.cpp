/*
 * Reads, checks, writes and merges the JSON file that keeps simulated chips' fuses. ParseState
 * checks in layers (syntax under a nesting limit, then format name and version, then each chip
 * entry's three texts and its hexadecimal fuses) and reports only the first problem, as one line
 * of text. FormatState writes the same layout back. UpdateStateFile ties these together: it takes
 * a lock on a ".lock" file next to the resolved path, reads the file again through ReadStateFile,
 * ORs each given chip's fuses into a matching entry or appends a new one, and replaces the file
 * atomically unless the text would exceed kMaxStateFileBytes. Errors from the file functions carry
 * the path in front.
 */
#include "sim/StateFile.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <system_error>

#include "base/AtomicFile.h"
#include "base/FileLock.h"
#include "base/Text.h"

namespace otpix::sim {
namespace {

using Json = nlohmann::ordered_json;

// Must match the name quoted in ParseState's refusal text, which spells it out.
constexpr std::string_view FormatName = "otpix-sim-state";
constexpr int FormatVersion = 1;
// Nesting deeper than this aborts the parse by throwing TooDeep from the parser callback.
constexpr int MaxDepth = 32;

// A type of its own, so the depth limit is caught apart from the library's exceptions.
struct TooDeep {};

// A result with no chips and the problem as its error; callers test for an empty error.
StateRead Invalid(std::string problem) {
  return {{}, std::move(problem)};
}

// The library's account of a syntax error, in the words the state file's messages use.
std::string SyntaxProblem(std::string_view text, const nlohmann::json::parse_error& error) {
  const std::size_t upTo = std::min<std::size_t>(error.byte, text.size());
  const auto line = 1 + std::count(text.begin(), text.begin() + upTo, '\n');
  const std::string what = error.what();
  // Clues are tried in table order, and the first one found in the library's message picks the
  // wording.
  const struct {
    std::string_view clue;
    std::string_view problem;
  } kProblems[] = {
      {"missing closing quote", "a string is not closed"},
      {"forbidden character after backslash", "an unknown escape in a string"},
      {"expected ':'", "':' is missing after a member name"},
      {"; expected end of input", "unexpected text after the document"},
      {"while parsing object key", "a member name is missing"},
      {"while parsing object -", "',' or '}' is missing in an object"},
      {"while parsing array -", "',' or ']' is missing in an array"},
      {"expected '[', '{', or a literal", "a value is missing"},
  };
  std::string problem;
  for (const auto& known : kProblems) {
    if (what.find(known.clue) != std::string::npos) {
      problem = known.problem;
      break;
    }
  }
  // A message with no known clue keeps the text after its first " - ", or the whole message if
  // there is none.
  if (problem.empty()) {
    const std::size_t detail = what.find(" - ");
    problem = detail == std::string::npos ? what : what.substr(detail + 3);
  }
  return "line " + std::to_string(line) + ": " + problem;
}

// Returns a pointer to the member's string inside object, or null when the member is missing or
// not a string. The pointer is valid while object is.
const std::string* Text(const Json& object, const char* key) {
  const auto member = object.find(key);
  return member != object.end() && member->is_string() ? member->get_ptr<const std::string*>()
                                                       : nullptr;
}

// Tool serials must match exactly, while chip names ignore case: "ksc536" and "KSC536" under one
// tool are the same chip.
bool SameChip(const ChipState& a, const ChipState& b) {
  return a.tool == b.tool && base::EqualIgnoringCase(a.chip, b.chip);
}

}  // namespace

StateRead ParseState(std::string_view text) {
  Json root;
  try {
    // Called at every parse event; returning true keeps every value, so the callback only enforces
    // the depth limit.
    root = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
      if (depth > MaxDepth) throw TooDeep{};
      return true;
    });
  } catch (const nlohmann::json::parse_error& error) {
    return Invalid(SyntaxProblem(text, error));
  } catch (const nlohmann::json::exception& error) {  // a number beyond any range, for one
    const std::string what = error.what();
    return Invalid(what.substr(what.find(']') + 2));
  } catch (const TooDeep&) {
    return Invalid("line 1: nested too deeply");
  }
  // The root must be an object whose "format" is a string equal to FormatName.
  const std::string* format = root.is_object() ? Text(root, "format") : nullptr;
  if (format == nullptr || *format != FormatName)
    return Invalid("not a simulator state file (\"format\" must be \"otpix-sim-state\")");
  const auto version = root.find("version");
  // The version is compared as a number, so 1 and 1.0 are both read and 2 is refused.
  if (version == root.end() || !version->is_number() || version->get<double>() != FormatVersion)
    return Invalid("unsupported state file version (this program reads version 1)");
  const auto chips = root.find("chips");
  if (chips == root.end() || !chips->is_array()) return Invalid("\"chips\" must be a list");
  StateRead read;
  // The first bad entry refuses the whole file; entries are numbered from 1 in the message.
  for (std::size_t i = 0; i < chips->size(); ++i) {
    const Json& entry = (*chips)[i];
    const std::string where = "chip entry " + std::to_string(i + 1) + ": ";
    // Each lookup runs only if the one before found its text, so any missing text gives the same
    // message.
    const std::string* tool = entry.is_object() ? Text(entry, "tool") : nullptr;
    const std::string* chip = tool != nullptr ? Text(entry, "chip") : nullptr;
    const std::string* fuses = chip != nullptr ? Text(entry, "fuses") : nullptr;
    if (fuses == nullptr)
      return Invalid(where + "needs the texts \"tool\", \"chip\" and \"fuses\"");
    std::uint64_t value = 0;
    const char* end = fuses->data() + fuses->size();
    // 1 to 12 hexadecimal digits, upper or lower case. from_chars must use every character, so
    // "0x3", "+3" or a trailing space are refused.
    if (fuses->empty() || fuses->size() > 12 ||
        std::from_chars(fuses->data(), end, value, 16).ptr != end)
      return Invalid(where + "\"fuses\" must be 1 to 12 hexadecimal digits");
    // Entries are kept in file order; entries naming the same chip are not merged here.
    read.chips.push_back({*tool, *chip, value});
  }
  return read;
}

std::string FormatState(const std::vector<ChipState>& chips) {
  Json list = Json::array();
  for (const ChipState& chip : chips)
    list.push_back(
        {{"tool", chip.tool}, {"chip", chip.chip}, {"fuses", base::HexDigits(chip.fuses, 12)}});
  const Json root = {{"format", FormatName}, {"version", FormatVersion}, {"chips", list}};
  // Invalid UTF-8 in a name is replaced rather than thrown, so formatting a name read from the
  // file cannot fail.
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::filesystem::path RealStateFile(const std::filesystem::path& path) {
  std::error_code error;
  // Resolves the part of the path that exists; if that fails, the path is used as given.
  std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
  return error ? path : real;
}

StateRead ReadStateFile(const std::filesystem::path& path) {
  std::error_code error;
  // A file that does not exist, or whose existence cannot be checked, gives no chips and no error.
  if (!std::filesystem::exists(path, error)) return {};
  const base::Result<std::string> text = base::ReadRegularFile(path.string(), kMaxStateFileBytes);
  if (!text) return Invalid("state file " + path.string() + ": " + text.Reason());
  StateRead read = ParseState(*text);
  if (!read.error.empty()) read.error = "state file " + path.string() + ": " + read.error;
  return read;
}

std::string UpdateStateFile(const std::filesystem::path& path,
                            const std::vector<ChipState>& chips) {
  // The state file itself cannot carry the lock: each save renames a new file over it.
  std::filesystem::path lockFile = RealStateFile(path);
  // For example, a resolved /x/state.json is locked through /x/state.json.lock.
  lockFile += ".lock";
  const auto lock = base::FileLock::Take(lockFile);
  if (!lock) return "state file " + path.string() + " cannot be locked: " + lock.Reason();
  // Read again under the lock so that chips saved by another run since this one read the file are
  // kept. A read error leaves the file untouched.
  StateRead current = ReadStateFile(path);
  if (!current.error.empty()) return current.error;
  for (const ChipState& chip : chips) {
    const auto kept = std::ranges::find_if(
        current.chips, [&](const ChipState& entry) { return SameChip(entry, chip); });
    if (kept == current.chips.end()) {
      current.chips.push_back(chip);
    } else {
      // Fuses are merged by OR: 0x1 in the file and 0x2 from this run become 0x3.
      kept->fuses |= chip.fuses;
    }
  }
  const std::string text = FormatState(current.chips);
  const std::string unwritten = "state file " + path.string() + " cannot be written: ";
  // Checked before anything is written, so an oversized result leaves the file as it is.
  if (text.size() > kMaxStateFileBytes) {
    // It could not be read again: the file keeps what it holds.
    return unwritten + "its " + std::to_string(current.chips.size()) + " chips need more than " +
           std::to_string(kMaxStateFileBytes) + " bytes";
  }
  // On success the empty string is returned; otherwise the reason follows the common prefix.
  const base::Status written = base::WriteFileAtomically(path.string(), text);
  if (written.Ok()) return {};
  return unwritten + written.Reason();
}

}  // namespace otpix::sim
