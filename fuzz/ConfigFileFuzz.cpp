// Configuration files (.ksc): any text reads as a device ID and a fuse string, and a file
// written from those reads back the same.
#include <string_view>

#include "Finding.h"
#include "editor/ConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace otpix;
  const editor::ConfigurationFile file =
      editor::ParseConfigurationFile(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::Expect(file.deviceId.find('\n') == std::string::npos &&
                   file.fuseString.find('\n') == std::string::npos,
               "a configuration field holds a line break");
  const editor::ConfigurationFile again =
      editor::ParseConfigurationFile(editor::FormatConfigurationFile(file));
  fuzz::Expect(again.deviceId == file.deviceId && again.fuseString == file.fuseString,
               "a configuration file does not read back as written");
  return 0;
}
