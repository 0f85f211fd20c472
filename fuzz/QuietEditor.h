#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include "editor/EditorUi.h"
#include "editor/Timer.h"

namespace otpix::fuzz {

// Message boxes answered OK and information lines dropped.
class QuietUi final : public editor::EditorUi {
 public:
  editor::BoxAnswer ShowMessageBox(editor::BoxIcon, std::string_view, editor::BoxButtons) override {
    return editor::BoxAnswer::Ok;
  }
  void AddInfoLine(std::string_view) override {}
};

// A timer whose callback runs when the caller lets the time pass.
class PendingTimer final : public editor::Timer {
 public:
  void Start(std::chrono::milliseconds, std::function<void()> callback) override {
    pending_ = std::move(callback);
  }
  void Stop() override { pending_ = nullptr; }
  // Runs the pending callback and any it starts; at most a few, as a user would wait.
  void RunOut() {
    for (int i = 0; i < 4 && pending_; ++i) std::exchange(pending_, nullptr)();
  }

 private:
  std::function<void()> pending_;
};

}  // namespace otpix::fuzz
