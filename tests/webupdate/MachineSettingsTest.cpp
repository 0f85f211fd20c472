/*
 * Tests how the update source is read from parsed ini text and an environment supplied by a lambda
 * over a map, so the process environment is never touched. A table of cases checks the final
 * version file address, the extra authority file and the problem text. Further tests cover the
 * certificate file checks, installed versions and the updates folder path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "UpdateFakes.h"
#include "webupdate/MachineSettings.h"

namespace otpix::webupdate {
namespace {

using ::testing::HasSubstr;

// The fixed path appended to whichever base address is chosen.
constexpr const char* kFile = "/images/stories/software/web_version_check_v3.txt";

// Names missing from the map give nullopt, the same as an unset variable.
UpdateSource SourceWith(const char* ini, const std::map<std::string, std::string>& environment) {
  return ReadUpdateSource(base::IniFile::Parse(ini),
                          [&](std::string_view name) -> std::optional<std::string> {
                            const auto found = environment.find(std::string(name));
                            if (found == environment.end()) return std::nullopt;
                            return found->second;
                          });
}

TEST(MachineSettingsTest, TheUpdateAddressComesFromTheMachineOrTheEnvironmentAndIsHttps) {
  const std::string ca = (fakes::FreshFolder("ca") / "ca.pem").string();
  fakes::WriteFile(ca, "certificates");
  struct Case {
    const char* ini;
    std::map<std::string, std::string> environment;
    std::string address;
    const char* authorities;
    const char* problem;
  };
  // The cases show that a trailing slash on the base is not doubled, section and key names match
  // in any case while the scheme keeps its spelling, environment values override the ini, a blank
  // environment base is ignored, a non-https scheme or an https address with no host leaves the
  // address empty with a problem, and a missing section means no address.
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
       {{"OTPIX_UPDATE_BASE", "https://127.0.0.1:4433"}, {"OTPIX_UPDATE_CA", ca}},
       std::string("https://127.0.0.1:4433") + kFile,
       ca.c_str(),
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
    const UpdateSource source = SourceWith(c.ini, c.environment);
    EXPECT_EQ(source.versionFileAddress, c.address) << c.ini;
    EXPECT_EQ(source.extraAuthorities, c.authorities) << c.ini;
    // An empty expected problem must match exactly; any other expected problem only needs to
    // appear inside the actual text.
    if (*c.problem == '\0') {
      EXPECT_EQ(source.problem, "") << c.ini;
    } else {
      EXPECT_THAT(source.problem, HasSubstr(c.problem)) << c.ini;
    }
  }
}

TEST(MachineSettingsTest, CertificatesAreReadOnlyFromARegularFile) {
  const std::filesystem::path folder = fakes::FreshFolder("ca");
  const std::filesystem::path pipe = folder / "ca.pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // A FIFO, a directory and a missing path are all refused with the same exact message, and the
  // address stays empty so no check can run.
  for (const std::filesystem::path& ca : {pipe, folder, folder / "missing.pem"}) {
    const UpdateSource source =
        SourceWith("[Kelvra_Otpix]\nUpdateBase=https://updates.kelvra.test\n",
                   {{"OTPIX_UPDATE_CA", ca.string()}});
    EXPECT_EQ(source.versionFileAddress, "") << ca;
    EXPECT_EQ(source.problem,
              "OTPIX_UPDATE_CA does not name a regular file of certificates: " + ca.string());
  }
}

TEST(MachineSettingsTest, InstalledVersionsAreTheMachineSettingsVersions) {
  const InstalledVersionLookup installed = InstalledVersionsIn(
      base::IniFile::Parse("[Kelvra_Reflash]\nVersion=V2.0.0.0 beta\n[Kelvra_Other]\nVersion=\n"));
  EXPECT_EQ(installed("Kelvra_Reflash"), "V2.0.0.0 beta");
  EXPECT_EQ(installed("Kelvra_Other"), std::nullopt);
  EXPECT_EQ(installed("Kelvra_Otpix"), std::nullopt);
  // The updates folder is a fixed subpath under the given data folder.
  EXPECT_EQ(UpdatesFolderIn("/home/u/.local/share"), "/home/u/.local/share/Kelvra/Otpix/Updates");
}

}  // namespace
}  // namespace otpix::webupdate
