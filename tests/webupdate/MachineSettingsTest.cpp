#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "webupdate/MachineSettings.h"

namespace otpix::webupdate {
namespace {

using ::testing::HasSubstr;

constexpr const char* kFile = "/images/stories/software/web_version_check_v3.txt";

TEST(MachineSettingsTest, TheUpdateAddressComesFromTheMachineOrTheEnvironmentAndIsHttps) {
  struct Case {
    const char* ini;
    std::map<std::string, std::string> environment;
    std::string address;
    const char* authorities;
    const char* problem;
  };
  const Case cases[] = {
      {"[Kelvra_Otpix]\nUpdateBase=https://updates.kelvra.test/\n",
       {},
       std::string("https://updates.kelvra.test") + kFile,
       "",
       ""},
      {"[kelvra_otpix]\nupdatebase = HTTPS://updates.kelvra.test\n",
       {},
       std::string("HTTPS://updates.kelvra.test") + kFile,
       "",
       ""},
      {"[Kelvra_Otpix]\nUpdateBase=https://updates.kelvra.test\n",
       {{"OTPIX_UPDATE_BASE", "https://127.0.0.1:4433"}, {"OTPIX_UPDATE_CA", "/tmp/ca.pem"}},
       std::string("https://127.0.0.1:4433") + kFile,
       "/tmp/ca.pem",
       ""},
      {"[Kelvra_Otpix]\nUpdateBase=https://updates.kelvra.test\n",
       {{"OTPIX_UPDATE_BASE", " "}},
       std::string("https://updates.kelvra.test") + kFile,
       "",
       ""},
      {"[Kelvra_Otpix]\nUpdateBase=http://updates.kelvra.test\n",
       {},
       "",
       "",
       "[Kelvra_Otpix] UpdateBase is not an https: address: http://updates.kelvra.test"},
      {"", {{"OTPIX_UPDATE_BASE", "ftp://x"}}, "", "", "OTPIX_UPDATE_BASE is not an https:"},
      {"[Kelvra_Otpix]\nUpdateBase=https://\n", {}, "", "", "not an https:"},
      {"[Kelvra_Reflash]\nUpdateBase=https://updates.kelvra.test\n",
       {},
       "",
       "",
       "No update address is set"},
  };
  for (const Case& c : cases) {
    const UpdateSource source = ReadUpdateSource(
        base::IniFile::Parse(c.ini), [&](std::string_view name) -> std::optional<std::string> {
          const auto found = c.environment.find(std::string(name));
          if (found == c.environment.end()) return std::nullopt;
          return found->second;
        });
    EXPECT_EQ(source.versionFileAddress, c.address) << c.ini;
    EXPECT_EQ(source.extraAuthorities, c.authorities) << c.ini;
    if (*c.problem == '\0') {
      EXPECT_EQ(source.problem, "") << c.ini;
    } else {
      EXPECT_THAT(source.problem, HasSubstr(c.problem)) << c.ini;
    }
  }
}

TEST(MachineSettingsTest, InstalledVersionsAreTheMachineSettingsVersions) {
  const InstalledVersionLookup installed = InstalledVersionsIn(
      base::IniFile::Parse("[Kelvra_Reflash]\nVersion=V2.0.0.0 beta\n[Kelvra_Other]\nVersion=\n"));
  EXPECT_EQ(installed("Kelvra_Reflash"), "V2.0.0.0 beta");
  EXPECT_EQ(installed("Kelvra_Other"), std::nullopt);
  EXPECT_EQ(installed("Kelvra_Otpix"), std::nullopt);
  EXPECT_EQ(UpdatesFolderIn("/home/u/.local/share"), "/home/u/.local/share/Kelvra/Otpix/Updates");
}

}  // namespace
}  // namespace otpix::webupdate
