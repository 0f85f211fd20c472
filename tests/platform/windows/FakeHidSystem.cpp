/*
 * Implements the fake Windows HID layer for tests. FakeHidSystem keeps the plugged paths and their
 * facts, records every queried path, and hands out FakeHidFile objects that share one
 * FakeFileState per path. Each operation a file begins takes the next scripted FakeOperation, or
 * else a default that starts but never ends in time. Every call is logged so a test can check the
 * exact sequence.
 */
#include "tests/platform/windows/FakeHidSystem.h"

#include <algorithm>
#include <cstdio>

namespace otpix::platform::windows {

bool FakeHidFile::Begin(std::string entry) {
  state_->log.push_back(std::move(entry));
  // Reset first, so an operation beyond the script gets the defaults rather than the previous
  // step's settings.
  current_ = FakeOperation{};
  if (!state_->script.empty()) {
    current_ = state_->script.front();
    state_->script.pop_front();
  }
  // Marks on the shared state whether an operation is now pending, for the test to inspect.
  state_->operationUnderWay = current_.starts;
  return current_.starts;
}

bool FakeHidFile::BeginRead(std::span<std::uint8_t> report) {
  // Finish copies a scripted report into this span.
  readBuffer_ = report;
  return Begin("read " + std::to_string(report.size()));
}

bool FakeHidFile::BeginWrite(std::span<const std::uint8_t> report) {
  std::string entry = "write";
  for (const std::uint8_t byte : report) {
    char hex[4];
    // Each byte becomes a blank and two uppercase hex digits, so bytes 2, 1, 0 log as "write 02 01
    // 00".
    std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned>(byte));
    entry += hex;
  }
  return Begin(entry);
}

bool FakeHidFile::WaitFor(std::chrono::milliseconds wait) {
  state_->log.push_back("wait " + std::to_string(wait.count()));
  // A wait that runs out moves the manual clock on by the whole wait, as a real timeout would take
  // that long.
  if (!current_.endsInTime) clock_.SleepFor(wait);
  return current_.endsInTime;
}

IoOutcome FakeHidFile::Finish() {
  state_->log.push_back("finish");
  state_->operationUnderWay = false;
  // Only a transferred result with scripted bytes fills the buffer, cut to the buffer's size.
  if (current_.end.kind == IoOutcome::Kind::Transferred && !current_.report.empty()) {
    std::copy_n(current_.report.begin(), std::min(current_.report.size(), readBuffer_.size()),
                readBuffer_.begin());
  }
  return current_.end;
}

bool FakeHidFile::FlushQueue() {
  state_->log.push_back("flush");
  // The flush result is set by the test through the shared state.
  return state_->flushes;
}

void FakeHidSystem::Plug(const std::wstring& path, std::optional<HidFacts> facts) {
  paths_.push_back(path);
  // Facts may be empty: the path is still listed and can be opened, but Query returns nothing.
  facts_[path] = std::move(facts);
}

void FakeHidSystem::Unplug(const std::wstring& path) {
  // Removes every listing of the path and its facts, so later opens fail; its file state stays for
  // the test to read.
  std::erase(paths_, path);
  facts_.erase(path);
}

std::shared_ptr<FakeFileState> FakeHidSystem::File(const std::wstring& path) {
  // Created on first request and then kept, so files opened later on this path share it with the
  // test.
  auto& state = files_[path];
  if (!state) state = std::make_shared<FakeFileState>();
  return state;
}

std::optional<HidFacts> FakeHidSystem::Query(const std::wstring& path) {
  queried_.push_back(path);
  const auto found = facts_.find(path);
  // Unknown paths and paths plugged without facts both give nullopt.
  return found == facts_.end() ? std::nullopt : found->second;
}

std::unique_ptr<HidFile> FakeHidSystem::Open(const std::wstring& path) {
  // Only plugged paths open, and each open gets a new file object on the path's shared state.
  if (!facts_.contains(path)) return nullptr;
  return std::make_unique<FakeHidFile>(File(path), clock_);
}

}  // namespace otpix::platform::windows
