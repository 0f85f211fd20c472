/*
 * Checks the tool-model table's two lookups and the catalogue token of one model. Every row's
 * product ID must be unique and must lead back to that very row, both through FindToolModel and
 * through ToolModelRowOf on the row's flag. The catalogue text is loaded into a TKSCCfgData and
 * queried with the model's token.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "devicedata/Catalogue.h"
#include "families/ToolModel.h"

namespace otpix::families {
namespace {

TEST(ToolModelTable, EveryModelIsFoundByItsOwnProductId) {
  std::set<std::uint16_t> productIds;
  for (const ToolModelRow& row : ToolModelRows()) {
    SCOPED_TRACE(row.name);
    // insert returns false for an ID already in the set, so a repeated product ID is caught here
    // before the lookups below.
    EXPECT_TRUE(productIds.insert(row.productId).second) << "two models share a product ID";
    EXPECT_EQ(FindToolModel(row.productId), &row);
    EXPECT_EQ(&ToolModelRowOf(row.flag), &row);
  }
  // The test requires this product ID to be in no row, so the lookup must give null rather than a
  // nearby row.
  EXPECT_EQ(FindToolModel(0x0A01), nullptr);
}

// The UT530A is listed and refused as the UT530 it descends from.
TEST(ToolModelTable, TheUt530AIsLookedUpInTheCatalogueAsTheUt530) {
  constexpr std::string_view kCatalogue =
      "<[KSC420S]\r\n0101>KSC420S1>N>UD900,UT520,UT540,UT530\r\n0802>KSC420S4>N>UT540\r\nEnd;\r\n";
  devicedata::TKSCCfgData catalogue;
  catalogue.LoadCatalogueText(
      {reinterpret_cast<const unsigned char*>(kCatalogue.data()), kCatalogue.size()});
  const std::string_view token = ToolModelRowOf(ToolModelFlag::UT530A).catalogueToken;
  // Row 0101's tool list names UT530 and row 0802's does not, so the same token must pass the
  // first row and fail the second.
  EXPECT_TRUE(catalogue.SupportsTool(catalogue.FindCatalogueRow("KSC420S", "0101"), token));
  EXPECT_FALSE(catalogue.SupportsTool(catalogue.FindCatalogueRow("KSC420S", "0802"), token));
  EXPECT_EQ(ToolRefusalText(ToolModelFlag::UT530A),
            "This device is not supported by the Kelvra UT530.");
}

}  // namespace
}  // namespace otpix::families
