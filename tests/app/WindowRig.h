#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "app/WindowProgram.h"
#include "session/BackendRegistry.h"
#include "sim/ToolState.h"
#include "tests/app/ManualWindowClock.h"
#include "tests/app/ScriptedDialogs.h"

namespace otpix::sim {
class SimBench;
}

namespace otpix::app::testing {

// The real window on the simulator, with the test's clock and dialogs, its settings and tool
// locks in a scratch folder, shown and activated as a user would find it.
class WindowRig {
 public:
  // beforeOpen sees the folder of the tool locks before the window opens. Without the built-in
  // firmware minimums the tools' firmware is checked against the firmware-update program, which
  // the scratch folder does not hold.
  explicit WindowRig(const std::string& setup,
                     const std::function<void(const std::filesystem::path&)>& beforeOpen = {},
                     bool builtInFirmwareMinimums = true);
  ~WindowRig();

  ManualWindowClock clock;
  ScriptedDialogs dialogs;

  [[nodiscard]] MainWindow& Window() { return program_->Window(); }
  [[nodiscard]] WindowProgram& Program() { return *program_; }
  [[nodiscard]] const std::filesystem::path& Folder() const { return folder_; }
  // The message list as "I text" and "E text" lines, without the list's prefix.
  [[nodiscard]] std::vector<std::string> Lines() const;
  [[nodiscard]] bool HasLine(const std::string& line) const;
  // The first simulated tool as the simulator sees it.
  [[nodiscard]] const sim::ToolState& Tool() const;
  // The programs the window started (the firmware-update program), none started for real.
  [[nodiscard]] const std::vector<std::string>& StartedPrograms() const { return started_; }

  // The user: a chip chosen in the selection, a button clicked, a menu entry chosen.
  void Choose(const QString& chip);
  void Click(const char* button);
  void Trigger(const char* action);
  // Types into the fuse string box as the user does (the old text selected first).
  void Type(const QString& text);
  // Lets queued events run and the click guard of the last workflow clear.
  void Settle();

 private:
  std::filesystem::path folder_;
  session::BackendRegistry registry_;
  sim::SimBench* bench_ = nullptr;
  std::vector<std::string> started_;
  std::unique_ptr<WindowProgram> program_;
};

}  // namespace otpix::app::testing
