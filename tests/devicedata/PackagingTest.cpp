/*
 * Checks that RemovePackage drops one package from the parallel lists and that every other package
 * keeps exactly its own bulk choices. It also checks that an index past the end changes nothing.
 * The bulk choices are regrouped through Indexing after each removal, so indexes left pointing at
 * old positions would fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devicedata/Packaging.h"

namespace otpix::devicedata::test {
namespace {

using ::testing::ElementsAreArray;

// Three packages with one, two and three bulk choices.
TPackaging ThreePackages() {
  // Four parallel lists: package names, their abbreviations, bulk entries, and the decimal index
  // of the package each bulk entry belongs to.
  return {{"SO-8", "MSOP-10", "DFN-8"},
          {"SO", "MS", "DF"},
          {"Reel", "Tube", "Reel", "Tray", "Reel", "Cut"},
          {"0", "1", "1", "2", "2", "2"}};
}

// The bulk choices of every package, as the package drop-down offers them.
std::vector<std::vector<std::string>> BulkChoicesByPackage(const TPackaging& packaging) {
  std::vector<std::vector<std::string>> choices(packaging.PackageType.size());
  for (std::size_t i = 0; i < packaging.BulkPackaging.size(); ++i) {
    // at() throws when an index reaches past the remaining packages, so an index not shifted down
    // after a removal fails the test.
    choices.at(std::stoul(packaging.Indexing.at(i))).push_back(packaging.BulkPackaging[i]);
  }
  return choices;
}

TEST(PackagingTest, RemovingAPackageLeavesTheOthersTheirOwnBulkChoices) {
  const struct {
    std::size_t removed;
    std::vector<std::string> abbreviations;
    std::vector<std::vector<std::string>> bulk;
  } cases[] = {
      {0, {"MS", "DF"}, {{"Tube", "Reel"}, {"Tray", "Reel", "Cut"}}},
      {1, {"SO", "DF"}, {{"Reel"}, {"Tray", "Reel", "Cut"}}},
      {2, {"SO", "MS"}, {{"Reel"}, {"Tube", "Reel"}}},
      {3, {"SO", "MS", "DF"}, {{"Reel"}, {"Tube", "Reel"}, {"Tray", "Reel", "Cut"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removed);
    TPackaging packaging = ThreePackages();
    // Case 3 names no existing package, and all three must come through unchanged.
    RemovePackage(packaging, c.removed);
    EXPECT_THAT(packaging.PackageTypeAb, ElementsAreArray(c.abbreviations));
    EXPECT_EQ(packaging.PackageType.size(), c.abbreviations.size());
    EXPECT_EQ(BulkChoicesByPackage(packaging), c.bulk);
  }
}

}  // namespace
}  // namespace otpix::devicedata::test
