// The tool list's life cycle and its device change: which HID devices are present, which of them
// are tools, and what the owner is told.
#include "toollink/KelvraDevList.h"

#include <algorithm>
#include <cstdio>

#include "toollink/ToolIdentity.h"

namespace otpix::toollink {

// Without a product string the name is built from IDs padded to at least four hex digits: vendor
// 0x1234 and product 0x5 give "Device VID=1234 PID=0005".
std::string DisplayName(const HidDeviceInfo& info) {
  if (!info.productString.empty()) return info.productString;
  char name[32];
  std::snprintf(name, sizeof name, "Device VID=%.4x PID=%.4x", info.vendorId, info.productId);
  return name;
}

std::vector<std::string> TCTData::Names() const {
  std::vector<std::string> names;
  names.reserve(Entries.size());
  for (const TCTEntry& entry : Entries) names.push_back(entry.Name);
  return names;
}

TKelvraDevList::TKelvraDevList(HidController& controller) : FHidController(controller) {
  // An arrival only sets the flag; both arrivals and removals trigger a full rescan.
  FHidController.SetDeviceChangeHandler([this](bool arrived) {
    if (arrived) FArrivalEvent = true;
    HidDeviceChange();
  });
  AttachDataHandler();
  // The first scan runs at construction. Events are raised only while FActivated is set, so an
  // owner hears of later changes only after Activate.
  HidDeviceChange();
}

TKelvraDevList::~TKelvraDevList() {
  // Handlers are detached first so no callback reaches the list while it is being destroyed.
  // Checked-out devices are returned only when FFreeDevices is set.
  FHidController.SetDeviceChangeHandler(nullptr);
  FHidController.SetDataHandler(nullptr);
  if (!FFreeDevices) return;
  for (const THidDeviceEntry& entry : FDevices) {
    if (entry.CheckedOut) FHidController.CheckIn(entry.Device);
  }
}

void TKelvraDevList::AttachDataHandler() {
  FHidController.SetDataHandler(
      [this](const HidDevicePtr& device, std::uint8_t reportId,
             std::span<const std::uint8_t> data) { CallOnDataEvent(device, reportId, data); });
}

void TKelvraDevList::Activate() {
  FActivated = true;
  AttachDataHandler();
}

void TKelvraDevList::Deactivate() {
  FActivated = false;
  FHidController.SetDataHandler(nullptr);
}

void TKelvraDevList::HidDeviceChange() {
  // The order matters. Marking appends new devices, and gone devices are released while FDevices
  // and present still line up by index. The list is compacted only after that, and the tool table,
  // whose indices point into the compacted list, is rebuilt last.
  const std::vector<bool> present = MarkPresentDevices();
  for (std::size_t i = 0; i < FDevices.size(); ++i) {
    if (!present[i]) RemoveGoneDevice(FDevices[i]);
  }
  std::vector<THidDeviceEntry> kept;
  for (std::size_t i = 0; i < FDevices.size(); ++i) {
    if (present[i]) kept.push_back(std::move(FDevices[i]));
  }
  FDevices = std::move(kept);
  RebuildCTData();
  FConnected = FCTData.Count() > 0;
  RaiseDeviceChangeEvents();
}

// The result is aligned with FDevices. Known devices are matched by pointer, and new ones are
// appended with true even when CheckOut fails; they are then kept with CheckedOut false.
std::vector<bool> TKelvraDevList::MarkPresentDevices() {
  std::vector<bool> present(FDevices.size(), false);
  for (const HidDevicePtr& device : FHidController.Enumerate()) {
    if (device == nullptr) continue;
    const auto known =
        std::find_if(FDevices.begin(), FDevices.end(),
                     [&](const THidDeviceEntry& entry) { return entry.Device == device; });
    if (known != FDevices.end()) {
      present[static_cast<std::size_t>(std::distance(FDevices.begin(), known))] = true;
      continue;
    }
    const bool checkedOut = FHidController.CheckOut(device);
    FDevices.push_back({DisplayName(device->Info()), device, checkedOut});
    present.push_back(true);
  }
  return present;
}

void TKelvraDevList::RemoveGoneDevice(const THidDeviceEntry& entry) {
  TStreamingDevices& slots = FStreaming.Devices;
  // Every slot holding the device is cleared, and JustStopped is set once per such slot.
  for (int slot = 0; slot < TStreamingDevices::Slots; ++slot) {
    if (slots.DeviceAt(slot) != entry.Device) continue;
    slots.SetDevice(slot, nullptr, std::nullopt);
    --slots.NumberOfDevices;
    static_cast<void>(FStreaming.Counter.Remove(slots.DeviceID[slot]));  // may be gone already
    FStreaming.JustStopped = true;
  }
  // When the last streaming slot goes away, the shared streaming state, including reassembly, is
  // reset.
  if (FStreaming.IsStreaming && slots.NumberOfDevices <= 0) {
    FStreaming.IsStreaming = false;
    FStreaming.DoLongStream = false;
    FStreaming.ResetReassembly();
  }
  if (entry.CheckedOut) FHidController.CheckIn(entry.Device);
}

void TKelvraDevList::RebuildCTData() {
  FCTData.Entries.clear();
  for (std::size_t index = 0; index < FDevices.size(); ++index) {
    const THidDeviceEntry& entry = FDevices[index];
    const HidDeviceInfo& info = entry.Device->Info();
    // Only IDs accepted by IsAcceptedTool become tools. Each entry keeps its index into FDevices.
    if (!IsAcceptedTool(info.vendorId, info.productId)) continue;
    // A tool that could not be checked out is listed without a device: exchanges report it absent.
    FCTData.Entries.push_back({entry.Name, entry.CheckedOut ? entry.Device : nullptr,
                               static_cast<int>(index), info.vendorId, info.productId,
                               info.serialNumber});
  }
}

void TKelvraDevList::RaiseDeviceChangeEvents() {
  if (!FActivated) return;
  // FArrivalEvent is consumed only while activated, so an arrival seen during deactivation is
  // reported with the next activated change. OnMultipleDevices follows when two or more tools are
  // listed.
  if (OnDeviceChange) OnDeviceChange(*this, FArrivalEvent);
  FArrivalEvent = false;
  if (FCTData.Count() >= 2 && OnMultipleDevices) OnMultipleDevices(*this, FCTData.Names());
}

bool TKelvraDevList::IsListedTool(const HidDevice* device) const {
  // Compares raw device pointers, so an entry listed without a device never matches.
  return device != nullptr &&
         std::any_of(FCTData.Entries.begin(), FCTData.Entries.end(),
                     [device](const TCTEntry& entry) { return entry.Device.get() == device; });
}

}  // namespace otpix::toollink
