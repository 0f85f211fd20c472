/*
 * Fills the catalogue's five parallel lists from the embedded text, one row per entry line. Each
 * row gets the family of the last heading above it, plus its id, file, board and tool fields. The
 * lookups scan rows in order by family and device id, and SupportsTool reads the last field of a
 * row.
 */
#include "devicedata/Catalogue.h"

#include <cstdint>
#include <optional>

#include "devicedata/EmbeddedResources.h"
#include "devicedata/TextLines.h"

namespace otpix::devicedata {

namespace {

constexpr std::string_view kCatalogueName = "KSCCFG";
// Eight hex digits, so a parsed id always fits in 32 bits.
constexpr std::size_t kMaxIdDigits = 8;

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The family of a heading line "<[NAME]": after the first "[", without the line's last character.
std::string FamilyOf(std::string_view line) {
  const auto bracket = line.find('[');
  auto family = bracket == std::string_view::npos ? line : line.substr(bracket + 1);
  if (!family.empty()) family.remove_suffix(1);
  return std::string(family);
}

// The text up to the first ">" (all of it when there is none); text keeps what follows.
std::string CutField(std::string_view& text) {
  const auto arrow = text.find('>');
  std::string field(text.substr(0, arrow));
  text = arrow == std::string_view::npos ? std::string_view() : text.substr(arrow + 1);
  return field;
}

// Example: "1A2" gives 1 * 256 + 10 * 16 + 2 = 418. Empty text, text of more than eight digits and
// any non-hex character give nullopt.
std::optional<std::uint32_t> HexValue(std::string_view text) {
  if (text.empty() || text.size() > kMaxIdDigits) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

}  // namespace

bool TKSCCfgData::LoadCatalogue() {
  const auto resource = FindEmbeddedResource(kCatalogueName);
  // When the resource is absent, the lists are left as they were.
  if (!resource) return false;
  LoadCatalogueText(*resource);
  return true;
}

void TKSCCfgData::LoadCatalogueText(std::span<const unsigned char> text) {
  // All five lists are cleared together so they stay the same length.
  for (auto* list : {&Heading, &DevIDs, &FilFile, &AddOnBoard, &CTSupport}) list->clear();
  std::string family;
  for (const auto line : SplitLines(AsText(text))) {
    if (line == "End;") break;
    // A line holding "//" anywhere is skipped whole, even when it also holds a heading or an
    // entry.
    if (Contains(line, "//")) continue;
    if (Contains(line, "<")) {
      family = FamilyOf(line);
    } else if (Contains(line, ">")) {
      auto rest = line;
      // Entry lines before the first heading get an empty family.
      Heading.push_back(family);
      DevIDs.push_back(CutField(rest));
      FilFile.push_back(CutField(rest));
      AddOnBoard.push_back(CutField(rest));
      CTSupport.emplace_back(rest);
    }
  }
}

int TKSCCfgData::FindCatalogueRow(std::string_view heading, std::string_view devId) const {
  for (std::size_t row = 0; row < Heading.size(); ++row) {
    if (Heading[row] == heading && DevIDs[row] == devId) return static_cast<int>(row);
  }
  return -1;
}

// Finds the first row with the same id under any other family.
int TKSCCfgData::FindOtherHeadingRow(std::string_view family, std::string_view devId) const {
  for (std::size_t row = 0; row < Heading.size(); ++row) {
    if (Heading[row] != family && DevIDs[row] == devId) return static_cast<int>(row);
  }
  return -1;
}

int TKSCCfgData::FindNearestCatalogueRow(std::string_view heading, std::string_view devId) const {
  const auto wanted = HexValue(devId);
  if (!wanted) return -1;
  int best = -1;
  std::uint32_t bestValue = 0;
  for (std::size_t row = 0; row < Heading.size(); ++row) {
    if (Heading[row] != heading) continue;
    const auto value = HexValue(DevIDs[row]);
    // Only ids with the same bits above the lowest eight are candidates, and the largest value
    // wins. Example: for 0x1234, a row with 0x12F0 beats one with 0x1201, and 0x1300 is never
    // taken.
    if (!value || (*value >> 8) != (*wanted >> 8) || *value <= bestValue) continue;
    best = static_cast<int>(row);
    bestValue = *value;
  }
  return best;
}

bool TKSCCfgData::SupportsTool(int row, std::string_view toolToken) const {
  if (row < 0 || row >= static_cast<int>(CTSupport.size())) return false;
  const auto& tools = CTSupport[row];
  // A tool list containing "None" refuses every tool, and an empty token matches nothing.
  // Otherwise the token only has to occur somewhere in the list.
  return !Contains(tools, "None") && !toolToken.empty() && Contains(tools, toolToken);
}

}  // namespace otpix::devicedata
