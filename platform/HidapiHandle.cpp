#include "platform/HidapiHandle.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>

namespace otpix::platform {

void EnsureHidapiInitialised() {
  static std::once_flag once;
  std::call_once(once, [] {
    // A failed set-up shows itself later as an empty enumeration and failed opens.
    static_cast<void>(hid_init());
    std::atexit([] { static_cast<void>(hid_exit()); });
  });
}

std::unique_ptr<HidapiHandle> HidapiHandle::Open(const std::string& path) {
  EnsureHidapiInitialised();
  hid_device* device = hid_open_path(path.c_str());
  if (device == nullptr) return nullptr;
  return std::unique_ptr<HidapiHandle>(new HidapiHandle(device));
}

HidapiHandle::~HidapiHandle() {
  hid_close(device_);
}

RawRead HidapiHandle::Read(std::span<std::uint8_t> into, std::chrono::milliseconds wait) {
  const int waitMs =
      static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0, INT_MAX));
  // errno is cleared first so that a stale EINTR cannot make a real failure look like a signal.
  errno = 0;
  const int result = hid_read_timeout(device_, into.data(), into.size(), waitMs);
  const int error = errno;
  if (result > 0) return {RawRead::Outcome::Report, static_cast<std::size_t>(result)};
  if (result == 0) return {RawRead::Outcome::Nothing, 0};
  if (error == EINTR) return {RawRead::Outcome::Interrupted, 0};
  return {RawRead::Outcome::Failed, 0};
}

bool HidapiHandle::Write(std::span<const std::uint8_t> bytes) {
  const int written = hid_write(device_, bytes.data(), bytes.size());
  return written >= 0 && static_cast<std::size_t>(written) == bytes.size();
}

}  // namespace otpix::platform
