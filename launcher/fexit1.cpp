/*
 * Builds the exit screen. The constructor creates the three motto labels, one label per credit
 * line and a disabled 8000 ms timer, and it wires the form's load and the timer's tick to the two
 * handlers. Layout waits for the load, because there the form is first moved to fill the screen
 * and the auto-sized labels' widths and heights are read to centre and stack them. The load starts
 * the sound and only then enables the timer, whose first tick ends the program.
 */
#include "launcher/fexit1.h"

#include "platform/qt/services.h"
#include "platform/qt/units.h"

namespace launcher {

// Credit lines are shown top to bottom in this order; the count must match credit_lab's six slots.
const std::array<const char*, 6> kCredits = {
    "Vantro 材料力学计算机分析",
    "截面几何性质  dvq1",
    "超静定刚架  dvq10",
    "压杆稳定  dvq11",
    "疲劳强度  dvq12",
    "主菜单  dvq0",
};

namespace {

platform::Label* MottoLabel(QWidget* form, const char* caption) {
  auto* lab = new platform::Label(form);
  lab->SetBackStyle(platform::vbTransparent);
  lab->SetAlignment(platform::vbCenter);
  lab->SetFont({"楷体_GB2312", 26.25, true});
  lab->SetAutoSize(true);
  lab->SetForeColor(Fexit1::kMotto);
  lab->SetCaption(caption);
  return lab;
}

}  // namespace

Fexit1::Fexit1() {
  SetBackColor(platform::vbDesktop);
  Label1 = MottoLabel(this, "   将繁琐交给机器，将时间");
  Label2 = MottoLabel(this, "和精力留给我们自己，发挥创  ");
  Label3 = MottoLabel(this, "造性。");
  // credit_lab[i] is kept parallel to kCredits[i], and Form_Load lays the labels out in that
  // order.
  for (size_t i = 0; i < kCredits.size(); ++i) {
    auto* lab = new platform::Label(this);
    lab->SetBackStyle(platform::vbTransparent);
    lab->SetFont({"宋体", 18, true});
    lab->SetAutoSize(true);
    lab->SetForeColor(kCredit);
    lab->SetCaption(kCredits[i]);
    credit_lab[i] = lab;
  }
  Timer1 = new platform::TimerControl(this);
  Timer1->SetEnabled(false);
  Timer1->SetInterval(8000);
  Timer1->Timer = [this] { Timer1_Timer(); };
  Load = [this] { Form_Load(); };
}

void Fexit1::Form_Load() {
  Move(0, 0, platform::ScreenWidth(), platform::ScreenHeight());
  const double W = Width(), H = Height();

  Label1->Move((W - Label1->Width()) / 2, 0.15 * H);
  // Each motto line stands 1.5 of the previous label's height below its top; Label2 sits 160 left
  // of centre, and Label3 is indented 90 from Label2.
  Label2->Move((W - Label2->Width()) / 2 - 160, Label1->Top() + 1.5 * Label1->Height());
  Label3->Move(Label2->Left() + 90, Label2->Top() + 1.5 * Label2->Height());

  // The credits: each line centred, from 3/5 of H down.
  double top = 0.6 * H;
  for (auto* lab : credit_lab) {
    lab->Move((W - lab->Width()) / 2, top);
    // Each credit's top is 1.4 heights of the one before below it, so no two lines overlap.
    top += 1.4 * lab->Height();
  }

  platform::PlayWave(platform::AppPath() + "\\..\\wav\\turky.WAV");
  // The timer is enabled after PlayWave returns, so the 8000 ms count runs from the moment the
  // sound is started.
  Timer1->SetEnabled(true);
}

void Fexit1::Timer1_Timer() { platform::End(); }

}  // namespace launcher
