/*
 * Run holds work that arrives during a call, drains that queue in order, and then calls
 * afterCall_. Offer drops work while the gate is busy.
 */
#include "app/ModelGate.h"

namespace otpix::app {

void ModelGate::Run(std::function<void()> work) {
  if (busy_) {
    later_.push_back(std::move(work));
    return;
  }
  busy_ = true;
  work();
  while (!later_.empty()) {
    auto next = std::move(later_.front());
    later_.pop_front();
    next();
  }
  busy_ = false;
  if (afterCall_) afterCall_();
}

void ModelGate::Offer(const std::function<void()>& action) {
  if (!busy_) Run(action);
}

}  // namespace otpix::app
