#pragma once

#include <memory>
#include <string>
#include <utility>

#include "workflows/MainWindowModel.h"

namespace otpix::workflows::testing {

// The state a main-window model under test begins in, a step at a time:
//   ModelStateBuilder().Tool(ToolModelFlag::UT540).FamilyFlag(Family::KSC536, true)
class ModelStateBuilder {
 public:
  // A tool of this model has passed the arrival check.
  ModelStateBuilder& Tool(ToolModelFlag tool) {
    start_.tool.model = tool;
    return *this;
  }
  // The family flag and its 48-bit group are in force, as a selection sets them.
  ModelStateBuilder& FamilyFlag(editor::Family family, bool kvr500 = false) {
    start_.family = family;
    start_.kvr500 = kvr500;
    return *this;
  }
  // An earlier address search found the chip at this address.
  ModelStateBuilder& Address(std::string remembered) {
    start_.chipAddress = std::move(remembered);
    return *this;
  }
  // A Program Chip run is going on.
  ModelStateBuilder& Programming(bool running) {
    start_.programming = running;
    return *this;
  }

  [[nodiscard]] std::unique_ptr<MainWindowModel> Build(const WorkflowContext& context) const {
    return std::make_unique<MainWindowModel>(context, start_);
  }

 private:
  ModelStart start_;
};

}  // namespace otpix::workflows::testing
