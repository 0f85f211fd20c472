/*
 * Slot, counter and reassembly helpers for the streaming state; every slot index is bounds-checked
 * through InRange, and the counter list is searched linearly by tool ID.
 */
#include "toollink/StreamingState.h"

#include <algorithm>

namespace otpix::toollink {
namespace {

bool InRange(int slot) {
  return slot >= 0 && slot < TStreamingDevices::Slots;
}

}  // namespace

HidDevicePtr TStreamingDevices::DeviceAt(int slot) const {
  // A slot outside 0..15 reads as an empty slot.
  return InRange(slot) ? Device[slot] : nullptr;
}

void TStreamingDevices::SetDevice(int slot, HidDevicePtr device, std::optional<unsigned> toolId) {
  if (!InRange(slot)) return;
  Device[slot] = std::move(device);
  // Without a tool ID the slot keeps whatever ID it held before.
  if (toolId) DeviceID[slot] = *toolId;
}

bool TStreamingDevices::Holds(const HidDevice* device) const {
  // The null check matters: empty slots hold null, so a null device would otherwise match any
  // empty slot.
  return device != nullptr && std::any_of(Device.begin(), Device.end(), [device](const auto& held) {
           return held.get() == device;
         });
}

bool TStreamingDevices::EmptyFirstSlotOf(const HidDevice* device) {
  if (device == nullptr) return false;
  const auto held = std::find_if(Device.begin(), Device.end(),
                                 [device](const auto& slot) { return slot.get() == device; });
  if (held == Device.end()) return false;
  // A device held in two slots stays in the later one.
  held->reset();
  return true;
}

int TStreamingDevices::FirstFreeSlot() const {
  const auto free = std::find(Device.begin(), Device.end(), nullptr);
  return free == Device.end() ? -1 : static_cast<int>(std::distance(Device.begin(), free));
}

int TStreamingCounter::IndexOf(unsigned devId) const {
  const auto found = std::find_if(Entries.begin(), Entries.end(),
                                  [devId](const auto& entry) { return entry.DevID == devId; });
  return found == Entries.end() ? -1 : static_cast<int>(std::distance(Entries.begin(), found));
}

void TStreamingCounter::Add(unsigned devId) {
  // No search for an existing entry is made, so a repeated ID gets a second entry and Remove
  // deletes only the first.
  Entries.push_back({devId, 0});
}

bool TStreamingCounter::Remove(unsigned devId) {
  const int index = IndexOf(devId);
  if (index < 0) return false;
  Entries.erase(Entries.begin() + index);
  return true;
}

void TStreamingState::ResetReassembly() {
  // Only the position, flags and packet number are cleared; the packet bytes and PacketSize stay
  // until the next packet overwrites them.
  Packet.InProgress = false;
  Packet.FireEvent = false;
  Packet.PacketPos = 0;
  TempPacketNum = 0;
}

}  // namespace otpix::toollink
