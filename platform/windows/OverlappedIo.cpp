#include "platform/windows/OverlappedIo.h"

namespace otpix::platform::windows {
namespace {

// Lets a started operation run for at most `wait`, then cancels it; either way it has ended
// when this returns, so its buffer belongs to the caller again.
IoOutcome Complete(HidFile& file, bool started, std::chrono::milliseconds wait) {
  if (!started) return {IoOutcome::Kind::Failed, 0};
  if (!file.WaitFor(wait)) file.Cancel();
  return file.Finish();
}

}  // namespace

RawRead ReadOnce(HidFile& file, std::span<std::uint8_t> report, std::chrono::milliseconds wait) {
  const IoOutcome read = Complete(file, file.BeginRead(report), wait);
  switch (read.kind) {
    case IoOutcome::Kind::Transferred:
      if (read.length == 0) return {RawRead::Outcome::Nothing, 0};
      return {RawRead::Outcome::Report, read.length};
    case IoOutcome::Kind::Cancelled:
      return {RawRead::Outcome::Nothing, 0};
    case IoOutcome::Kind::Failed:
      break;
  }
  return {RawRead::Outcome::Failed, 0};
}

bool WriteWithin(HidFile& file, std::span<const std::uint8_t> report,
                 std::chrono::milliseconds limit) {
  const IoOutcome written = Complete(file, file.BeginWrite(report), limit);
  return written.kind == IoOutcome::Kind::Transferred && written.length == report.size();
}

}  // namespace otpix::platform::windows
