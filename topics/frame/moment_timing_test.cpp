// How long the moment diagram of a 20-member frame takes beyond its
// deliberate pauses (the event-loop turns and ShortWait), with the picture box
// painting what each step drew, against painting its whole image after every
// step (as it did before it kept track of what changed). The pauses alone are
// timed with the picture hidden. A timing, so it is run by hand:
//   frame_test --gtest_also_run_disabled_tests --gtest_filter='*MomentDiagramTiming*'
// with QT_QPA_PLATFORM=xcb and DISPLAY set for a real X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTest>

#include "topics/frame/test_support.h"

namespace frame {
namespace {

// Paint events of a widget and the pixels they covered.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++events;
      for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) pixels += qint64(r.width()) * r.height();
    }
    return false;
  }
  int events = 0;
  qint64 pixels = 0;
};

class MomentTiming : public testing::FrameFormTest {
 protected:
  void Solve(Stiff_Frame& f) {
    services.boxes.clear();
    f.Cal_Com->Press();
    ASSERT_EQ(services.LastPrompt(), "计算完毕!");
  }
};

TEST_F(MomentTiming, DISABLED_MomentDiagramTimingBeyondItsPauses) {
  Stiff_Frame& f = Editor();
  TwentyMembers();
  ASSERT_EQ(Model.MemberCount, 20);
  Solve(f);
  platform::TestSeams().clock = nullptr;  // ShortWait on the real clock
  QTest::qWait(50);
  platform::PictureBox& pic = *f.Main_Pic;
  std::printf("picture %d x %d pixels, platform %s\n", pic.width(), pic.height(),
              qPrintable(QGuiApplication::platformName()));

  enum Mode { kDrawn, kWhole, kHidden };
  const char* names[] = {"what was drawn", "the whole image", "hidden (pauses)"};
  double best[3] = {1e9, 1e9, 1e9};
  for (int round = 0; round < 2; ++round) {
    for (Mode mode : {kDrawn, kWhole, kHidden}) {
      size_t seen = pic.draw_log.size();
      // The old way: the whole image again after every drawing step.
      services.on_do_events = [&] {
        if (mode != kWhole || pic.draw_log.size() == seen) return;
        seen = pic.draw_log.size();
        pic.update();
      };
      if (mode == kHidden) pic.hide();
      PaintCount paints(pic);
      QElapsedTimer clock;
      clock.start();
      f.Moment_Com->Press();
      const double seconds = clock.nsecsElapsed() / 1e9;
      ASSERT_EQ(f.Moment_Com->Caption(), "关闭");
      services.on_do_events = nullptr;
      if (mode == kHidden) pic.show();
      QTest::qWait(20);
      std::printf("round %d, painting %-16s %.3f s, %d paint events, %.1f Mpixels\n", round + 1, names[mode],
                  seconds, paints.events, paints.pixels / 1e6);
      best[mode] = std::min(best[mode], seconds);
      f.Moment_Com->Press();  // 关闭
      ASSERT_EQ(f.Moment_Com->Caption(), "弯矩图");
      Solve(f);
    }
  }
  const double drawn = best[kDrawn] - best[kHidden], whole = best[kWhole] - best[kHidden];
  std::printf("beyond the pauses (%.3f s): %.3f s painting what was drawn, %.3f s painting the whole image; %.0f%%\n",
              best[kHidden], drawn, whole, 100 * drawn / whole);
  EXPECT_LE(drawn, whole / 5);
}

}  // namespace
}  // namespace frame
