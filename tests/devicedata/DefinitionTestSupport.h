#pragma once

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "devicedata/DeviceDefinition.h"

namespace otpix::devicedata::test {

inline std::span<const unsigned char> Bytes(std::string_view text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// The lines joined as a stored definition has them: each ending in CR LF.
inline std::string CrLfText(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const auto line : lines) (text += line) += "\r\n";
  return text;
}

inline std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::string(OTPIX_TEST_DATA_DIR) + "/fixtures/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> Titles(const std::vector<TItem>& items) {
  std::vector<std::string> titles;
  for (const auto& item : items) titles.push_back(item.Title);
  return titles;
}

// The state of the option model after the selection workflow's first parse of a definition.
inline TDeviceDefinition FirstParse(std::string_view name, std::string_view text) {
  TDeviceDefinition definition;
  if (!definition.LoadDefinitionText(name, Bytes(text))) {
    throw std::runtime_error(definition.FLoadError ? definition.FLoadError->Text() : "load failed");
  }
  if (auto error = definition.ParseBlock(definition.FMainHeading)) {
    throw std::runtime_error(error->Text());
  }
  definition.FFirstRead = false;
  return definition;
}

// What ParseBlock makes of a text that the load refuses as a whole (a jump to a missing block,
// two rows for one field): the text put in place as the load would, without its checks, and its
// main block parsed. ParseBlock must still hold its own on such text.
inline TDeviceDefinition UncheckedFirstParse(std::string_view name, std::string_view crLfText) {
  TDeviceDefinition definition;
  definition.FName = name;
  definition.FFilFile = crLfText;
  std::size_t start = 0;
  for (int line = 1; start < crLfText.size(); ++line) {
    const auto end = crLfText.find("\r\n", start);
    const auto text = crLfText.substr(start, end - start);
    if (line == 2) definition.FNrFuses = std::stoi(std::string(text));
    if (line > 2 && definition.FMainHeading.empty() && text.find('<') != std::string_view::npos) {
      definition.FMainHeading = text;
    }
    start = end == std::string_view::npos ? crLfText.size() : end + 2;
  }
  definition.FFirstRead = true;
  if (auto error = definition.ParseBlock(definition.FMainHeading)) {
    throw std::runtime_error(error->Text());
  }
  definition.FFirstRead = false;
  return definition;
}

}  // namespace otpix::devicedata::test
