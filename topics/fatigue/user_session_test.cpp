// A whole problem typed by hand in each form, as a user would: the form opened
// from its caption, a click on the size button, then the keyboard only,
// following the focus from group to group (numbers typed over the selected
// text, Enter; Enter or Space on the button that has the focus), the surface chosen
// with the mouse; calculated through the library, saved, and opened again in
// a freshly loaded form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/numtext.h"
#include "topics/fatigue/errcode.h"
#include "topics/fatigue/test_support.h"
#include "topics/kit/panels.h"

namespace fatigue {
namespace {

using testing::FatigueTest;
using testing::SameCall;

class UserSessionTest : public FatigueTest {
 protected:
  void SetUp() override {
    FatigueTest::SetUp();
    services.on_do_events = [] {};
    services.on_modal = [this](platform::Form& box) {
      if (auto* in = dynamic_cast<err_input*>(&box)) {
        messages.push_back(in->msg_lab->Caption());
        testing::SavePicture(*in, "dvq12_err_input.png");
        in->ver_com2->Press();
      } else if (auto* op = dynamic_cast<err_operate*>(&box)) {
        messages.push_back(op->title_lab->Caption());
        testing::SavePicture(*op, "dvq12_err_operate.png");
        op->err_com->Press();
      }
    };
  }

  static QWidget* Focus() { return QApplication::focusWidget(); }

