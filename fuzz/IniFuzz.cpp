// The settings file and the machine's INI files: any text reads as sections of keys whose text,
// written and read again, is the same, and a value set is the value read.
#include <string>
#include <string_view>
#include <utility>

#include "Finding.h"
#include "base/IniFile.h"
#include "workflows/UserSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace otpix;
  base::IniFile file =
      base::IniFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string text = file.Text();
  fuzz::Expect(base::IniFile::Parse(text).Text() == text,
               "an INI file does not read back as written");
  for (const auto& [section, key] : {std::pair{"Otpix", "Updates"},
                                     {"Otpix", "Updates1"},
                                     {"Kelvra_Reflash", "Install_Dir"},
                                     {"UT540", "MinVer"}}) {
    if (const auto value = file.Value(section, key)) {
      static_cast<void>(workflows::ParseSettingsBoolean(*value));
    }
  }
  file.SetValue("Otpix", "Width", "1024");
  fuzz::Expect(file.Value("Otpix", "Width") == "1024", "a value set is not the value read");
  return 0;
}
