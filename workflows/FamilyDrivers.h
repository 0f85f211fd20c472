#pragma once

#include "families/FamilyTable.h"
#include "workflows/ChipDriver.h"

// The workflows read a family's facts from the family table; the columns that name the drivers'
// device components and burn values live here, keyed by the same Family.
namespace otpix::workflows {

using families::Family;
using families::FamilyRow;
using families::PanelLayout;
using families::SecondRead;
using families::TestModeEntry;

struct FamilyDriverRow {
  Family family;
  DeviceInstance component;       // every chip access except the test-mode entry
  DeviceInstance entryComponent;  // the test-mode entry
  BurnValues burn;                // the Program workflow's burn values
};

// The drivers' row of a family; every family but Family::None has exactly one, which the
// compiler checks. Family::None throws std::logic_error.
[[nodiscard]] const FamilyDriverRow& DriverRowOf(Family family);

}  // namespace otpix::workflows
