#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "devicedata/Catalogue.h"
#include "devicedata/DeviceDefinition.h"
#include "editor/FamilyChoice.h"

// Shared helpers of the product data tests: the family behind each catalogue heading and every
// item list a definition can show.
namespace otpix::productdata {

// The family choice the device selection makes for a catalogue row.
editor::FamilyChoice FamilyOfRow(const devicedata::TKSCCfgData& catalogue, int row);

// The built-in catalogue, loaded.
devicedata::TKSCCfgData LoadBuiltInCatalogue();

// One item list a definition can show, with the fixed bits of the blocks parsed for it.
struct ItemList {
  std::string how;  // which parse gave it, for failure messages
  std::vector<devicedata::TItem> items;
  devicedata::TExternalFuseRecord fixedBits;
};

// The definition loaded and its main block parsed as the device selection does it. Failures
// are reported through GoogleTest; the result is false then.
bool LoadAndParse(devicedata::TDeviceDefinition& definition, std::string_view name);

// The main block with its default sub-blocks, the main block followed by every sub-block that
// any choice jumps to, and the main block parsed with every value of every dependee.
std::vector<ItemList> ReachableItemLists(devicedata::TDeviceDefinition& definition);

// The items with every one at its last choice.
std::vector<devicedata::TItem> AtLastChoice(std::vector<devicedata::TItem> items);

// The first item of the list with that range, or nullptr.
const devicedata::TItem* FindItem(const std::vector<devicedata::TItem>& items, int from, int to);

}  // namespace otpix::productdata
