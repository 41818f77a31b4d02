/*
 * Builds the full-screen menu. The constructor creates the title, its shadow and thirteen buttons
 * at their design size, and wires their events. Form_Load then sizes the form to the screen and
 * places everything. A topic click starts that topic's kTopics program in the program's own
 * folder. The sta_i flag lets at most one button light at a time.
 */
#include "launcher/start.h"

#include "launcher/artwork.h"
#include "launcher/fexit1.h"
#include "launcher/forms.h"
#include "platform/qt/services.h"
#include "platform/qt/units.h"
#include "platform/runtime_error.h"

namespace launcher {

using platform::CommandButton;

// Entry i feeds C_com[i], which is topic i + 1; each path is appended straight to AppPath().
const std::array<Topic, kTopicCount> kTopics = {{
    {"截面几何性质", 12, "\\..\\dvq1\\dvq1.EXE"},
    {"弯曲强度", 14.25, "\\..\\dvq2\\dvq2.EXE"},
    {"弯曲切应力", 14.25, "\\..\\dvq3\\dvq3.EXE"},
    {"等强度简支梁", 12, "\\..\\dvq4\\dvq4.EXE"},
    {"梁的位移", 14.25, "\\..\\dvq5\\dvq5.EXE"},
    {"应力状态", 14.25, "\\..\\dvq6\\dvq6.EXE"},
    {"组合受力", 14.25, "\\..\\dvq7\\dvq7.EXE"},
    {"超静定梁", 14.25, "\\..\\dvq8\\dvq8.EXE"},
    {"超静定桁架", 14.25, "\\..\\dvq9\\dvq9.EXE"},
    {"超静定刚架", 14.25, "\\..\\dvq10\\dvq10.EXE"},
    {"压杆稳定", 14.25, "\\..\\dvq11\\dvq11.EXE"},
    {"疲劳强度", 14.25, "\\..\\dvq12\\dvq12.EXE"},
}};

// A path with no backslash gives an empty folder, so that program starts in the launcher's own
// folder.
std::string FolderOf(const std::string& program) {
  const size_t slash = program.rfind('\\');
  return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

namespace {

// The transparent back lets the shadow show behind the title; AutoSize gives Form_Load the
// caption's real size for centring.
platform::Label* TitleLabel(QWidget* form, platform::Color color) {
  auto* lab = new platform::Label(form);
  lab->SetBackStyle(platform::vbTransparent);
  lab->SetFont({"宋体", 42});
  lab->SetAutoSize(true);
  lab->SetCaption("Vantro");
  lab->SetForeColor(color);
  return lab;
}

// The picture is drawn at the button's size in pixels; Form_Load later changes only the button's
// position.
void Face(CommandButton& button, double width, double height, QImage (*picture)(int, int)) {
  button.Move(0, 0, width, height);
  button.SetPicture(picture(static_cast<int>(platform::TwipsToPixels(width)),
                            static_cast<int>(platform::TwipsToPixels(height))));
  button.SetForeColor(start::kCaption);
}

}  // namespace

start::start() {
  SetBackColor(platform::RGB(0, 0, 64));
  SetAutoRedraw(true);
  // The shadow first, so that the title stands over it.
  title2 = TitleLabel(this, kTitleShadow);
  title1 = TitleLabel(this, kTitle);
  for (int i = 0; i < kTopicCount; ++i) {
    auto* b = new CommandButton(this);
    Face(*b, kButtonWidth, kButtonHeight, artwork::TopicFace);
    b->SetFont({"宋体", kTopics[i].font_size, true});
    b->SetCaption(kTopics[i].caption);
    b->Click = [this, i] { C_com_Click(i + 1); };
    b->MouseMove = [this, b](int, int, double x, double y) { Button_MouseMove(*b, x, y); };
    C_com[i] = b;
  }
  Quit_com = new CommandButton(this);
  Face(*Quit_com, kQuitWidth, kQuitHeight, artwork::QuitFace);
  Quit_com->SetFont({"宋体", 14.25, true});
  Quit_com->SetCaption("退         出");
  Quit_com->Click = [this] { Quit_com_Click(); };
  Quit_com->MouseMove = [this](int, int, double x, double y) { Button_MouseMove(*Quit_com, x, y); };

  // Layout waits for Load because it depends on the screen size.
  Load = [this] { Form_Load(); };
  MouseMove = [this](int b, int s, double x, double y) { Form_MouseMove(b, s, x, y); };
}

void start::Form_Load() {
  platform::SetHelpFile(platform::AppPath() + "\\..\\dvq.hlp");

  Move(0, 0, platform::ScreenWidth(), platform::ScreenHeight());
  const double W = Width();
  SetPicture(artwork::MenuBackground(static_cast<int>(platform::TwipsToPixels(W)),
                                     static_cast<int>(platform::TwipsToPixels(Height()))));

  // The title is shifted 20 twips up and left, so the shadow, placed 20 twips down and right of
  // it, balances it.
  title1->Move((W - title1->Width()) / 2 - 20, 2 * title1->Height() - 20);
  title2->Move(title1->Left() + 20, title1->Top() + 20);
  sta_i = 0;

  const double w = C_com[0]->Width(), h = C_com[0]->Height();
  // At 1024 pixels W is 15360 twips, so gap = (15360 - 9600) / 5 = 1152, the same at both edges
  // and between the columns.
  const double gap = (W - 4 * w) / 5;
  for (int i = 0; i < kTopicCount; ++i) {
    const int row = i / 4, column = i % 4;
    C_com[i]->Move((column + 1) * gap + column * w, 4 * title1->Height() + row * 2 * h);
  }
  // C_com[8] opens the third row, so quit goes one row-step below the grid.
  Quit_com->Move((W - Quit_com->Width()) / 2, C_com[8]->Top() + 2 * h);
}

// n runs from 1 to 12. A failed start shows a critical box and skips AppActivate; every click
// starts a new process.
void start::C_com_Click(int n) {
  const Topic& topic = kTopics[n - 1];
  Show();
  const std::string app = platform::AppPath();
  std::int64_t pid = 0;
  try {
    pid = platform::Shell(app + topic.program, platform::vbNormalFocus, app + FolderOf(topic.program));
  } catch (const platform::RuntimeError&) {
    platform::MsgBox(std::string("不能启动“") + topic.caption + "”程序，确认程序文件是否存在！", platform::vbCritical,
                     "运行错误");
    return;
  }
  platform::AppActivate(pid);
}

// A button lights only while no button is lit, and only for x and y below its width and height;
// sta_i then holds it lit until Form_MouseMove clears the flag.
void start::Button_MouseMove(CommandButton& button, double x, double y) {
  if (sta_i != 0) return;
  if (x < button.Width() && y < button.Height()) {
    button.SetForeColor(kLit);
    sta_i = 1;
  }
}

// A move over bare form resets the flag and every caption.
void start::Form_MouseMove(int, int, double, double) {
  sta_i = 0;
  for (CommandButton* b : C_com) b->SetForeColor(kCaption);
  Quit_com->SetForeColor(kCaption);
}

void start::Quit_com_Click() {
  forms::Fexit1.Show();
  platform::Unload(*this);
}

}  // namespace launcher
