/*
 * Parses the version file the update server sends. The text between the markers is flattened into
 * "~"-separated fields; a two-field header gives the record count and the fields per record, and
 * the first seven fields of each record are read. The count is capped by the blocks actually
 * present, the program's own record is searched for only at block starts and moved to the front,
 * and each record is checked by RecordFault, with faulty ones turned into messages. Any failure
 * before the records are reached yields FallbackContents, which offers only the program itself.
 */
#include "webupdate/VersionFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "base/Text.h"
#include "webupdate/UpdatesIni.h"

namespace otpix::webupdate {
namespace {

constexpr std::string_view kStartMarker = "VSTART";
constexpr std::string_view kEndMarker = "VEND";
// These are the fields read into an UpdateRecord; a header may announce more per record, and the
// extra fields are skipped.
constexpr std::size_t kFieldsRead = 7;
constexpr std::size_t kHeaderFields = 2;

std::optional<std::string_view> MarkedText(std::string_view body) {
  const std::size_t start = body.find(kStartMarker);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t from = start + kStartMarker.size();
  // VEND is searched only after VSTART, so a VEND placed earlier is ignored.
  const std::size_t end = body.find(kEndMarker, from);
  if (end == std::string_view::npos) return std::nullopt;
  return body.substr(from, end - from);
}

std::vector<std::string> SplitFields(std::string_view text) {
  std::string joined;
  joined.reserve(text.size());
  // Only line feeds are removed, so a field broken over lines joins back together; carriage
  // returns stay in the fields.
  std::copy_if(text.begin(), text.end(), std::back_inserter(joined),
               [](char c) { return c != '\n'; });
  std::vector<std::string> fields;
  std::size_t from = 0;
  while (true) {
    const std::size_t tilde = joined.find('~', from);
    // When no "~" is left, tilde - from is huge and substr takes the rest. So "a~b~" gives three
    // fields, the last one empty, and empty text gives one empty field.
    fields.push_back(joined.substr(from, tilde - from));
    if (tilde == std::string::npos) break;
    from = tilde + 1;
  }
  return fields;
}

// A count written as plain decimal digits, blanks around it allowed; large values are kept,
// never used to allocate.
std::optional<std::uint64_t> ParseCount(std::string_view text) {
  text = base::Trim(text);
  // With at most 18 digits, every accepted value stays below 10^18, so from_chars cannot overflow
  // a uint64.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters, as in "7x", make the count invalid rather than reading it as 7.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

UpdateRecord RecordAt(const std::vector<std::string>& fields, std::size_t start) {
  UpdateRecord record;
  record.RegName = fields[start + 0];
  record.AppName = fields[start + 1];
  record.WebVersion = fields[start + 2];
  record.WebLink = fields[start + 3];
  record.Exstra1 = fields[start + 4];
  record.Exstra2 = fields[start + 5];
  record.Exstra3 = fields[start + 6];
  return record;
}

// Why a record may not be offered, or empty when it may.
std::string RecordFault(const UpdateRecord& record) {
  if (!IsPlainName(record.RegName)) return "its name is not a plain name";
  // This test runs after IsPlainName, so only plain names such as "updates.ini" reach it.
  if (!IsProgramName(record.RegName)) return "its name is that of a file of the Updates folder";
  // An empty link passes here; only a version offered without a link is refused below.
  if (!record.WebLink.empty() && !IsHttpsAddress(record.WebLink)) return "its link is not https:";
  if (!record.WebVersion.empty() && record.WebLink.empty())
    return "it offers a version without a link";
  return {};
}

}  // namespace

bool IsHttpsAddress(std::string_view address) {
  constexpr std::string_view kScheme = "https://";
  return address.size() > kScheme.size() &&
         base::EqualIgnoringCase(address.substr(0, kScheme.size()), kScheme);
}

bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
  });
}

VersionFileContents FallbackContents() {
  VersionFileContents contents;
  UpdateRecord own;
  own.RegName = kOwnRegName;
  own.AppName = kOwnAppName;
  contents.records.push_back(std::move(own));
  return contents;
}

VersionFileContents ParseVersionFile(std::string_view body) {
  const std::optional<std::string_view> marked = MarkedText(body);
  if (!marked) return FallbackContents();
  const std::vector<std::string> fields = SplitFields(*marked);
  if (fields.size() < kHeaderFields) return FallbackContents();
  const std::optional<std::uint64_t> recordCount = ParseCount(fields[0]);
  const std::optional<std::uint64_t> fieldsPerRecord = ParseCount(fields[1]);
  // With fewer than seven fields per record, RecordAt would read into the next block, so such a
  // header counts as unusable.
  if (!recordCount || !fieldsPerRecord || *fieldsPerRecord < kFieldsRead) {
    return FallbackContents();
  }

  // Only blocks whose seven fields are all present are records, however large the count.
  const std::uint64_t blocksPresent =
      fields.size() < kHeaderFields + kFieldsRead
          ? 0
          : (fields.size() - kHeaderFields - kFieldsRead) / *fieldsPerRecord + 1;
  // For example, 16 fields with 7 per record give (16 - 2 - 7) / 7 + 1 = 2 blocks, starting at
  // fields 2 and 9; a count of 5 is cut to 2, and a count of 1 stays 1.
  const std::size_t blocks = static_cast<std::size_t>(std::min(*recordCount, blocksPresent));
  const auto blockStart = [&](std::size_t block) {
    // Every block below blocks ends inside fields, so the seven reads of RecordAt stay in range.
    return kHeaderFields + block * static_cast<std::size_t>(*fieldsPerRecord);
  };

  VersionFileContents contents;
  // read is set before the own record is looked for, so a well-formed file without that record
  // counts as read yet offers no records.
  contents.read = true;
  std::optional<std::size_t> ownBlock;
  for (std::size_t block = 0; block < blocks && !ownBlock; ++block) {
    // Only the first matching block is taken; later blocks with the same name are refused below.
    if (fields[blockStart(block)] == kOwnRegName) ownBlock = block;
  }
  if (!ownBlock) return contents;

  // The own block goes first, and the others keep their order in the file.
  std::vector<std::size_t> order{*ownBlock};
  for (std::size_t block = 0; block < blocks; ++block) {
    if (block != *ownBlock) order.push_back(block);
  }
  for (std::size_t block : order) {
    UpdateRecord record = RecordAt(fields, blockStart(block));
    std::string fault = RecordFault(record);
    if (fault.empty() && block != *ownBlock && record.RegName == kOwnRegName) {
      fault = "it repeats the program's own name";
    }
    if (!fault.empty()) {
      // Numbers are 1-based block positions in the file, not positions in records.
      contents.messages.push_back("Record " + std::to_string(block + 1) + " left out: " + fault +
                                  ".");
      continue;
    }
    contents.records.push_back(std::move(record));
  }
  return contents;
}

}  // namespace otpix::webupdate
