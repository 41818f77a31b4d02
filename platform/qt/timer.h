// The timer control: raises Timer every Interval milliseconds while enabled.
// Enabling a disabled timer, or changing the interval of an enabled one,
// starts a fresh interval; a handler may disable its own timer. An interval
// of 0 raises nothing. Timers belong to their form and stop when it unloads.
#pragma once

#include <functional>
#include <vector>

#include <QObject>

class QTimer;

namespace platform {

class TimerControl : public QObject {
 public:
  explicit TimerControl(QObject* owner);
  ~TimerControl() override;

  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  std::function<void()> Timer;

  // Raises Timer now, as an elapsed interval would (tests with manual timers).
  void Tick();
  // Whether the timer would be raising events.
  bool Running() const { return enabled_ && interval_ > 0; }

  // Every timer that exists, oldest first.
  static std::vector<TimerControl*> AllTimers();

 private:
  void Restart();

  int interval_ = 0;
  bool enabled_ = true;
  QTimer* qtimer_;
};

}  // namespace platform
