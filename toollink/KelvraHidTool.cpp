// Construction, binding to the tool list and the choice of the current tool.
#include "toollink/KelvraHidTool.h"

#include <algorithm>

namespace otpix::toollink {

TKelvraHidTool::TKelvraHidTool(base::Clock& clock) : FClock(clock) {}

TKelvraHidTool::~TKelvraHidTool() {
  // Clears the handlers on the list so it keeps nothing that captures this object once it is gone.
  UnbindDevListEvents();
}

void TKelvraHidTool::SetKelvraDevList(TKelvraDevList* list) {
  // Binding the same list again does nothing; otherwise the old list's events are cleared before
  // the new list is hooked.
  if (list == FDevList) return;
  UnbindDevListEvents();
  FDevList = list;
  BindDevListEvents();
}

bool TKelvraHidTool::AssignDevListEvent() {
  if (FDevList == nullptr) return false;
  // Installs the forwarding handlers again, replacing whatever the list's streaming events held.
  BindDevListEvents();
  return true;
}

void TKelvraHidTool::BindDevListEvents() {
  if (FDevList == nullptr) return;
  // Each handler checks this component's event at call time, so the owner may assign events after
  // binding.
  FDevList->OnStreaming = [this](std::uint16_t size, std::uint8_t toolId,
                                 std::span<const std::uint8_t> data) {
    if (OnStreaming) OnStreaming(size, toolId, data);
  };
  FDevList->OnStreamingError = [this](std::uint16_t code) {
    if (OnStreamingError) OnStreamingError(code);
  };
  FDevList->OnStreamingDataMissed = [this](std::uint8_t toolId) {
    if (OnStreamingDataMissed) OnStreamingDataMissed(toolId);
  };
}

void TKelvraHidTool::UnbindDevListEvents() {
  if (FDevList == nullptr) return;
  // These are emptied whoever last assigned them.
  FDevList->OnStreaming = nullptr;
  FDevList->OnStreamingError = nullptr;
  FDevList->OnStreamingDataMissed = nullptr;
}

const TCTEntry* TKelvraHidTool::CurrentEntry() const {
  if (FDevList == nullptr) return nullptr;
  const auto& entries = FDevList->CTData().Entries;
  // An index out of range, e.g. after the table shrank, yields null, so the accessors below return
  // 0 or empty.
  if (FCurrentDeviceIndex < 0 || FCurrentDeviceIndex >= static_cast<int>(entries.size())) {
    return nullptr;
  }
  return &entries[FCurrentDeviceIndex];
}

bool TKelvraHidTool::SetCurrentDevice(int DeviceIndex) {
  // Valid indices run from 0 to Count-1, so an empty table rejects every index.
  if (FDevList == nullptr || DeviceIndex < 0 || DeviceIndex > FDevList->CTData().Count() - 1) {
    return false;
  }
  FCurrentDeviceIndex = DeviceIndex;
  // Keeps the device so that ReselectDevice can find the same tool after a rebuild shifts its
  // position.
  FSelectedObject = FDevList->CTData().Entries[DeviceIndex].Device;
  FDeviceSelected = true;
  return true;
}

bool TKelvraHidTool::SetCurrentSerial(const std::string& SerialNumber) {
  // An empty serial resets to the first entry and unpins the serial, and this succeeds even with
  // no list bound.
  if (SerialNumber.empty()) {
    FCurrentDeviceIndex = 0;
    FSelectedSerial.clear();
    return true;
  }
  if (FDevList == nullptr) return false;
  const auto& entries = FDevList->CTData().Entries;
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const TCTEntry& entry) {
    return entry.SerialNumber == SerialNumber;
  });
  if (found == entries.end()) return false;
  // The first entry with a matching serial wins.
  FCurrentDeviceIndex = static_cast<int>(std::distance(entries.begin(), found));
  FSelectedSerial = SerialNumber;
  return true;
}

bool TKelvraHidTool::ReselectDevice() {
  // Cleared first, so any failure leaves no device selected.
  FDeviceSelected = false;
  if (FSelectedObject == nullptr || FDevList == nullptr) return false;
  const auto& entries = FDevList->CTData().Entries;
  const auto found = std::find_if(entries.begin(), entries.end(), [this](const TCTEntry& entry) {
    // Matched by device pointer, not by serial.
    return entry.Device == FSelectedObject;
  });
  if (found == entries.end()) return false;
  FCurrentDeviceIndex = static_cast<int>(std::distance(entries.begin(), found));
  FDeviceSelected = true;
  return true;
}

HidDevicePtr TKelvraHidTool::CurrentDevice() const {
  const TCTEntry* entry = CurrentEntry();
  return entry == nullptr ? nullptr : entry->Device;
}

std::uint16_t TKelvraHidTool::VendorID() const {
  const TCTEntry* entry = CurrentEntry();
  return entry == nullptr ? 0 : entry->VendorID;
}

std::uint16_t TKelvraHidTool::ProductID() const {
  const TCTEntry* entry = CurrentEntry();
  return entry == nullptr ? 0 : entry->ProductID;
}

std::string TKelvraHidTool::SerialNumber() const {
  const TCTEntry* entry = CurrentEntry();
  return entry == nullptr ? std::string() : entry->SerialNumber;
}

bool TKelvraHidTool::Connected() const {
  return FDevList != nullptr && FDevList->Connected();
}

bool TKelvraHidTool::IsStreaming() const {
  return FDevList != nullptr && FDevList->IsStreaming();
}

bool TKelvraHidTool::RawStream() const {
  return FDevList != nullptr && FDevList->RawStream();
}

void TKelvraHidTool::SetRawStream(bool value) {
  if (FDevList != nullptr) FDevList->SetRawStream(value);
}

}  // namespace otpix::toollink
