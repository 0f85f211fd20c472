#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ManualClock.h"
#include "platform/windows/HidSystem.h"

namespace otpix::platform::windows {

// How the next overlapped operation of a fake file goes.
struct FakeOperation {
  bool starts = true;       // BeginRead/BeginWrite succeed
  bool endsInTime = false;  // WaitFor says it ended; otherwise the wait runs out
  IoOutcome end{IoOutcome::Kind::Cancelled, 0};  // what Finish says
  std::vector<std::uint8_t> report;              // put into the read buffer when transferred
};

// What happens to one open fake file, kept by the test: the script of its operations, and a log
// of the calls as "read 65", "write 02 01 00", "wait 50", "cancel", "finish", "flush". An
// operation beyond the script never ends in time and is cancelled. Waits that run out pass
// their time on the clock.
struct FakeFileState {
  std::deque<FakeOperation> script;
  std::vector<std::string> log;
  bool flushes = true;
  bool operationUnderWay = false;  // begun and not finished
};

class FakeHidFile final : public HidFile {
 public:
  FakeHidFile(std::shared_ptr<FakeFileState> state, base::ManualClock& clock)
      : state_(std::move(state)), clock_(clock) {}

  bool BeginRead(std::span<std::uint8_t> report) override;
  bool BeginWrite(std::span<const std::uint8_t> report) override;
  bool WaitFor(std::chrono::milliseconds wait) override;
  void Cancel() override { state_->log.push_back("cancel"); }
  IoOutcome Finish() override;
  bool FlushQueue() override;

 private:
  bool Begin(std::string entry);

  std::shared_ptr<FakeFileState> state_;
  base::ManualClock& clock_;
  FakeOperation current_;
  std::span<std::uint8_t> readBuffer_;
};

// HID devices by path: what Query tells of each (none: it cannot be asked) and the files opened.
class FakeHidSystem final : public HidSystem {
 public:
  explicit FakeHidSystem(base::ManualClock& clock) : clock_(clock) {}

  void Plug(const std::wstring& path, std::optional<HidFacts> facts);
  void Unplug(const std::wstring& path);
  // The state shared by every file opened on the path from now on.
  [[nodiscard]] std::shared_ptr<FakeFileState> File(const std::wstring& path);
  [[nodiscard]] const std::vector<std::wstring>& Queried() const { return queried_; }

  std::vector<std::wstring> InterfacePaths() override { return paths_; }
  std::optional<HidFacts> Query(const std::wstring& path) override;
  std::unique_ptr<HidFile> Open(const std::wstring& path) override;

 private:
  base::ManualClock& clock_;
  std::vector<std::wstring> paths_;
  std::map<std::wstring, std::optional<HidFacts>> facts_;
  std::map<std::wstring, std::shared_ptr<FakeFileState>> files_;
  std::vector<std::wstring> queried_;
};

}  // namespace otpix::platform::windows