  // Types over the focused box's selection and presses Enter; the box must
  // be the one expected and must offer its whole text for replacing.
  static void TypeInto(platform::TextBox* box, const std::string& text) {
    ASSERT_EQ(Focus(), box) << "the focus should be in the box for " << text;
    ASSERT_EQ(box->selectedText(), box->text()) << "the text to be typed over is selected";
    QTest::keyClicks(box, QString::fromStdString(text));
    ASSERT_EQ(box->Text(), text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // Enter (or Space) on the button that has the focus.
  static void PressOn(platform::CommandButton* button, Qt::Key key = Qt::Key_Return) {
    ASSERT_EQ(Focus(), button) << button->Caption();
    QTest::keyClick(button, key);
  }
  static void ClickRow(platform::ListBox& list, int row) {
    ASSERT_TRUE(list.isVisible());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
  }

  // The form of the task from its caption on the title form.
  static FatigueWorkForm& FromTitle(Task task) {
    kr40_form& title = Shown(forms::kr40_form);
    switch (task) {
      case Task::Bending: title.Label2_b_Click(); return *forms::ljl_form;
      case Task::Torsion: title.Label8_b_Click(); return *forms::tu_form;
      case Task::Both: title.label3_b_Click(); return *forms::wd_form;
    }
    return *forms::ljl_form;
  }

  // What pic2 shows: the calls since it was last cleared.
  static std::vector<platform::DrawCall> Showing(const platform::PictureBox& pic) {
    std::vector<platform::DrawCall> out;
    for (const auto& c : pic.draw_log) {
      if (c.kind == platform::DrawKind::Cls) out.clear();
      else out.push_back(c);
    }
    return out;
  }
  // The same call as far as what it leaves on the picture goes: only a box
  // and a whole circle are filled, and a text is printed in its own colour.
  static bool Same(const platform::DrawCall& a, const platform::DrawCall& b) {
    const bool arc = a.start || a.end;
    if (a.kind == platform::DrawKind::Box || (a.kind == platform::DrawKind::Circle && !arc)) return SameCall(a, b);
    platform::DrawCall x = a;
    x.pen.fill_style = b.pen.fill_style;
    x.pen.fill_color = b.pen.fill_color;
    if (a.kind == platform::DrawKind::Print) x.pen = b.pen, x.pen.fore_color = a.pen.fore_color;
    return SameCall(x, b);
  }
  // Whether both hold the same calls, in any order.
  static bool SameCalls(std::vector<platform::DrawCall> a, const std::vector<platform::DrawCall>& b) {
    if (a.size() != b.size()) return false;
    for (const auto& c : b) {
      auto it = std::find_if(a.begin(), a.end(), [&](const platform::DrawCall& x) { return Same(x, c); });
      if (it == a.end()) return false;
      a.erase(it);
    }
    return true;
  }
  // The texts painted from the first stress line on.
  static std::vector<std::string> Results(const platform::PictureBox& pic) {
    std::vector<std::string> out;
    bool on = false;
    for (const auto& c : Showing(pic)) {
      if (c.kind != platform::DrawKind::Print) continue;
      const std::string t = c.text.toStdString();
      if (t.rfind("= ", 0) == 0) on = true;
      if (t == "应力图：") break;
      if (on) out.push_back(t);
    }
    return out;
  }

  // A typed number as the known data print it.
  static std::string Printed(const std::string& typed) { return platform::Str(platform::CSng(platform::Val(typed))); }

  // A problem as typed: sizes (d, D and in wd_form r), the fillet radius (the
  // safety factor in wd_form), the material boxes in their order, the row of
  // the surface, the loads (minimum, maximum).
  struct Typed {
    std::vector<std::string> sizes, second, material;
    int surface;
    std::vector<std::string> moment, torque;
  };
  // Types it into the form as a user does: a click on the size button, then
  // following the focus, the surface chosen with the mouse.
  static void TypeProblem(FatigueWorkForm& f, const Typed& p) {
    const bool wd = f.task() == Task::Both;
    QTest::mouseClick(f.typ_com, Qt::LeftButton);
    TypeInto(f.pl_text2, p.sizes[0]);
    TypeInto(f.pl_text1, p.sizes[1]);
    if (wd) TypeInto(f.pl_text12, p.sizes[2]);
    PressOn(f.ral_com);
    TypeInto(f.pl_text3, p.second[0]);
    PressOn(f.mat_com);
    for (int i = 0; i < 4; ++i) TypeInto(std::vector{f.pl_text4, f.pl_text5, f.pl_text6, f.pl_text7}[i], p.material[i]);
    PressOn(f.saf_com);
    ClickRow(*f.pl_List1, p.surface);
    if (!p.moment.empty()) {
      PressOn(f.ben_com);
      TypeInto(f.pl_text8, p.moment[0]);
      TypeInto(f.pl_text9, p.moment[1]);
    }
    if (!p.torque.empty()) {
      PressOn(wd ? f.tu_com : f.ben_com);
      TypeInto(wd ? f.pl_Text10 : f.pl_text8, p.torque[0]);
      TypeInto(wd ? f.pl_Text11 : f.pl_text9, p.torque[1]);
    }
  }

  std::vector<std::string> messages;
};

TEST_F(UserSessionTest, AProblemTypedCalculatedSavedAndOpenedAgain) {
  struct Case {
    Task task;
    std::vector<std::string> sizes, second, material;
    int surface;
    std::vector<std::string> moment, torque;
    const char* input;
    std::vector<std::string> results;
    std::string picture;  // the pictures' names end in this
  };
  const Case cases[] = {
      {Task::Bending, {"50", "60"}, {"2.5"}, {"1.5", "270", "600", "355"}, 1, {"-1", "1"}, {},
       ".06,.05,.0025,1000,-1000,1.5,2.7E+08,3.55E+08,6E+08\r\n2,2\r\n",
       {"=  81.48739MPa", "= -81.48739MPa", "规定安全因数＝  1.5", "工作安全因数＝  1.4689", "此轴不安全!!"}, "sd1"},
      {Task::Bending, {"50", "60"}, {"3"}, {"1.5", "270", "650", "355"}, 2, {"0.5", "1.5"}, {},
       ".06,.05,.003,1500,500,1.5,2.7E+08,3.55E+08,6.5E+08\r\n8,3\r\n",
       {"=  122.2311MPa", "=  40.7437MPa", "规定安全因数＝  1.5", "工作安全因数＝  2.3074", "此轴安全!!"},
       "sd1_pulsating"},
      {Task::Torsion, {"50", "60"}, {"2.5"}, {"1.5", "155", "600", "355"}, 0, {}, {"-1", "1"},
       ".06,.05,.0025,1000,-1000,1,1,1.55E+08,3.55E+08,6E+08,1.5\r\n",
       {"=  40.7437MPa", "= -40.7437MPa", "规定安全因数＝  1.5", "工作安全因数＝  2.2144", "此轴安全!!"}, "sd2"},
      {Task::Both, {"50", "60", "2.5"}, {"1.5"}, {"155", "270", "600", "355"}, 1, {"-1", "1"}, {"-1", "1"},
       ".06,.05,.0025,1000,-1000,1000,-1000,2,1\r\n2,2.7E+08,3.55E+08,6E+08,1.55E+08,1.5\r\n",
       {"=  81.48739MPa", "= -81.48739MPa", "=  40.7437MPa", "= -40.7437MPa", "规定安全因数＝  1.5",
        "工作安全因数＝  1.2044", "此轴不安全!!"}, "sd3"},
  };
  for (const Case& c : cases) {
    FatigueWorkForm& f = FromTitle(c.task);
    const std::string ext = f.settings->problem_ext;
    SCOPED_TRACE(c.picture);
    const bool wd = c.task == Task::Both;

    // Before the sizes the other data buttons refuse.
    QTest::mouseClick(f.mat_com, Qt::LeftButton);
    EXPECT_EQ(messages, std::vector<std::string>{"请先输入轴的尺寸"});
    messages.clear();
    // Sizes: the one click of the session; from here the focus leads.
    QTest::mouseClick(f.typ_com, Qt::LeftButton);
    testing::SavePicture(f, "dvq12_user_size_panel_" + c.picture + ".png");
    // A big diameter below the small one first: refused, the box keeps the
    // focus with its text selected, and the right one is typed over it.
    TypeInto(f.pl_text2, c.sizes[0]);
    TypeInto(f.pl_text1, "40");
    EXPECT_EQ(messages, std::vector<std::string>{"大径应大于小径！"});
    messages.clear();
    EXPECT_FALSE(f.entered.SizeEntered);
    TypeInto(f.pl_text1, c.sizes[1]);
    if (wd) TypeInto(f.pl_text12, c.sizes[2]);
    EXPECT_TRUE(f.entered.SizeEntered);
    EXPECT_FALSE(f.pl_pic1->isVisible());
    EXPECT_TRUE(Shows(*f.pic2, "D: 60 mm  d: 50 mm"));

    PressOn(f.ral_com);
    TypeInto(f.pl_text3, c.second[0]);
    EXPECT_TRUE(Shows(*f.pic2, wd ? "安全因数： n= 1.5" : "过渡圆角半径： r= " + c.second[0] + "mm"));

    PressOn(f.mat_com);
    const std::vector material_boxes{f.pl_text4, f.pl_text5, f.pl_text6, f.pl_text7};
    for (int i = 0; i < 3; ++i) TypeInto(material_boxes[i], c.material[i]);
    testing::SavePicture(f, "dvq12_user_material_panel_" + c.picture + ".png");
    TypeInto(material_boxes[3], c.material[3]);
    EXPECT_TRUE(Shows(*f.pic2, "强度极限: " + c.material[2] + "MPa屈服强度: 355MPa"));

    PressOn(f.saf_com);
    testing::SavePicture(f, "dvq12_user_surface_list_" + c.picture + ".png");
    if (wd) {
      EXPECT_FALSE(f.tu_com->isVisible()) << "the list covers the torque button";
    }
    ClickRow(*f.pl_List1, c.surface);
    EXPECT_FALSE(f.pl_List1->isVisible());
    EXPECT_EQ(f.problem.surfacenum, c.surface + 1);

    if (!c.moment.empty()) {
      PressOn(f.ben_com);
      if (wd) testing::SavePicture(f, "dvq12_user_moment_panel_" + c.picture + ".png");
      TypeInto(f.pl_text8, c.moment[0]);
      TypeInto(f.pl_text9, c.moment[1]);
      EXPECT_TRUE(Shows(*f.pic2, "最小弯矩:" + Printed(c.moment[0]) + "kNm最大弯矩:" + Printed(c.moment[1]) + "kNm"));
    }
    if (!c.torque.empty()) {
      platform::CommandButton* button = wd ? f.tu_com : f.ben_com;
      PressOn(button);
      TypeInto(wd ? f.pl_Text10 : f.pl_text8, c.torque[0]);
      TypeInto(wd ? f.pl_Text11 : f.pl_text9, c.torque[1]);
      EXPECT_TRUE(Shows(*f.pic2, "最小扭矩:-1kNm最大扭矩: 1kNm"));
    }
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_TRUE(f.entered.AllFor(c.task));
    EXPECT_EQ(f.sta_text->Text(), "请检查阶梯轴已知条件!!");
    testing::SavePicture(f, "dvq12_user_entered_" + c.picture + ".png");
    const auto entered_calls = Showing(*f.pic2);
    const ShaftProblem entered = f.problem;

    PressOn(f.cal_com, Qt::Key_Space);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(ReadFile(f.settings->input_file), c.input);
    const auto results = Results(*f.pic2);
    EXPECT_EQ(results, c.results);
    testing::SavePicture(f, "dvq12_user_calculated_" + c.picture + ".png");

    services.dialog_paths.push_back("mine." + ext);
    QTest::mouseClick(f.sav_com, Qt::LeftButton);
    EXPECT_EQ(ReadFile("mine." + ext), c.input) << "the problem file holds the input file's records";

    // A fresh form, and the loads' program-wide copies forgotten.
    QTest::mouseClick(f.back_com, Qt::LeftButton);
    const std::string folder = dimension.ProgramDir;
    dimension = Dimension{};
    dimension.ProgramDir = folder;
    FatigueWorkForm& g = FromTitle(c.task);
    EXPECT_FALSE(g.entered.SizeEntered) << "loaded afresh";
    services.dialog_paths.push_back("mine." + ext);
    QTest::mouseClick(g.open_com, Qt::LeftButton);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(g.open_com->Caption(), "关闭(&C)");
    EXPECT_TRUE(g.problem == entered);
    EXPECT_TRUE(SameCalls(Showing(*g.pic2), entered_calls)) << "the same sketch and lines";
    QTest::mouseClick(g.cal_com, Qt::LeftButton);
    EXPECT_EQ(ReadFile(g.settings->input_file), c.input);
    EXPECT_EQ(Results(*g.pic2), results);
    testing::SavePicture(g, "dvq12_user_reopened_" + c.picture + ".png");
    ASSERT_TRUE(messages.empty()) << messages.front();
    QTest::mouseClick(g.back_com, Qt::LeftButton);
    forms::kr40_form.Unload();
  }
}

// The verdict compares the working factor the solver computed, to its last
// digit, with the required one, strictly; the factor shown keeps its four
// decimals. Required factors typed with more decimals than the factor shows,
// on either side of it, and a factor equal to the required one.
TEST_F(UserSessionTest, TheVerdictJudgesTheFactorTheSolverComputed) {
  struct Case {
    const char* what;
    Task task;
    Typed typed;
    float factor;  // as the solver computed it
    std::vector<std::string> factors_and_verdict;
  };
  const Case cases[] = {
      {"bending: 6.3196874 below 6.31969", Task::Bending,
       {{"75", "90"}, {"7.5"}, {"6.31969", "330", "800", "560"}, 0, {"-1.8", "0"}, {}}, 6.3196874f,
       {"规定安全因数＝  6.31969", "工作安全因数＝  6.3197", "此轴不安全!!"}},
      {"torsion: 19.4120617 below 19.41207", Task::Torsion,
       {{"100", "110"}, {"19"}, {"19.41207", "250", "850", "600"}, 1, {}, {"0", "3"}}, 19.4120617f,
       {"规定安全因数＝  19.41207", "工作安全因数＝  19.4121", "此轴不安全!!"}},
      {"bending and torsion: 4.1199722 below 4.119985", Task::Both,
       {{"80", "88", "1.6"}, {"4.119985"}, {"210", "360", "750", "520"}, 2, {"0", "2"}, {"0", "1.5"}}, 4.1199722f,
       {"规定安全因数＝  4.119985", "工作安全因数＝  4.12", "此轴不安全!!"}},
      {"bending: 2.0337393 above 2.03369", Task::Bending,
       {{"50", "60"}, {"2.5"}, {"2.03369", "270", "600", "355"}, 1, {"-0.7222847", "0.7222847"}, {}}, 2.0337393f,
       {"规定安全因数＝  2.03369", "工作安全因数＝  2.0337", "此轴安全!!"}},
      {"bending: exactly 1.5 against 1.5", Task::Bending,
       {{"50", "60"}, {"2.5"}, {"1.5", "270", "600", "355"}, 1, {"-0.9792926", "0.9792926"}, {}}, 1.5f,
       {"规定安全因数＝  1.5", "工作安全因数＝  1.5", "此轴不安全!!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FatigueWorkForm& f = FromTitle(c.task);
    TypeProblem(f, c.typed);
    ASSERT_TRUE(messages.empty()) << messages.front();
    ASSERT_TRUE(f.entered.AllFor(c.task));
    PressOn(f.cal_com, Qt::Key_Space);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(f.results.working, c.factor);
    const auto results = Results(*f.pic2);
    ASSERT_GE(results.size(), 3u);
    EXPECT_EQ(std::vector(results.end() - 3, results.end()), c.factors_and_verdict);
    QTest::mouseClick(f.back_com, Qt::LeftButton);
    forms::kr40_form.Unload();
  }
}

}  // namespace
}  // namespace fatigue
