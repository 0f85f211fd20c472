#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "toollink/HidController.h"
#include "toollink/StreamingState.h"
#include "toollink/ToolEvents.h"

namespace otpix::toollink {

// One accepted tool in the tool table.
struct TCTEntry {
  std::string Name;
  // The checked-out device, or none when the device could not be checked out.
  HidDevicePtr Device;
  int Index = 0;  // position of the device in HidDevices()
  std::uint16_t VendorID = 0;
  std::uint16_t ProductID = 0;
  std::string SerialNumber;
};

// The accepted tools, in the order in which their devices stand in the list of all HID devices.
struct TCTData {
  std::vector<TCTEntry> Entries;

  [[nodiscard]] int Count() const { return static_cast<int>(Entries.size()); }
  [[nodiscard]] std::vector<std::string> Names() const;
};

// The name shown for a device: its product string, else "Device VID=xxxx PID=xxxx".
[[nodiscard]] std::string DisplayName(const HidDeviceInfo& info);

// Every HID device the list holds.
struct THidDeviceEntry {
  std::string Name;
  HidDevicePtr Device;
  bool CheckedOut = false;
};

class TKelvraDevList;
using TCTChangeEvent = std::function<void(TKelvraDevList& Sender, bool Arrived)>;
using TMultipleCTsEvent =
    std::function<void(TKelvraDevList& Sender, const std::vector<std::string>& Devices)>;

// Keeps track of the HID devices through the controller, keeps the table of accepted tools and
// receives every input report that the background readers hand over (streaming data, error and
// event reports). The controller must outlive the list.
class TKelvraDevList {
 public:
  // Hooks the controller and runs one device change at once, so the table is filled before the
  // owner activates the list (no event reaches the owner yet).
  explicit TKelvraDevList(HidController& controller);
  ~TKelvraDevList();
  TKelvraDevList(const TKelvraDevList&) = delete;
  TKelvraDevList& operator=(const TKelvraDevList&) = delete;

  [[nodiscard]] static const char* Version() { return "2.1.2.265"; }

  // Events to the owner are raised only while activated; activating attaches the data handler.
  void Activate();
  void Deactivate();
  [[nodiscard]] bool Activated() const { return FActivated; }

  // Runs a device change now.
  void HidDeviceChange();
  void ForceStreaming() { FStreaming.IsStreaming = true; }
  // Runs the data handler on a report supplied by the caller (data without its report-ID byte).
  void CallOnDataEvent(const HidDevicePtr& HidDev, std::uint8_t ReportID,
                       std::span<const std::uint8_t> Data);

  [[nodiscard]] bool Connected() const { return FConnected; }
  [[nodiscard]] bool IsStreaming() const { return FStreaming.IsStreaming; }
  [[nodiscard]] const TCTData& CTData() const { return FCTData; }
  [[nodiscard]] const std::vector<THidDeviceEntry>& HidDevices() const { return FDevices; }
  [[nodiscard]] int StreamingNumberOfDevices() const { return FStreaming.Devices.NumberOfDevices; }
  [[nodiscard]] bool FreeDevices() const { return FFreeDevices; }
  void SetFreeDevices(bool value) { FFreeDevices = value; }
  [[nodiscard]] bool RawStream() const { return FRawStream; }
  void SetRawStream(bool value) { FRawStream = value; }

  // Streaming state: flags, slots, packet counters, long-streaming set-up. The stream
  // operations of the tool command component change it.
  [[nodiscard]] TStreamingState& Streaming() { return FStreaming; }
  [[nodiscard]] const TStreamingState& Streaming() const { return FStreaming; }

  TCTChangeEvent OnDeviceChange;
  TMultipleCTsEvent OnMultipleDevices;
  TStreamingEvent OnStreaming;
  // Every input report of every checked-out device.
  TStreamingEvent OnDeviceData;
  TStreamingErrorEvent OnStreamingError;
  TStreamingDataMissedEvent OnStreamingDataMissed;

 private:
  void AttachDataHandler();
  // Marks the devices still present (true) and adds the new ones; the marks follow FDevices.
  [[nodiscard]] std::vector<bool> MarkPresentDevices();
  void RemoveGoneDevice(const THidDeviceEntry& entry);
  void RebuildCTData();
  void RaiseDeviceChangeEvents();
  // Handles a streaming report of a streaming tool; false when the report ends here (a long-
  // streaming packet out of sequence), so no OnDeviceData follows.
  bool HandleStreamingReport(const HidDevice* device, std::uint8_t toolId, int counterIndex,
                             std::uint16_t size, std::span<const std::uint8_t> report);
  void CheckPacketCounter(std::uint8_t toolId, int counterIndex, std::uint8_t received);
  // The payload length the report announces, or none when long streaming lost its sequence.
  [[nodiscard]] std::optional<unsigned> PayloadLength(std::uint8_t packetNumber);
  void Reassemble(unsigned payloadLength, std::span<const std::uint8_t> report);
  [[nodiscard]] bool IsListedTool(const HidDevice* device) const;

  HidController& FHidController;
  bool FConnected = false;
  std::vector<THidDeviceEntry> FDevices;
  bool FActivated = false;
  TCTData FCTData;
  bool FFreeDevices = true;
  bool FRawStream = false;
  bool FArrivalEvent = false;
  TStreamingState FStreaming;
};

}  // namespace otpix::toollink
