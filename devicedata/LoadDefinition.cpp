#include <algorithm>
#include <array>

#include "devicedata/DefinitionCheck.h"
#include "devicedata/DefinitionSyntax.h"
#include "devicedata/DeviceDefinition.h"
#include "devicedata/EmbeddedResources.h"
#include "devicedata/TextConcat.h"
#include "devicedata/TextLines.h"

namespace otpix::devicedata {

namespace {

constexpr std::array kFuseCounts = {16, 32, 48};
// Lines are rejoined with CR LF whatever ending they came with, so a text with bare LF endings is
// stored with CR LF after every line, the last included.
constexpr std::string_view kLineEnd = "\r\n";

bool Contains(std::string_view line, std::string_view marker) {
  return line.find(marker) != std::string_view::npos;
}

// Strips spaces and tabs only, e.g. ' 32\t' gives '32'; a text of nothing but blanks gives an
// empty view.
std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "name=abbreviation>bulk1>bulk2...": one package and its bulk-packaging choices.
std::optional<std::string> AddPackageLine(std::string_view line, TPackaging& packaging) {
  const auto equals = line.find('=');
  // The '>' is sought only after the '=', so 'a>b=c' is refused.
  const auto arrow = equals == std::string_view::npos ? equals : line.find('>', equals);
  if (arrow == std::string_view::npos) {
    return Concat("the package line '", line, "' does not read name=abbreviation>bulk packaging");
  }
  // The new package's position, taken before it is added, tags each of its bulk entries as decimal
  // text; RemovePackage reads these tags back.
  const auto index = std::to_string(packaging.PackageType.size());
  packaging.PackageType.emplace_back(line.substr(0, equals));
  packaging.PackageTypeAb.emplace_back(line.substr(equals + 1, arrow - equals - 1));
  for (auto& bulk : SplitAt(line.substr(arrow + 1), '>')) {
    packaging.BulkPackaging.push_back(std::move(bulk));
    packaging.Indexing.push_back(index);
  }
  return std::nullopt;
}

// Everything a load reads, gathered before any of it replaces the loaded definition.
struct LoadedDefinition {
  std::string text;
  std::string icName;
  int nrFuses = 0;
  std::string mainHeading;
  TPackaging packaging;
};

std::optional<LineProblem> ReadDefinition(const std::vector<std::string_view>& lines,
                                          LoadedDefinition& loaded) {
  const LineProblem noEnd{static_cast<int>(lines.size()),
                          "the text ends before a line containing 'End;'"};
  // Fewer than two lines have no fuse-count line and get the missing 'End;' problem.
  if (lines.size() < 2) return noEnd;
  for (const auto line : lines) {
    loaded.text += line;
    loaded.text += kLineEnd;
  }
  loaded.icName = lines[0];
  const auto nrFuses = ReadDecimal(TrimBlanks(lines[1]));
  if (!nrFuses || std::ranges::find(kFuseCounts, *nrFuses) == kFuseCounts.end()) {
    return LineProblem{2, Concat("the fuse count '", lines[1], "' is not 16, 32 or 48")};
  }
  loaded.nrFuses = *nrFuses;
  bool headingFound = false;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const auto line = lines[i];
    // 'End;' is tested before 'Packaging', so a line holding both ends the read; lines after it
    // still stay in loaded.text.
    if (Contains(line, "End;")) return std::nullopt;
    if (Contains(line, "Packaging")) {
      // A packaging block runs to the next empty line or the text's end; its lines are read only
      // as packages, never tested for 'End;' or a heading.
      while (i + 1 < lines.size() && !lines[i + 1].empty()) {
        ++i;
        if (auto problem = AddPackageLine(lines[i], loaded.packaging)) {
          return LineProblem{static_cast<int>(i) + 1, std::move(*problem)};
        }
      }
    } else if (!headingFound && Contains(line, "<")) {
      loaded.mainHeading = line;
      headingFound = true;
    }
  }
  // Without an 'End;' line the problem points at the last line.
  return noEnd;
}

}  // namespace

bool TDeviceDefinition::LoadDefinition(std::string_view resourceName) {
  const auto resource = FindEmbeddedResource(resourceName);
  if (!resource) {
    FLoadError = DefinitionError{std::string(resourceName), 0,
                                 "no definition of that name is built into the program"};
    return false;
  }
  return LoadDefinitionText(resourceName, *resource);
}

bool TDeviceDefinition::LoadDefinitionText(std::string_view name,
                                           std::span<const unsigned char> text) {
  const auto lines = SplitLines(AsText(text));
  LoadedDefinition loaded;
  auto problem = ReadDefinition(lines, loaded);
  if (!problem) problem = CheckDefinition(loaded.text, loaded.nrFuses);
  if (problem) {
    FLoadError = DefinitionError{std::string(name), problem->line, std::move(problem->problem)};
    return false;
  }
  FLoadError.reset();
  FName = name;
  FFilFile = std::move(loaded.text);
  FICName = std::move(loaded.icName);
  FNrFuses = loaded.nrFuses;
  FMainHeading = std::move(loaded.mainHeading);
  FPackaging = std::move(loaded.packaging);
  FUpdateRequired = false;
  // FFirstRead makes the next ParseBlock start without carrying earlier selections.
  FFirstRead = true;
  return true;
}

}  // namespace otpix::devicedata
