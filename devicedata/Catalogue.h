#pragma once

#include <span>
#include <string_view>

#include "devicedata/DefinitionTypes.h"

namespace otpix::devicedata {

// The device catalogue: which definition describes each (family, device ID) pair and which
// configuration tools can program it. Five parallel lists, one entry per row, in file order.
struct TKSCCfgData {
  StringList Heading;     // family heading the row stands under, e.g. "KSC420D"
  StringList DevIDs;      // four hexadecimal digits, e.g. "030B"; "0000" for chips without an ID
  StringList FilFile;     // definition resource name, or "User" for the name chosen by the user
  StringList AddOnBoard;  // "Y" or "N"
  StringList CTSupport;   // tool model names separated by ",", or "None"
  int FCfgIndex = -1;     // the row in use

  // Reads the built-in catalogue "KSCCFG"; false when the program carries none.
  [[nodiscard]] bool LoadCatalogue();
  // Replaces the rows by those of a catalogue text.
  void LoadCatalogueText(std::span<const unsigned char> text);

  // The first row of that heading with exactly that device ID, or -1.
  int FindCatalogueRow(std::string_view heading, std::string_view devId) const;
  // The first row under another heading than family with exactly that device ID, or -1: the
  // family the connected chip really belongs to.
  int FindOtherHeadingRow(std::string_view family, std::string_view devId) const;
  // Among the rows of that heading whose ID has the high byte of devId, the one with the largest
  // ID above zero (the first of equals), or -1. Rows whose ID is not hexadecimal are skipped.
  int FindNearestCatalogueRow(std::string_view heading, std::string_view devId) const;
  // Whether the row's tools include the tool model listed under that token (a tool model's
  // catalogue token); a row whose tools read "None" supports no tool.
  bool SupportsTool(int row, std::string_view toolToken) const;
};

}  // namespace otpix::devicedata
