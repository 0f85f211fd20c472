/*
 * Reads on its own thread: the loop calls the read function, hands each report on, keeps going
 * after a timeout and ends on Stop() or when the device is gone. The thread starts last in the
 * constructor, after both functions are in place.
 */
#include "platform/BackgroundReader.h"

#include <utility>

namespace otpix::platform {

BackgroundReader::BackgroundReader(ReadOnce read, Deliver deliver)
    : read_(std::move(read)), deliver_(std::move(deliver)), thread_([this] { Run(); }) {}

BackgroundReader::~BackgroundReader() {
  Stop();
}

void BackgroundReader::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void BackgroundReader::Run() {
  std::vector<std::uint8_t> report;
  while (!stop_) {
    switch (read_(report)) {
      case toollink::HidReadResult::Report:
        deliver_(std::move(report));
        // The moved-from vector is reset before the next read fills it again.
        report = {};
        break;
      case toollink::HidReadResult::Timeout:
        break;
      case toollink::HidReadResult::Gone:
        return;
    }
  }
}

}  // namespace otpix::platform
