#include "workflows/MainWindowModel.h"

namespace otpix::workflows {

MainWindowModel::MainWindowModel(WorkflowContext context)
    : clickGuard(context.clock), ctx_(std::move(context)) {}

}  // namespace otpix::workflows
