// The catalogue rows that the device selection and the chip connection rely on.
#include <gtest/gtest.h>

#include <string>

#include "tests/productdata/ProductData.h"

namespace otpix::productdata {
namespace {

// A heading and device ID pair, which names one catalogue row.
struct Row {
  const char* heading;
  const char* devId;
};

// Device IDs that the selection's naming, identity checks and lookups name, under the heading
// where the selection looks for them.
constexpr Row kRequiredRows[] = {
    {"KSC412", "0000"},  {"KSC414", "0000"},  {"KSC416", "0000"},  {"KSC418", "0000"},
    {"KSC420S", "030B"}, {"KSC420S", "030D"}, {"KSC420S", "030F"}, {"KSC420S", "0801"},
    {"KSC420S", "0314"}, {"KSC420S", "0802"}, {"KSC420D", "030B"}, {"KSC420D", "030D"},
    {"KSC420D", "030F"}, {"KSC420D", "0801"}, {"KSC420D", "0314"}, {"KSC424", "0809"},
    {"KSC910", "2601"},  {"KSC432", "1901"},  {"KSC534", "1F09"},  {"KSC526", "2E00"},
    {"KSC526", "271C"},  {"KSC528", "2E01"},  {"KSC528", "2E05"},  {"KSC528", "271D"},
    {"KSC528", "2721"},  {"KSC532", "4006"},  {"KSC532", "4007"},  {"KSC510", "3D01"},
    {"KSC510", "3D02"},  {"KSC560", "3C01"},
};

// Rows that must not exist: they would change which chip the selection settles on.
constexpr Row kAbsentRows[] = {
    {"KSC420D", "0802"},
    {"KSC536", "1F09"},
    {"KSC544", "1F09"},
    {"KSC550", "1F09"},
};

// Every name the device selection window passes on, and the headings it switches to.
constexpr const char* kSelectableHeadings[] = {
    "KSC410", "KSC412", "KSC414", "KSC416", "KSC418", "KSC420R", "KSC420S", "KSC420D", "KSC420C",
    "420SAA", "KSC424", "KSC910", "KSC430", "KSC432", "KSC440",  "KSC442",  "KSC520",  "KSC540",
    "KSC510", "KSC514", "KSC526", "KSC528", "KSC530", "KSC532",  "KSC534",  "KSC536",  "KSC544",
    "KSC546", "KSC550", "KSC552", "KSC556", "KSC560", "KSC620",  "KSC630",  "KSC820",  "KSC930",
};

// Counts the rows whose heading equals the given one exactly, giving 0 when there are none.
int RowsUnder(const devicedata::TKSCCfgData& catalogue, const std::string& heading) {
  int rows = 0;
  for (const std::string& h : catalogue.Heading) rows += h == heading ? 1 : 0;
  return rows;
}

TEST(CatalogueData, NamedDeviceIdsStandUnderTheRightHeadings) {
  const devicedata::TKSCCfgData catalogue = LoadBuiltInCatalogue();
  for (const Row& row : kRequiredRows) {
    // A pair that is present gives a row index of 0 or more.
    EXPECT_GE(catalogue.FindCatalogueRow(row.heading, row.devId), 0)
        << row.heading << " " << row.devId;
  }
  for (const Row& row : kAbsentRows) {
    // -1 is what FindCatalogueRow returns for a pair with no row.
    EXPECT_EQ(catalogue.FindCatalogueRow(row.heading, row.devId), -1)
        << row.heading << " " << row.devId;
  }
  // Each heading the selection can switch to needs at least one row.
  for (const char* heading : kSelectableHeadings)
    EXPECT_GT(RowsUnder(catalogue, heading), 0) << heading;
  // Both variants of these chips come with more than one version.
  EXPECT_GE(RowsUnder(catalogue, "KSC910"), 2);
  EXPECT_GE(RowsUnder(catalogue, "KSC432"), 2);
}

TEST(CatalogueData, AnUncataloguedKsc420dVersionFindsItsNearestRow) {
  const devicedata::TKSCCfgData catalogue = LoadBuiltInCatalogue();
  // The assertion first makes sure there is no exact row, so the nearest-row lookup is really what
  // gets tested.
  ASSERT_EQ(catalogue.FindCatalogueRow("KSC420D", "0319"), -1);
  const int nearest = catalogue.FindNearestCatalogueRow("KSC420D", "0319");
  ASSERT_GE(nearest, 0);
  // The nearest row's ID must start with the same two characters as 0319.
  EXPECT_EQ(catalogue.DevIDs[static_cast<std::size_t>(nearest)].substr(0, 2), "03");
}

TEST(CatalogueData, ToolListsNameKnownToolsAndThe48BitGroupNeedsAUt540OrUt530) {
  const devicedata::TKSCCfgData catalogue = LoadBuiltInCatalogue();
  bool someNone = false, someWithoutUt520 = false, someAddOn = false;
  // Heading, CTSupport, AddOnBoard and DevIDs are indexed by the same row, so each must be at
  // least as long as Heading.
  for (int row = 0; row < static_cast<int>(catalogue.Heading.size()); ++row) {
    const std::string& tools = catalogue.CTSupport[static_cast<std::size_t>(row)];
    const std::string& addOn = catalogue.AddOnBoard[static_cast<std::size_t>(row)];
    SCOPED_TRACE(catalogue.Heading[static_cast<std::size_t>(row)] + " " + tools);
    // The add-on board column holds only Y or N.
    EXPECT_TRUE(addOn == "Y" || addOn == "N");
    // Device IDs are four characters long, as in kRequiredRows.
    EXPECT_EQ(catalogue.DevIDs[static_cast<std::size_t>(row)].size(), 4u);
    // The flags only require that the data has at least one row with no tool, one with a tool list
    // lacking UT520, and one with an add-on board.
    someNone = someNone || tools == "None";
    someWithoutUt520 =
        someWithoutUt520 || (tools != "None" && !catalogue.SupportsTool(row, "UT520"));
    someAddOn = someAddOn || addOn == "Y";
    // Rows whose family has FKVR500 set, the 48-bit group by the test's name, must list UT540 or
    // UT530 whenever they name any tool at all.
    if (tools != "None" && FamilyOfRow(catalogue, row).FKVR500) {
      EXPECT_TRUE(catalogue.SupportsTool(row, "UT540") || catalogue.SupportsTool(row, "UT530"));
    }
  }
  EXPECT_TRUE(someNone);
  EXPECT_TRUE(someWithoutUt520);
  EXPECT_TRUE(someAddOn);
}

}  // namespace
}  // namespace otpix::productdata
