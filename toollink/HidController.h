#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The port through which the tool link reaches HID devices. Implemented for real in platform/
// (hidapi + libudev) and in-process by the simulator in sim/.
namespace otpix::toollink {

struct HidDeviceInfo {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string productString;  // UTF-8; empty when the device has none
  std::string serialNumber;   // UTF-8; empty when the device has none
};

enum class HidReadResult {
  Report,   // one input report was read into the buffer
  Timeout,  // no report arrived before the timeout
  Gone,     // the device has been unplugged or cannot be read any more
};

// One plugged HID device. The controller hands out the same object for a device for as long as
// it stays plugged in, so identity (the pointer) tells devices apart across enumerations.
class HidDevice {
 public:
  virtual ~HidDevice() = default;

  virtual const HidDeviceInfo& Info() const = 0;
  // Report lengths including the report-ID byte (65 for a 64-byte report).
  virtual std::size_t InputReportLength() const = 0;
  virtual std::size_t OutputReportLength() const = 0;

  // Discards input reports already queued for the transport. False when that failed.
  [[nodiscard]] virtual bool FlushInput() = 0;
  // Writes one output report; report[0] is the report ID. False when the write failed.
  [[nodiscard]] virtual bool WriteReport(std::span<const std::uint8_t> report) = 0;
  // Reads one input report into buffer (byte 0 = report ID, the documented layout), waiting at
  // most timeout. Only reads of a checked-out device are defined. Every input report reaches
  // this read independently of the background reader.
  [[nodiscard]] virtual HidReadResult ReadReport(std::span<std::uint8_t> buffer,
                                                 std::chrono::milliseconds timeout) = 0;
};

using HidDevicePtr = std::shared_ptr<HidDevice>;

// Receives an input report read in the background: report ID and the bytes after it.
using HidDataHandler = std::function<void(const HidDevicePtr& device, std::uint8_t reportId,
                                          std::span<const std::uint8_t> data)>;

class HidController {
 public:
  virtual ~HidController() = default;

  // The HID devices present now, each as its stable object.
  virtual std::vector<HidDevicePtr> Enumerate() = 0;
  // Takes a device for exclusive use by the program (opens it); false when that failed.
  [[nodiscard]] virtual bool CheckOut(const HidDevicePtr& device) = 0;
  // Gives a checked-out device back (closes it and stops its reader).
  virtual void CheckIn(const HidDevicePtr& device) = 0;

  // Called on the UI thread (through the dispatcher) whenever devices arrive or leave.
  // arrived is true when at least one device arrived since the last notice.
  virtual void SetDeviceChangeHandler(std::function<void(bool arrived)> handler) = 0;
  // Attaching a handler starts a background reader per checked-out device; an empty handler
  // stops them. Reports reach the handler on the UI thread through the dispatcher.
  virtual void SetDataHandler(HidDataHandler handler) = 0;
  virtual bool HasDataHandler() const = 0;
};

}  // namespace otpix::toollink
