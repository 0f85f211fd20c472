// The simulator's chips against the product data: a fresh chip of every catalogued version
// carries the factory bits that its definition reproduces as fixed bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/ChipCatalog.h"
#include "sim/FactoryBits.h"
#include "tests/productdata/ProductData.h"

namespace otpix::productdata {
namespace {

// The simulated chips standing for a catalogue heading.
std::vector<std::string> SimulatedChipsOf(const std::string& heading) {
  if (heading == "420SAA") return {"KSC420AA"};
  if (heading == "KSC930") return {"KSC930DB", "KSC930DC"};
  return {heading};
}

bool BitSet(std::uint64_t fuses, int bit) {
  return ((fuses >> bit) & 1u) != 0;
}

TEST(SimulatedChipData, FreshChipsCarryTheFixedBitsOfTheirDefinitions) {
  const devicedata::TKSCCfgData catalogue = LoadBuiltInCatalogue();
  for (std::size_t row = 0; row < catalogue.Heading.size(); ++row) {
    devicedata::TDeviceDefinition definition;
    if (!LoadAndParse(definition, catalogue.FilFile[row])) continue;
    const devicedata::TExternalFuseRecord& fixed = definition.FExternalFuse;
    for (const std::string& name : SimulatedChipsOf(catalogue.Heading[row])) {
      SCOPED_TRACE(name + " " + catalogue.DevIDs[row]);
      std::optional<sim::ChipModel> chip = sim::FindChipModel(name);
      ASSERT_TRUE(chip) << "the simulator has no such chip";
      chip->deviceId = static_cast<std::uint16_t>(std::stoul(catalogue.DevIDs[row], nullptr, 16));
      const std::uint64_t factory = sim::FactoryFuses(*chip);
      std::uint64_t described = 0;
      for (std::size_t k = 0; k < fixed.Data.size(); ++k) {
        const int from = std::stoi(fixed.FromFuse[k]);
        const std::string& pattern = fixed.Data[k];
        for (std::size_t i = 0; i < pattern.size(); ++i) {
          const int bit = from + static_cast<int>(pattern.size() - 1 - i);
          EXPECT_EQ(BitSet(factory, bit), pattern[i] == '1') << "bit " << bit;
          described |= std::uint64_t{1} << bit;
        }
      }
      // Factory bits beyond the fixed ones are shown as greyed-out read items.
      for (int bit = 0; bit < 48; ++bit) {
        if (!BitSet(factory, bit) || BitSet(described, bit)) continue;
        const devicedata::TItem* item = FindItem(definition.List, bit, bit);
        EXPECT_TRUE(item && item->ReadOption && !item->Enabled) << "bit " << bit;
      }
    }
  }
}

}  // namespace
}  // namespace otpix::productdata
