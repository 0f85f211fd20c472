/*
 * Loads the KSCCFG.txt fixture into TKSCCfgData and checks its parallel row arrays, where Heading,
 * DevIDs, FilFile, AddOnBoard and CTSupport share one row index. It then checks three lookups by
 * family and device ID, plus SupportsTool. Each lookup returns a row index or -1, and DefinitionAt
 * turns that into the row's FilFile name or "-" so the expected tables stay readable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DefinitionTestSupport.h"
#include "devicedata/Catalogue.h"

namespace otpix::devicedata::test {
namespace {

using ::testing::ElementsAre;

class CatalogueTest : public ::testing::Test {
 protected:
  // Each test starts from a fresh load of the fixture.
  void SetUp() override { catalogue.LoadCatalogueText(Bytes(ReadFixture("KSCCFG.txt"))); }

  // The definition a lookup leads to, or "-" for none.
  std::string DefinitionAt(int row) const { return row < 0 ? "-" : catalogue.FilFile[row]; }

  TKSCCfgData catalogue;
};

TEST_F(CatalogueTest, RowsKeepTheirFamilyAndFields) {
  // The fixture's 14 rows in file order, with the family heading each one sits under.
  EXPECT_THAT(catalogue.Heading, ElementsAre("KSC420S", "KSC420S", "KSC420S", "KSC420S", "KSC420D",
                                             "KSC420D", "KSC420D", "KSC420D", "KSC420D", "KSC420D",
                                             "KSC420D", "KSC420D", "KSC412", "KSC526"));
  EXPECT_EQ(catalogue.DevIDs[0], "0101");
  EXPECT_EQ(catalogue.FilFile[0], "KSC420S1");
  EXPECT_EQ(catalogue.AddOnBoard[13], "Y");
  EXPECT_EQ(catalogue.CTSupport[0], "UD900,UT520,UT540,UT530");
  EXPECT_EQ(catalogue.FilFile[13], "User");
  // Loading leaves FCfgIndex at -1.
  EXPECT_EQ(catalogue.FCfgIndex, -1);
}

TEST_F(CatalogueTest, LoadingAgainReplacesTheRows) {
  // A second load with a single row must leave only that row, taking its heading from the "<[A]"
  // line.
  catalogue.LoadCatalogueText(Bytes(CrLfText({"//", "<[A]", "0001>A1>N>UD900", "End;"})));
  EXPECT_THAT(catalogue.Heading, ElementsAre("A"));
  EXPECT_THAT(catalogue.CTSupport, ElementsAre("UD900"));
}

// Exact needs both family and ID. Other-heading finds the ID under a different family. Nearest
// looks within the family by the high byte, and still answers when an exact row exists: KSC420D
// 030B gives KSC420D3.
TEST_F(CatalogueTest, LookupsByFamilyAndDeviceId) {
  struct Case {
    const char* family;
    const char* devId;
    const char* exact;
    const char* otherHeading;
    const char* nearest;
  };
  const Case cases[] = {
      // An ID listed under both variants resolves under the selected family.
      {"KSC420D", "030B", "KSC420D2", "KSC420S2", "KSC420D3"},
      {"KSC420S", "030B", "KSC420S2", "KSC420D2", "KSC420S3"},
      {"KSC420D", "0101", "-", "KSC420S1", "-"},
      // Not catalogued: the largest 03xx of the family, the first of two equal ones.
      {"KSC420D", "0319", "-", "-", "KSC420D3"},
      {"KSC420D", "03ff", "-", "-", "KSC420D3"},
      // Only "0000" shares the high byte: nothing; the unreadable row "0x12" is passed over.
      {"KSC420D", "0012", "-", "-", "-"},
      {"KSC420D", "ZZZZ", "-", "-", "-"},
      {"KSC420D", "", "-", "-", "-"},
      {"KSC412", "0000", "KSC412", "KSC420D0", "-"},
      {"KSC999", "0101", "-", "KSC420S1", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " " + c.devId);
    EXPECT_EQ(DefinitionAt(catalogue.FindCatalogueRow(c.family, c.devId)), c.exact);
    EXPECT_EQ(DefinitionAt(catalogue.FindOtherHeadingRow(c.family, c.devId)), c.otherHeading);
    EXPECT_EQ(DefinitionAt(catalogue.FindNearestCatalogueRow(c.family, c.devId)), c.nearest);
  }
}

// The tool name is matched against the row's CTSupport list. Rows -1 and 99 lie outside the
// fixture's 14 rows and give false rather than failing.
TEST_F(CatalogueTest, ToolSupport) {
  const int listed = catalogue.FindCatalogueRow("KSC420S", "0101");
  const int none = catalogue.FindCatalogueRow("KSC412", "0000");
  const int ut540Only = catalogue.FindCatalogueRow("KSC420S", "0802");
  struct Case {
    int row;
    const char* tool;
    bool supported;
  };
  const Case cases[] = {
      {listed, "UT530", true},     {listed, "UD900", true}, {listed, "UT510", false},
      {none, "UD900", false},      {none, "None", false},   {ut540Only, "UT540", true},
      {ut540Only, "UT530", false}, {-1, "UT540", false},    {99, "UT540", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(catalogue.SupportsTool(c.row, c.tool), c.supported) << c.row << " " << c.tool;
  }
}

}  // namespace
}  // namespace otpix::devicedata::test
