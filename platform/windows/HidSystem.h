#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The few calls of SetupAPI, hid.dll and kernel32 the Windows HID controller makes, behind an
// interface of their own: the pieces above them (deadlines, report lengths, arrival bookkeeping)
// are tested against a fake, since no configuration tool can be plugged in where the tests run.
namespace otpix::platform::windows {

// The outcome of one overlapped operation once it has ended.
struct IoOutcome {
  enum class Kind {
    Transferred,  // `length` bytes were read or written
    Cancelled,    // the operation was cancelled before it transferred anything
    Failed,       // the device cannot be reached any more
  };
  Kind kind = Kind::Failed;
  std::size_t length = 0;
};

// One HID device opened for overlapped I/O (CreateFileW with FILE_FLAG_OVERLAPPED). At most one
// operation is under way at a time; its buffer must stay untouched until Finish() has returned.
class HidFile {
 public:
  virtual ~HidFile() = default;
  // Starts reading one input report (ReadFile); false when it could not be started.
  [[nodiscard]] virtual bool BeginRead(std::span<std::uint8_t> report) = 0;
  // Starts writing one output report (WriteFile); false when it could not be started.
  [[nodiscard]] virtual bool BeginWrite(std::span<const std::uint8_t> report) = 0;
  // Waits at most `wait` for the operation under way to end (WaitForSingleObject on its event):
  // true when it has ended.
  [[nodiscard]] virtual bool WaitFor(std::chrono::milliseconds wait) = 0;
  // Asks the system to cancel the operation under way (CancelIoEx).
  virtual void Cancel() = 0;
  // Waits until the operation under way has ended, cancelled or not, and says how
  // (GetOverlappedResult).
  [[nodiscard]] virtual IoOutcome Finish() = 0;
  // Discards the input reports queued for this handle (HidD_FlushQueue).
  [[nodiscard]] virtual bool FlushQueue() = 0;
};

// What the system tells of a HID device without using it.
struct HidFacts {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string productString;  // UTF-8
  std::string serialNumber;   // UTF-8
  // Report lengths from the device's capabilities, report-ID byte included.
  std::size_t inputReportLength = 0;
  std::size_t outputReportLength = 0;
};

class HidSystem {
 public:
  virtual ~HidSystem() = default;
  // The device interface paths of the HID devices present now.
  [[nodiscard]] virtual std::vector<std::wstring> InterfacePaths() = 0;
  // The device's attributes, strings and report lengths; none when it cannot be asked.
  [[nodiscard]] virtual std::optional<HidFacts> Query(const std::wstring& path) = 0;
  // The device opened for reading and writing; none when it cannot be opened.
  [[nodiscard]] virtual std::unique_ptr<HidFile> Open(const std::wstring& path) = 0;
};

}  // namespace otpix::platform::windows
