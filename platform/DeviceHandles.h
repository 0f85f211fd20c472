#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/BackgroundReader.h"

namespace otpix::platform {

// The open handles of a checked-out device: one for the transport's reads and writes and, while
// a background reader runs, a second one of its own, so both see every input report. Handle is
// the system's open device.
template <typename Handle>
class DeviceHandles {
 public:
  // Opens a handle of the device; none when it cannot be opened.
  using Opener = std::function<std::unique_ptr<Handle>()>;
  // Reads one report through the reader's handle into the vector (resized to the report),
  // waiting a short time at most.
  using ReadWith =
      std::function<toollink::HidReadResult(Handle& handle, std::vector<std::uint8_t>& report)>;

  explicit DeviceHandles(Opener open) : open_(std::move(open)) {}
  ~DeviceHandles() { Close(); }
  DeviceHandles(const DeviceHandles&) = delete;
  DeviceHandles& operator=(const DeviceHandles&) = delete;

  // Opens the transport handle; true when it is open.
  [[nodiscard]] bool Open() {
    if (!transport_) transport_ = open_();
    return IsOpen();
  }
  // Stops the reader and closes every handle.
  void Close() {
    StopReader();
    transport_.reset();
  }
  [[nodiscard]] bool IsOpen() const { return transport_ != nullptr; }
  // The transport's handle; null while the device is closed.
  [[nodiscard]] Handle* Transport() const { return transport_.get(); }

  // Starts the background reader when the device is open and none runs yet.
  void StartReader(ReadWith read, BackgroundReader::Deliver deliver) {
    if (!IsOpen() || reader_) return;
    readerHandle_ = open_();
    if (!readerHandle_) return;
    reader_ = std::make_unique<BackgroundReader>(
        [this, read = std::move(read)](std::vector<std::uint8_t>& report) {
          return read(*readerHandle_, report);
        },
        std::move(deliver));
  }
  void StopReader() {
    reader_.reset();
    readerHandle_.reset();
  }

 private:
  Opener open_;
  std::unique_ptr<Handle> transport_;
  std::unique_ptr<Handle> readerHandle_;
  std::unique_ptr<BackgroundReader> reader_;
};

}  // namespace otpix::platform
