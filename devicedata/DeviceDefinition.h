#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "devicedata/DefinitionTypes.h"

namespace otpix::devicedata {

// A definition that breaks the grammar: which definition, which line (from 1) and what is wrong.
struct DefinitionError {
  std::string definition;
  int line = 0;
  std::string problem;

  // "Device definition 'NAME', line N: PROBLEM"
  std::string Text() const;
};

// The loaded definition and the item list parsed from it.
class TDeviceDefinition {
 public:
  // Loads the embedded resource of that name (letter case ignored). False when there is no such
  // resource, its text ends before a line containing "End;", or its header or packaging section
  // is malformed; FLoadError then says why and the loaded definition stays as it was.
  [[nodiscard]] bool LoadDefinition(std::string_view resourceName);
  // The same from text supplied by the caller (tests, files); name is used in errors only.
  [[nodiscard]] bool LoadDefinitionText(std::string_view name, std::span<const unsigned char> text);

  // Parses the block whose heading line is the first occurrence of heading in FFilFile, with the
  // sub-blocks its defaults lead to, into List. forcedCondition is "aa:bb=bits" or empty.
  // On a grammar error List and FBackupList stay as they were and the error is returned.
  [[nodiscard]] std::optional<DefinitionError> ParseBlock(std::string_view heading,
                                                          std::string_view forcedCondition = {});

  // The text of a block: from the first occurrence of heading up to two characters after the
  // first "End" that follows it. Empty when the heading does not occur.
  std::string ExtractBlock(std::string_view heading) const;

  std::optional<DefinitionError> FLoadError;  // why the last load failed
  std::string FName;                          // the resource name the definition was loaded under
  std::string FFilFile;
  std::string FICName;
  int FNrFuses = 0;
  std::string FMainHeading;
  TPackaging FPackaging;
  TExternalFuseRecord FExternalFuse;
  std::vector<TItem> List;
  std::vector<TItem> FBackupList;
  bool FUpdateRequired = false;
  bool FFirstRead = false;
  bool FResetParse = false;  // set by the reset action around its ParseBlock call
};

}  // namespace otpix::devicedata
