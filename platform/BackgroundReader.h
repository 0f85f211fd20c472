#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "toollink/HidController.h"

namespace otpix::platform {

// A thread that reads input reports of one device and hands each one on. Every read waits only
// a short time, so Stop() is prompt; the thread also ends by itself when the device is gone.
class BackgroundReader {
 public:
  // Reads one report into the vector (resized to the report), waiting a short time at most.
  using ReadOnce = std::function<toollink::HidReadResult(std::vector<std::uint8_t>& report)>;
  // Receives each report read; runs on the reader thread.
  using Deliver = std::function<void(std::vector<std::uint8_t> report)>;

  BackgroundReader(ReadOnce read, Deliver deliver);
  ~BackgroundReader();
  BackgroundReader(const BackgroundReader&) = delete;
  BackgroundReader& operator=(const BackgroundReader&) = delete;

  // Asks the thread to end and waits until it has.
  void Stop();

 private:
  void Run();

  ReadOnce read_;
  Deliver deliver_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace otpix::platform
