#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/ManualClock.h"
#include "base/QueueDispatcher.h"
#include "sim/SimBench.h"
#include "toollink/KelvraDevList.h"
#include "toollink/KelvraHidTool.h"

namespace otpix::sim::testing {

using namespace otpix::toollink;

// A simulated bench from a setup string, reached the way the program reaches real tools: the
// tool list over the bench's HID controller and the tool command component on top of it.
class SimBenchFixture : public ::testing::Test {
 protected:
  void Build(const std::string& setup, const std::filesystem::path& stateFile = {}) {
    hidTool_.reset();
    devList_.reset();
    std::string error;
    bench_ = SimBench::Create(setup, clock_, dispatcher_, stateFile, error);
    ASSERT_TRUE(bench_) << error;
    ReachTools();
  }

  // The tool list and the tool command component over the bench: the tools are checked out.
  void ReachTools() {
    devList_ = std::make_unique<TKelvraDevList>(bench_->Controller());
    hidTool_ = std::make_unique<TKelvraHidTool>(clock_);
    hidTool_->SetKelvraDevList(devList_.get());
  }

  TKelvraHidTool& Tool() { return *hidTool_; }
  // The simulated tool behind the n-th device of the setup string.
  SimTool& Firmware(std::size_t n = 0) { return *bench_->Device(n)->Tool(); }

  base::ManualClock clock_;
  base::QueueDispatcher dispatcher_;
  std::unique_ptr<SimBench> bench_;
  std::unique_ptr<TKelvraDevList> devList_;
  std::unique_ptr<TKelvraHidTool> hidTool_;
  TKvrByteArray data_{};
};

}  // namespace otpix::sim::testing
