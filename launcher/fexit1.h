// The exit screen: the three-line motto in large red characters over the
// credits, a short sound started without waiting, and the end of the
// launcher on the timer's first tick, 8000 ms after the load.
#pragma once

#include <array>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/timer.h"

namespace launcher {

// The credits: the suite and its programs.
extern const std::array<const char*, 6> kCredits;

class Fexit1 : public platform::Form {
 public:
  Fexit1();

  platform::Label* Label1;
  platform::Label* Label2;
  platform::Label* Label3;
  std::array<platform::Label*, 6> credit_lab{};
  platform::TimerControl* Timer1;

  void Form_Load();
  void Timer1_Timer();

  static constexpr platform::Color kMotto = 0x000000FF;
  static constexpr platform::Color kCredit = platform::RGB(255, 255, 255);
};

}  // namespace launcher
