/*
 * Chooses the simulated chip class from the model's core and builds it with the given fuses and
 * faults.
 */
#include "sim/ChipFactory.h"

#include "sim/Kvr412Chip.h"
#include "sim/Kvr418Chip.h"
#include "sim/Kvr420Chip.h"
#include "sim/Kvr445Chip.h"
#include "sim/Kvr500Chip.h"
#include "sim/RamProgram.h"

namespace otpix::sim {

std::unique_ptr<SimChip> MakeChip(const ChipModel& model, std::uint64_t fuses,
                                  const ChipFaults& faults) {
  switch (model.core) {
    case ChipCore::KVR412:
      return std::make_unique<Kvr412Chip>(model, fuses, faults);
    case ChipCore::KVR418:
      return std::make_unique<Kvr418Chip>(model, fuses, faults);
    case ChipCore::KVR420:
      return std::make_unique<Kvr420Chip>(model, fuses, faults);
    case ChipCore::KVR445:
      return std::make_unique<Kvr445Chip>(model, fuses, faults);
    case ChipCore::KVR500:
    // KVR500 and KVR502 share one chip class.
    case ChipCore::KVR502:
      return std::make_unique<Kvr500Chip>(model, fuses, faults);
    case ChipCore::KVR504:
      // KVR504 is the only core that also receives the RAM program block.
      return std::make_unique<Kvr504Chip>(model, fuses, faults, RamProgramBlock());
    // ChipCore::None, and any value outside the enumeration, yield null, so callers must handle a
    // missing chip.
    case ChipCore::None:
      break;
  }
  return nullptr;
}

}  // namespace otpix::sim
