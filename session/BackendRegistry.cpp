/*
 * Keeps backend entries in registration order and finds them by name with a linear search. The
 * built-in registry is built once, on first use, from the machine and simulator registrations.
 */
#include "session/BackendRegistry.h"

#include <algorithm>

#include "session/MachineBackend.h"
#include "session/SimBackend.h"

namespace otpix::session {

void BackendRegistry::Register(BackendEntry entry) {
  // A name registered again replaces its entry in place and keeps its position, so names stay
  // unique.
  const auto same = std::ranges::find(entries_, entry.name, &BackendEntry::name);
  if (same != entries_.end()) {
    *same = std::move(entry);
  } else {
    entries_.push_back(std::move(entry));
  }
}

const BackendEntry* BackendRegistry::Find(std::string_view name) const {
  const auto found = std::ranges::find(entries_, name, &BackendEntry::name);
  // The pointer points into entries_; a later Register that appends may move the entries and leave
  // the pointer dangling.
  return found == entries_.end() ? nullptr : &*found;
}

TimeKind BackendRegistry::TimeOf(std::string_view name) const {
  const BackendEntry* entry = Find(name);
  return entry != nullptr ? entry->time : TimeKind::Real;
}

const BackendRegistry& BackendRegistry::Builtin() {
  // Initialized on the first call and never changed afterwards, so the returned reference stays
  // valid for the rest of the program.
  static const BackendRegistry registry = [] {
    BackendRegistry builtin;
    RegisterMachineBackend(builtin);
    RegisterSimBackend(builtin);
    return builtin;
  }();
  return registry;
}

}  // namespace otpix::session
