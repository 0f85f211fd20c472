/*
 * Checks the web updater's version helpers against table rows whose last field is the expected
 * result. The rows cover parsing version text, comparing two parsed versions and trimming an
 * installed version string. They also cover DecideAction, which combines installed, web and
 * downloaded version strings into one UpdateAction. Each failing row prints its inputs so it can
 * be found in the table.
 */
#include <gtest/gtest.h>

#include "webupdate/Decision.h"
#include "webupdate/Version.h"

namespace otpix::webupdate {
namespace {

// One parsing row; std::nullopt in expected means the text must be rejected.
struct ParseCase {
  const char* text;
  std::optional<Version> expected;
};

TEST(VersionTest, ParsesOneIgnoredCharacterThenFourNumbers) {
  const ParseCase cases[] = {
      {"V3.21.0.1", Version{{3, 21, 0, 1}}},
      {"x1.2.3.4", Version{{1, 2, 3, 4}}},
      {"V0.0.0.0", Version{{0, 0, 0, 0}}},
      {"V4294967295.0.0.0", Version{{4294967295u, 0, 0, 0}}},
      {"V4294967296.0.0.0", std::nullopt},
      {"3.21.0.1", std::nullopt},
      {"V3.21.0", std::nullopt},
      {"V3.21.0.1.5", std::nullopt},
      {"V3.21.0.1 beta", std::nullopt},
      {"V3..0.1", std::nullopt},
      {"V-3.21.0.1", std::nullopt},
      {"V3.21.0.+1", std::nullopt},
      {"V", std::nullopt},
      {"", std::nullopt},
  };
  for (const ParseCase& c : cases) {
    // Streaming the text labels which row failed.
    EXPECT_EQ(ParseVersion(c.text), c.expected) << c.text;
  }
}

TEST(VersionTest, NewerComparesFromTheMostSignificantNumber) {
  const Version base{{3, 21, 0, 0}};
  EXPECT_TRUE(IsNewer(Version{{3, 21, 0, 1}}, base));
  EXPECT_TRUE(IsNewer(Version{{4, 0, 0, 0}}, base));
  EXPECT_TRUE(IsNewer(Version{{3, 100, 0, 0}}, base));
  EXPECT_FALSE(IsNewer(base, base));
  EXPECT_FALSE(IsNewer(Version{{3, 20, 9, 9}}, base));
  EXPECT_FALSE(IsNewer(Version{{2, 99, 99, 99}}, base));
}

// A leading space leaves an empty string, which ParseVersion rejects.
TEST(VersionTest, InstalledVersionIsCutAtItsFirstSpace) {
  EXPECT_EQ(CutAtFirstSpace("V3.21.0.0 beta 2"), "V3.21.0.0");
  EXPECT_EQ(CutAtFirstSpace("V3.21.0.0"), "V3.21.0.0");
  EXPECT_EQ(CutAtFirstSpace(" V3.21.0.0"), "");
}

struct DecisionCase {
  const char* installed;
  const char* web;
  const char* downloaded;
  UpdateAction expected;
};

// From the rows: an unparsable installed or web version gives kNone, but an empty web version lets
// a newer download be installed. A web version that is not newer gives kNone even with a newer
// download. When the web version is newer, a download at or above it is installed; an older or
// unparsable download is fetched again.
TEST(DecisionTest, InstalledWebAndDownloadedVersionsDecideTheAction) {
  using enum UpdateAction;
  const DecisionCase cases[] = {
      {"V3.21.0.0", "V3.21.0.1", "", kDownload},
      {"V3.21.0.0", "V3.22.0.0", "V3.22.0.0", kInstall},
      {"V3.21.0.0", "V3.22.0.0", "V3.23.0.0", kInstall},
      {"V3.21.0.0", "V3.22.0.0", "V3.21.5.0", kDownload},
      {"V3.21.0.0", "V3.22.0.0", "garbled", kDownload},
      {"V3.21.0.0", "V3.21.0.0", "V3.22.0.0", kNone},
      {"V3.21.0.0", "V3.20.0.0", "", kNone},
      {"V3.21.0.0", "V3.21.0.0", "", kNone},
      {"V3.21.0.0", "", "V3.21.0.1", kInstall},
      {"V3.21.0.0", "", "V3.21.0.0", kNone},
      {"V3.21.0.0", "", "", kNone},
      {"", "V3.22.0.0", "V3.22.0.0", kNone},
      {"garbled", "V3.22.0.0", "", kNone},
      {"V3.21.0.0", "garbled", "V3.22.0.0", kNone},
  };
  for (const DecisionCase& c : cases) {
    EXPECT_EQ(DecideAction(c.installed, c.web, c.downloaded), c.expected)
        << c.installed << " / " << c.web << " / " << c.downloaded;
  }
}

}  // namespace
}  // namespace otpix::webupdate
