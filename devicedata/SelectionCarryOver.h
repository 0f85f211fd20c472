#pragma once

#include <vector>

#include "devicedata/DefinitionTypes.h"

namespace otpix::devicedata {

// The item structure changed: the lists differ in length or, at some index, in the title or the
// captions of an item.
bool StructureDiffers(const std::vector<TItem>& items, const std::vector<TItem>& backup);

// Each item takes the selection of the backup item at its index, where the backup has one and
// the selection names one of the item's own choices.
void CarrySelections(std::vector<TItem>& items, const std::vector<TItem>& backup);

// Copies of the backup items that belong to the ancestor blocks, root first, enabled.
void CarryAncestorItems(const std::vector<TItem>& backup, const std::vector<std::string>& ancestors,
                        std::vector<TItem>& items);

}  // namespace otpix::devicedata
