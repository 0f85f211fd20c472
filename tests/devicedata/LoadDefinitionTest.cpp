/*
 * Tests of loading a definition: the header fields and packaging lists LoadDefinitionText fills,
 * how line endings are stored, how ExtractBlock cuts a block out, and the FLoadError left on
 * refusal. LoadDefinition is also checked with an unknown name, and the main heading is checked to
 * be the first line holding '<'.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DefinitionTestSupport.h"
#include "devicedata/AnsiText.h"

namespace otpix::devicedata::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(LoadDefinitionTest, ReadsHeaderPackagingAndMainHeading) {
  TDeviceDefinition definition;
  // Set beforehand so the check below shows that a successful load clears it.
  definition.FUpdateRequired = true;
  ASSERT_TRUE(definition.LoadDefinitionText("KSCTEST", Bytes(ReadFixture("KSCTEST.def"))));
  // FICName stays in its stored ANSI form, so it is converted before comparing with UTF-8 text.
  EXPECT_EQ(AnsiToUtf8(definition.FICName), "KSC Test Chip ’A’");
  EXPECT_EQ(definition.FNrFuses, 32);
  EXPECT_EQ(definition.FMainHeading, "<[SUB0]");
  EXPECT_EQ(definition.FName, "KSCTEST");
  EXPECT_TRUE(definition.FFirstRead);
  EXPECT_FALSE(definition.FUpdateRequired);
  EXPECT_FALSE(definition.FLoadError);

  const auto& packaging = definition.FPackaging;
  EXPECT_THAT(packaging.PackageType, ElementsAre("SO-8", "TSOT23-6"));
  EXPECT_THAT(packaging.PackageTypeAb, ElementsAre("SO", "TS"));
  EXPECT_THAT(packaging.BulkPackaging, ElementsAre("Reel", "Tube", "Reel"));
  // Indexing gives the package of each bulk entry: "Reel" and "Tube" belong to SO-8, and the last
  // "Reel" to TSOT23-6.
  EXPECT_THAT(packaging.Indexing, ElementsAre("0", "0", "1"));
}

TEST(LoadDefinitionTest, BareLineFeedsReadLikeCrLf) {
  const auto crlf = ReadFixture("KSCTEST.def");
  std::string lf;
  for (const char c : crlf) {
    if (c != '\r') lf += c;
  }
  const auto fromCrLf = FirstParse("KSCTEST", crlf);
  const auto fromLf = FirstParse("KSCTEST", lf);
  // Every '\r' was stripped, yet the stored text equals the CR LF fixture, so the load writes each
  // line ending as CR LF.
  EXPECT_EQ(fromLf.FFilFile, crlf);
  ASSERT_EQ(fromLf.List.size(), fromCrLf.List.size());
  for (std::size_t i = 0; i < fromLf.List.size(); ++i) {
    EXPECT_EQ(fromLf.List[i].Title, fromCrLf.List[i].Title);
    EXPECT_EQ(fromLf.List[i].OptionData, fromCrLf.List[i].OptionData);
  }
}

TEST(LoadDefinitionTest, ExtractBlockRunsFromHeadingToTheLineEndAfterEnd) {
  const auto definition = FirstParse("KSCTEST", ReadFixture("KSCTEST.def"));
  // The block starts at its heading line, parent included, and ends with the line break after
  // "End". An unknown or empty heading gives an empty string.
  EXPECT_EQ(definition.ExtractBlock("<[SUB1]"),
            "<[SUB1] {[SUB0]}\r\n20:21\r\nNormal timing\r\nSlow>01\r\nFast>10\r\n\r\nEnd\r\n");
  EXPECT_EQ(definition.ExtractBlock("<[SUB9]"), "");
  EXPECT_EQ(definition.ExtractBlock(""), "");
}

// A refused load reports the line it stopped at and leaves the name, text and packaging of the
// earlier successful load in place.
TEST(LoadDefinitionTest, RefusedTextsSayWhyAndKeepTheLoadedDefinition) {
  struct Case {
    std::string name;
    std::string text;
    int line;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"no End;", CrLfText({"Chip", "16", "", "<[SUB0]", "00:00", "T", "A>0", "", "End"}), 9,
       "the text ends before a line containing 'End;'"},
      {"empty", "", 0, "the text ends before a line containing 'End;'"},
      {"fuse count", CrLfText({"Chip", "3x", "", "End;"}), 2,
       "the fuse count '3x' is not 16, 32 or 48"},
      {"fuse count value", CrLfText({"Chip", "64", "", "End;"}), 2,
       "the fuse count '64' is not 16, 32 or 48"},
      {"package line", CrLfText({"Chip", "16", "", "Packaging", "SO-8=SO", "", "End;"}), 5,
       "the package line 'SO-8=SO' does not read name=abbreviation>bulk packaging"},
      {"packaging to the end", CrLfText({"Chip", "16", "", "Packaging", "SO-8=SO>Reel"}), 5,
       "the text ends before a line containing 'End;'"},
  };
  // A sound definition is loaded first, so each refusal can be checked against what it must leave
  // untouched.
  auto definition = FirstParse("KSCTEST", ReadFixture("KSCTEST.def"));
  const auto loadedText = definition.FFilFile;
  for (const auto& c : cases) {
    EXPECT_FALSE(definition.LoadDefinitionText("BROKEN", Bytes(c.text))) << c.name;
    ASSERT_TRUE(definition.FLoadError) << c.name;
    EXPECT_EQ(definition.FLoadError->line, c.line) << c.name;
    EXPECT_EQ(definition.FLoadError->problem, c.problem) << c.name;
    EXPECT_EQ(definition.FFilFile, loadedText) << c.name;
    EXPECT_EQ(definition.FName, "KSCTEST") << c.name;
    // The fixture's two packages survive each refused load.
    EXPECT_EQ(definition.FPackaging.PackageType.size(), 2u) << c.name;
  }
}

TEST(LoadDefinitionTest, UnknownResourceIsRefused) {
  TDeviceDefinition definition;
  EXPECT_FALSE(definition.LoadDefinition("NoSuchDefinitionAnywhere"));
  ASSERT_TRUE(definition.FLoadError);
  // LoadDefinition looks the name up itself; the report holds no line number.
  EXPECT_THAT(definition.FLoadError->Text(),
              HasSubstr("Device definition 'NoSuchDefinitionAnywhere': no definition"));
}

// The first line after the header that holds '<' becomes the main heading, even with text before
// the '<'. Later headings such as "<[B]" do not replace it.
TEST(LoadDefinitionTest, OnlyTheFirstHeadingIsTheMainHeading) {
  const auto text = CrLfText(
      {"Chip", "16", "", "x <[A]", "00:00", "T", "A>0", "", "End", "", "<[B]", "End", "", "End;"});
  TDeviceDefinition definition;
  ASSERT_TRUE(definition.LoadDefinitionText("CHIP", Bytes(text)));
  EXPECT_EQ(definition.FMainHeading, "x <[A]");
}

}  // namespace
}  // namespace otpix::devicedata::test
