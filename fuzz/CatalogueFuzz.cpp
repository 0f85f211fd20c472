// The device catalogue: any text gives five lists of one length, and every row is found by its
// own heading and device ID.
#include "Finding.h"
#include "devicedata/Catalogue.h"

// Loads arbitrary bytes as catalogue text, then checks the load and lookup invariants. Expect
// aborts on the first broken one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using otpix::fuzz::Expect;
  otpix::devicedata::TKSCCfgData catalogue;
  catalogue.LoadCatalogueText({data, size});
  const std::size_t rows = catalogue.Heading.size();
  Expect(catalogue.DevIDs.size() == rows && catalogue.FilFile.size() == rows &&
             catalogue.AddOnBoard.size() == rows && catalogue.CTSupport.size() == rows,
         "the catalogue lists differ in length");
  // At most the first 64 rows are looked up.
  for (std::size_t row = 0; row < rows && row < 64; ++row) {
    const std::string& heading = catalogue.Heading[row];
    const std::string& id = catalogue.DevIDs[row];
    const int found = catalogue.FindCatalogueRow(heading, id);
    // An earlier row with the same heading and ID may be found first, so the found index only has
    // to be no greater than this row.
    Expect(found >= 0 && static_cast<std::size_t>(found) <= row,
           "a row is not found by its own heading and device ID");
    const int nearest = catalogue.FindNearestCatalogueRow(heading, id);
    // Only the upper bound is checked; a negative result passes.
    Expect(nearest < static_cast<int>(rows), "the nearest row lies beyond the catalogue");
    // These results are discarded; the calls only have to run without failing.
    static_cast<void>(catalogue.FindOtherHeadingRow(heading, id));
    static_cast<void>(catalogue.SupportsTool(static_cast<int>(row), "UT530A"));
  }
  return 0;
}
