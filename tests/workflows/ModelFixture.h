#pragma once

#include <gtest/gtest.h>

#include "FakeBench.h"
#include "ModelStateBuilder.h"
#include "ScriptedUi.h"
#include "base/ManualClock.h"
#include "workflows/MainWindowModel.h"

namespace otpix::workflows::testing {

class RecordingStarter : public ProgramStarter {
 public:
  std::vector<std::string> started;
  bool succeeds = true;
  bool StartProgram(const std::string& executable, const std::vector<std::string>&) override {
    started.push_back(executable);
    return succeeds;
  }
};

// The fuse string entry's second run only happens when a test fires it.
class ManualTimer : public editor::Timer {
 public:
  std::function<void()> pending;
  void Start(std::chrono::milliseconds, std::function<void()> callback) override {
    pending = std::move(callback);
  }
  void Stop() override { pending = nullptr; }
};

// A main-window model over the fake bench with a scripted window.
class ModelFixture : public ::testing::Test {
 protected:
  base::ManualClock clock;
  ScriptedUi ui;
  FakeBench bench;
  RecordingStarter starter;
  ManualTimer timer;
  base::FixedEnvironment environment{{}};
  std::unique_ptr<MainWindowModel> model = ModelStateBuilder().Build(Context());

  ModelFixture() = default;
  // The model's settings folder and machine configuration are these.
  explicit ModelFixture(base::FixedEnvironment::Paths paths) : environment(std::move(paths)) {}

  // The model under test begins again, from state.
  void Start(const ModelStateBuilder& state) { model = state.Build(Context()); }

 private:
  WorkflowContext Context() { return {ui, bench, bench, clock, starter, timer, environment}; }
};

}  // namespace otpix::workflows::testing
