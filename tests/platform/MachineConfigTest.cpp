/*
 * Tests the INI reader for the machine-wide software file. It parses sections, keys and values
 * from a string. It also finds and reads the file named by an environment variable, falling back
 * to a fixed path under /etc.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/MachineConfig.h"

namespace otpix::platform {
namespace {

using testing::ElementsAre;
using testing::Optional;

// Mixes CRLF and LF endings, text before any section, comments, a line without '=', a line without
// a key, a duplicate key, a section differing only in case, an empty value and a section repeated
// after another.
constexpr const char* kSoftwareIni =
    "; installed Kelvra programs\r\n"
    "stray=before any section\n"
    "[Kelvra_Reflash]\r\n"
    "  Install_Dir = /opt/kelvra/reflash dir  \r\n"
    "Version=\"V2.4.0.7 beta\"\n"
    "Version=V9.9.9.9\n"
    "# a comment\n"
    "not a key line\n"
    "=no key\n"
    "[kelvra_reflash]\n"
    "Install_Dir=/elsewhere\n"
    "[Otpix]\n"
    "Version=V1.0.0.1\n"
    "Empty=\n"
    "[Kelvra_Reflash]\n"
    "Extra=a=b\n";

TEST(MachineConfigTest, ReadsSectionsKeysAndValues) {
  const MachineConfig config = ParseMachineConfig(kSoftwareIni);
  // Names keep first-seen order; a repeated section adds no second entry, while one differing only
  // in case does.
  EXPECT_THAT(config.SectionNames(), ElementsAre("Kelvra_Reflash", "kelvra_reflash", "Otpix"));

  struct Lookup {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  // Together these show that section names match case-sensitively while keys ignore case, and that
  // lines outside any section are dropped.
  const Lookup lookups[] = {
      {"Kelvra_Reflash", "Install_Dir", "/opt/kelvra/reflash dir"},  // trimmed, inner blank kept
      {"Kelvra_Reflash", "install_dir", "/opt/kelvra/reflash dir"},  // keys ignore case
      {"Kelvra_Reflash", "Version", "V2.4.0.7 beta"},   // quotes dropped; the first line counts
      {"kelvra_reflash", "Install_Dir", "/elsewhere"},  // sections keep their case
      {"Kelvra_Reflash", "Extra", "a=b"},               // a repeated section adds to the first
      {"Otpix", "Empty", ""},
      {"Otpix", "Install_Dir", std::nullopt},
      {"KELVRA_REFLASH", "Version", std::nullopt},
      {"Kelvra_Reflash", "stray", std::nullopt},
  };
  for (const auto& lookup : lookups) {
    EXPECT_EQ(config.Value(lookup.section, lookup.key), lookup.value)
        << lookup.section << "/" << lookup.key;
  }
}

TEST(MachineConfigTest, ReadsTheFileNamedByTheEnvironmentOrTheFixedPlace) {
  const auto file = std::filesystem::path(testing::TempDir()) / "software.ini";
  // Writes a minimal file to read back through the environment variable.
  std::ofstream(file) << "[Otpix]\nVersion=V1.0.0.1\n";

  ::setenv("KELVRA_SOFTWARE_INI", file.c_str(), 1);
  EXPECT_EQ(MachineConfigPath(), file);
  const auto config = ReadMachineConfig(MachineConfigPath());
  ASSERT_TRUE(config.has_value());
  EXPECT_THAT(config->Value("Otpix", "Version"), Optional(std::string("V1.0.0.1")));

  ::setenv("KELVRA_SOFTWARE_INI", "", 1);
  // An empty variable counts as unset, so the fixed path is used.
  EXPECT_EQ(MachineConfigPath(), "/etc/kelvra/software.ini");
  ::unsetenv("KELVRA_SOFTWARE_INI");
  EXPECT_EQ(MachineConfigPath(), "/etc/kelvra/software.ini");

  // Both a missing file and a folder yield no config at all rather than an empty one.
  EXPECT_FALSE(ReadMachineConfig(file.parent_path() / "missing.ini").has_value());
  EXPECT_FALSE(ReadMachineConfig(file.parent_path()).has_value());
}

}  // namespace
}  // namespace otpix::platform
