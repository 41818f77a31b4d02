/*
 * Wraps a precise QTimer so each TimerControl calls its Timer callback every interval while
 * Running, and keeps every live control in a static list in creation order: the constructor
 * appends it and the destructor removes it. SetInterval and SetEnabled both go through Restart,
 * which stops the QTimer and starts it again only when the control should run. With manual timers
 * in the test seams the QTimer never starts, and Tick is called directly.
 */
#include "platform/qt/timer.h"

#include <algorithm>

#include <QTimer>

#include "platform/qt/application.h"
#include "platform/qt/services.h"
#include "platform/runtime_error.h"

namespace platform {
namespace {

std::vector<TimerControl*>& Timers() {
  static std::vector<TimerControl*> timers;
  return timers;
}

}  // namespace

TimerControl::TimerControl(QObject* owner) : QObject(owner), qtimer_(new QTimer(this)) {
  qtimer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(qtimer_, &QTimer::timeout, this, [this] { Tick(); });
  Timers().push_back(this);
}

TimerControl::~TimerControl() {
  auto& timers = Timers();
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

std::vector<TimerControl*> TimerControl::AllTimers() { return Timers(); }

void TimerControl::SetInterval(int milliseconds) {
  // Accepts only 0 to 65535; a value outside that range throws 380 and leaves the interval and the
  // running QTimer as they were.
  if (milliseconds < 0 || milliseconds > 65535) throw RuntimeError(380, "属性值无效");
  interval_ = milliseconds;
  Restart();
}

void TimerControl::SetEnabled(bool enabled) {
  // Setting the same state again returns here, so it does not restart an interval already
  // counting.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

void TimerControl::Restart() {
  // Stopping first makes every change begin a fresh interval, or stay stopped for interval 0 or
  // disabled.
  qtimer_->stop();
  if (Running() && !TestSeams().manual_timers) qtimer_->start(interval_);
}

void TimerControl::Tick() {
  // Rechecking here means a manual Tick on a disabled or zero-interval timer raises nothing.
  if (!Running()) return;
  Raise(Timer);
}

}  // namespace platform
