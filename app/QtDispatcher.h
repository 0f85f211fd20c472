#pragma once

#include <QMetaObject>
#include <QObject>

#include "base/Dispatcher.h"

namespace otpix::app {

// Runs posted work on the UI thread as a queued call; safe from any thread. Work still queued
// when the dispatcher goes is dropped with it, so it never reaches a session that is gone.
class QtDispatcher final : public base::Dispatcher {
 public:
  void Post(std::function<void()> work) override {
    QMetaObject::invokeMethod(&context_, std::move(work), Qt::QueuedConnection);
  }

 private:
  QObject context_;
};

}  // namespace otpix::app
