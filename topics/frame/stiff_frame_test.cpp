// The editor: its layout at 1024 x 768, the workflow strip by mode, the
// section list and material panel, the calculation from the button, the way
// back, and the title form that opens it.
#include "topics/frame/stiff_frame.h"

#include <QTest>

#include "platform/qt/services.h"
#include "topics/frame/frame_calc.h"
#include "topics/frame/kr40_form.h"
#include "topics/frame/test_support.h"
#include "topics/kit/calculation_refusal.h"

namespace frame {
namespace {

using platform::RGB;
using Cause = platform::FolderRefusal::Cause;
using Remedy = platform::FolderRefusal::Remedy;

// Each test gets the editor through Editor() from the FrameFormTest fixture and reads the captured
// message boxes in services.boxes.
class EditorTest : public testing::FrameFormTest {};

// 1024 x 768 pixels at 15 twips per pixel is 15360 x 11520 twips. U is 15360 / 100 = 153.6,
// rounded to 154.
TEST_F(EditorTest, LayoutAt1024x768) {
  Stiff_Frame& f = Editor();
  EXPECT_EQ(f.Caption(), "刚架问题");
  EXPECT_EQ(f.U, 154);
  EXPECT_EQ(f.Width(), 15360);
  EXPECT_EQ(f.Height(), 11520);
  // The picture: 7/10 by 17/20 of the form, 2U right of centre, a third of
  // the room above it.
  EXPECT_NEAR(f.Main_Pic->Width(), 10752, 15);
  EXPECT_NEAR(f.Main_Pic->Height(), 9792, 15);
  // 308 is 2U, so the left edge is 2304 + 308 = 2612.
  EXPECT_NEAR(f.Main_Pic->Left(), (15360 - 10752) / 2 + 308, 15);
  // (11520 - 9792 - 555) / 3 = 391.
  EXPECT_NEAR(f.Main_Pic->Top(), (11520 - 9792 - 555) / 3.0, 15);
  // File buttons spread evenly under the picture.
  const double w = f.open_com->Width(), g = (15360 - 4 * w) / 5;
  // The row lies as far below the picture as the picture lies below the form's top.
  const double row = 2 * f.Main_Pic->Top() + f.Main_Pic->Height();
  platform::CommandButton* files[] = {f.open_com, f.sav_com, f.back_com, f.help_com};
  const char* captions[] = {"打开(&O)", "保存[&S]", "返回[&B]", "帮助(&H)"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(captions[i]);
    EXPECT_EQ(files[i]->Caption(), captions[i]);
    EXPECT_NEAR(files[i]->Left(), (i + 1) * g + i * w, 15);
    EXPECT_NEAR(files[i]->Top(), row, 15);
  }
  // The strip in mode 0.
  EXPECT_EQ(f.Sec_Com->Top(), 462);
  EXPECT_EQ(f.Sec_Com->Left(), 308);
  EXPECT_EQ(f.Mat_Com->Top(), 9 * 154);
  EXPECT_EQ(f.Node_Com->Top(), 15 * 154);
  EXPECT_EQ(f.Pole_Com->Top(), 21 * 154);
  // Load_Com follows Pole_Com by 6U, and Moment_Com follows Load_Com by 6U even while hidden.
  EXPECT_EQ(f.Load_Com->Top(), 27 * 154);
  EXPECT_EQ(f.Moment_Com->Top(), 33 * 154);
  EXPECT_NEAR(f.Sec_Com->Width(), 12 * 154, 15);
  EXPECT_NEAR(f.Cal_Com->Width(), 12 * 154, 15);
  // Cal_Com is square, 1848 twips each way, and stands 9792 - 1848 = 7944 down.
  EXPECT_NEAR(f.Cal_Com->Height(), f.Cal_Com->Width(), 15);
  EXPECT_NEAR(f.Cal_Com->Top(), f.Main_Pic->Height() - f.Cal_Com->Height(), 15);
  EXPECT_EQ(f.Cal_Com->Caption(), "求解");
  EXPECT_FALSE(f.Moment_Com->Visible());
  EXPECT_EQ(f.Sec_Com->ToolTipText(), "输入刚架的截面类型及尺寸");
  EXPECT_FALSE(f.Sec_List->Visible());
  EXPECT_FALSE(f.Mat_Frame->Visible());
  QTest::qWait(50);
  // The snapshot is written for inspection; the test fails only if the write fails.
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_editor.png"))));
}

// Each case gives the tops in units of U and the member pointer of the one button left enabled.
// The two panel modes share every top except Mat_Com's.
TEST_F(EditorTest, StripByMode) {
  Stiff_Frame& f = Editor();
  const int U = f.U;
  struct Case {
    int mode;
    double sec, mat, node, pole, load, cal, moment;
    platform::CommandButton* Stiff_Frame::*enabled;
  };
  // Cal_Com at 39U is Load_Com's 33U plus 6U, and Moment_Com is 10U below it at 49U.
  const Case cases[] = {
      {kSectionList, 3, 15, 21, 27, 33, 39, 49, &Stiff_Frame::Sec_Com},
      {kMaterialPanel, 3, 9, 21, 27, 33, 39, 49, &Stiff_Frame::Mat_Com},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    f.LayoutButtons(c.mode);
    EXPECT_EQ(f.Sec_Com->Top(), c.sec * U);
    EXPECT_EQ(f.Mat_Com->Top(), c.mat * U);
    EXPECT_EQ(f.Node_Com->Top(), c.node * U);
    EXPECT_EQ(f.Pole_Com->Top(), c.pole * U);
    EXPECT_EQ(f.Load_Com->Top(), c.load * U);
    EXPECT_EQ(f.Cal_Com->Top(), c.cal * U);
    EXPECT_EQ(f.Moment_Com->Top(), c.moment * U);
    // Exactly the button the case names is enabled; f.*c.enabled reads that member of the editor.
    for (auto* b : {f.Sec_Com, f.Mat_Com, f.Node_Com, f.Pole_Com, f.Load_Com, f.Cal_Com, f.Moment_Com})
      EXPECT_EQ(b->Enabled(), b == f.*c.enabled) << b->Caption();
  }
  // Mode 0 puts everything back, enabled; Cal_Com stands at the picture's foot.
  f.LayoutButtons(kAllClosed);
  for (auto* b : {f.Sec_Com, f.Mat_Com, f.Node_Com, f.Pole_Com, f.Load_Com, f.Cal_Com, f.Moment_Com})
    EXPECT_TRUE(b->Enabled());
  // Node_Com is back from 21U to 15U.
  EXPECT_EQ(f.Node_Com->Top(), 15 * U);
  // Mode 5 leaves Load_Com where it was, disabled.
  f.LayoutButtons(kMemberPanel);
  EXPECT_EQ(f.Load_Com->Top(), 27 * U);
  EXPECT_FALSE(f.Load_Com->Enabled());
  // The member panel opens with this mode and is hidden again by kAllClosed.
  EXPECT_TRUE(f.Pole_Frame->Visible());
  f.LayoutButtons(kAllClosed);
  EXPECT_FALSE(f.Pole_Frame->Visible());
}

// The list opens under Sec_Com and takes the focus, so a key click on the window reaches it.
TEST_F(EditorTest, SectionList) {
  Stiff_Frame& f = Editor();
  f.Sec_Com->Press();
  EXPECT_EQ(f.Sec_Com->Caption(), "确定");
  EXPECT_FALSE(f.Sec_Com->Enabled());
  ASSERT_TRUE(f.Sec_List->Visible());
  EXPECT_EQ(f.Sec_List->Left(), f.Sec_Com->Left());
  EXPECT_EQ(f.Sec_List->Top(), f.Sec_Com->Top() + f.Sec_Com->Height());
  EXPECT_TRUE(f.Sec_List->HasFocus());
  // Esc in the list: nothing chosen, every strip button back.
  QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(f.Sec_List->Visible());
  EXPECT_EQ(f.Sec_Com->Caption(), "截面类型");
  // 1 is the example's section type, which Esc leaves unchanged.
  EXPECT_EQ(Model.FrameSectionType, 1);
  for (auto* b : {f.Sec_Com, f.Mat_Com, f.Node_Com, f.Pole_Com, f.Load_Com, f.Cal_Com}) EXPECT_TRUE(b->Enabled());
  // A click on 圆形.
  f.Sec_Com->Press();
  // Row 1 is 圆形, which is stored as type 2.
  ClickRow(f, *f.Sec_List, 1);
  EXPECT_EQ(Model.FrameSectionType, 2);
  EXPECT_FALSE(f.Sec_List->Visible());
  EXPECT_EQ(f.Sec_Com->Caption(), "截面类型");
  EXPECT_TRUE(f.Sec_Com->Enabled());
}

// The panel opens showing the stored 211 as " 211", with all four characters selected.
TEST_F(EditorTest, MaterialPanel) {
  Stiff_Frame& f = Editor();
  f.Mat_Com->Press();
  EXPECT_EQ(f.Mat_Com->Caption(), "确定");
  ASSERT_TRUE(f.Mat_Frame->Visible());
  EXPECT_EQ(f.Mat_Frame->Top(), f.Mat_Com->Top() + f.Mat_Com->Height());
  EXPECT_EQ(f.E_Text->Text(), " 211");
  EXPECT_TRUE(f.E_Text->HasFocus());
  EXPECT_EQ(f.E_Text->SelLength(), 4);
  QTest::qWait(20);
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_material.png"))));
  // Refusals keep the panel open and the modulus.
  // A modulus too large for the solver (kN/m² as a single) is refused as such;
  // a refused box gets the focus back with its text selected.
  const std::string digits47(47, '9');
  // At 1e6 kN/m2 per GPa, 1e33 and the 47 nines exceed the single-precision maximum of about
  // 3.4e38, while 3e32 becomes 3e38 and stays inside. -1e400 is refused for its size, and 1e-60 as
  // wrong input.
  struct Refusal {
    std::string typed;
    const char* prompt;
  } refusals[] = {
      {"0", "输入值有误"},       {"", "输入值有误"},      {"abc", "输入值有误"},
      {"-3", "输入值有误"},      {"1e33", "数值太大！"},  {"1e400", "数值太大！"},
      {digits47, "数值太大！"}, {"-1e400", "数值太大！"}, {"1e-60", "输入值有误"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.typed);
    // The boxes are cleared for each case, so the size check counts only this entry's messages.
    services.boxes.clear();
    Type(f, *f.E_Text, r.typed, Qt::Key_Return);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, r.prompt);
    EXPECT_EQ(services.boxes[0].buttons, platform::vbOKOnly);
    EXPECT_EQ(services.boxes[0].title, "");
    EXPECT_TRUE(f.Mat_Frame->Visible());
    EXPECT_EQ(Model.FrameModulus, 211);
    EXPECT_TRUE(f.E_Text->HasFocus());
    EXPECT_EQ(f.E_Text->SelStart(), 0);
    EXPECT_EQ(f.E_Text->SelLength(), static_cast<int>(r.typed.size()));
  }
  // The largest modulus the solver takes is stored.
  Type(f, *f.E_Text, "3e32", Qt::Key_Return);
  EXPECT_EQ(Model.FrameModulus, 3e32);
  Model.FrameModulus = 211;
  f.Mat_Com->Press();
  // Esc keeps the modulus; Enter with a value takes it; so does 确定.
  Type(f, *f.E_Text, "99", Qt::Key_Escape);
  EXPECT_FALSE(f.Mat_Frame->Visible());
  EXPECT_EQ(f.Mat_Com->Caption(), "材料参数");
  EXPECT_EQ(Model.FrameModulus, 211);
  f.Mat_Com->Press();
  // Text after the number is accepted: 200.5GPa stores 200.5.
  Type(f, *f.E_Text, "200.5GPa", Qt::Key_Return);
  EXPECT_EQ(Model.FrameModulus, 200.5);
  EXPECT_FALSE(f.Mat_Frame->Visible());
  // The second Press, on the 确定 caption, stores the 70 set directly in the box and re-enables the
  // strip.
  f.Mat_Com->Press();
  f.E_Text->SetText("70");
  f.Mat_Com->Press();
  EXPECT_EQ(Model.FrameModulus, 70);
  EXPECT_TRUE(f.Node_Com->Enabled());
}

// Solving the example gives one 计算完毕! box, sets ResultsReady to -1 and shows the diagram button.
// The end moments are checked to half a unit of their last digit.
TEST_F(EditorTest, SolveShowsTheDiagramButtonAndAChangeTakesItAway) {
  Stiff_Frame& f = Editor();
  f.Cal_Com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "计算完毕!");
  EXPECT_EQ(Model.ResultsReady, -1);
  EXPECT_TRUE(f.Moment_Com->Visible());
  EXPECT_EQ(f.Moment_Com->Caption(), "弯矩图");
  EXPECT_NEAR(Model.members[1].M1, -4.69, 0.005);
  EXPECT_NEAR(Model.members[2].M2, -0.927, 0.0005);
  // Every mode keeps it while results are present.
  f.LayoutButtons(kMaterialPanel);
  f.LayoutButtons(kAllClosed);
  EXPECT_TRUE(f.Moment_Com->Visible());
  // A stored change of the modulus drops the results; the same value does not.
  f.Mat_Com->Press();
  // 211 is the stored value, so nothing is dropped.
  Type(f, *f.E_Text, "211", Qt::Key_Return);
  EXPECT_TRUE(f.Moment_Com->Visible());
  f.Mat_Com->Press();
  // 200 is a change: the button goes and ResultsReady becomes 0.
  Type(f, *f.E_Text, "200", Qt::Key_Return);
  EXPECT_FALSE(f.Moment_Com->Visible());
  EXPECT_EQ(Model.ResultsReady, 0);
  // So does another section type.
  f.Cal_Com->Press();
  ASSERT_TRUE(f.Moment_Com->Visible());
  // Both members get D = 30 before the section type changes from 1 to 2.
  Model.members[1].D = Model.members[2].D = 30;
  f.Sec_Com->Press();
  ClickRow(f, *f.Sec_List, 1);
  EXPECT_FALSE(f.Moment_Com->Visible());
}

TEST_F(EditorTest, RefusedAndFailedCalculations) {
  Stiff_Frame& f = Editor();
  // A refusal: its message, no title of its own, no file.
  Model.FrameModulus = 0;
  f.Cal_Com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "请输入材料弹性模量系数");
  EXPECT_EQ(services.boxes[0].buttons, platform::vbOKOnly);
  EXPECT_EQ(services.boxes[0].title, "");
  EXPECT_FALSE(std::filesystem::exists("kr403.dat"));
  Model.FrameModulus = 211;
  f.Cal_Com->Press();
  ASSERT_TRUE(f.Moment_Com->Visible());

  // A portal on two rollers: KR403 refuses it.
  services.boxes.clear();
  // The portal is made from a fourth node at x 3000 and a third member, copied from member 2,
  // running from node 3 to node 4. Nodes 1 and 4 become rollers at 90, and node 3 loses its
  // support.
  Model.NodeCount = 4, Model.MemberCount = 3;
  Model.nodes[4].X = 3000;
  Model.members[3] = Model.members[2];
  Model.members[3].node1 = 3, Model.members[3].node2 = 4;
  for (int n : {1, 4}) Model.nodes[n].SupportKind = kRoller, Model.nodes[n].SupportAngle = 90;
  Model.nodes[3].SupportKind = kNoSupport;
  f.Cal_Com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  // A refusal by the solver gives a critical box titled 运行错误. The results are dropped along with
  // the diagram button, and the editor stays loaded.
  EXPECT_EQ(services.boxes[0].prompt, "计算错误，确认数据是否正确。");
  EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
  EXPECT_EQ(services.boxes[0].title, "运行错误");
  EXPECT_EQ(Model.ResultsReady, 0);
  EXPECT_FALSE(f.Moment_Com->Visible());
  EXPECT_TRUE(f.Loaded());

  // A library that is not there: the platform's run-time error box.
  Con_SubPro::ClearModel();
  LoadExample();
  f.Cal_Com->Press();
  ASSERT_TRUE(f.Moment_Com->Visible());
  services.boxes.clear();
  f.kr403_file = "Nosuch.dll";
  f.Cal_Com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].title, "运行错误");
  // The error names the missing library.
  EXPECT_NE(services.boxes[0].prompt.find("Nosuch.dll"), std::string::npos);
  EXPECT_EQ(Model.ResultsReady, 0);
  EXPECT_FALSE(f.Moment_Com->Visible());
  EXPECT_TRUE(f.Loaded());
}

TEST_F(EditorTest, ExchangeFilesThatCannotBeWrittenOrReadAreACalculationError) {
  Stiff_Frame& f = Editor();
  // A folder of the user's in the input file's place, then one in the
  // results file's place: the folder's refusal naming it and asking its
  // removal each time, no raw run-time error, no results; then the way is
  // clear again.
  const struct {
    const char* what;
    const char* in_the_way;
  } cases[] = {{"input", "kr403.dat"}, {"results", "KR403B.RSL"}};
  // For each exchange file in turn, a folder holding a child folder takes the file's name. The
  // calculation is refused with the folder message, and no moments are written, so M1 stays 0. The
  // folder is then removed before the next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.Cal_Com->Press();
    ASSERT_TRUE(f.Moment_Com->Visible());
    // Any file left by the last solve is removed first so the folder can take its name.
    std::filesystem::remove(c.in_the_way);
    std::filesystem::create_directories(std::filesystem::path(c.in_the_way) / "kept");
    services.boxes.clear();
    f.Cal_Com->Press();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt,
              kit::FolderRefusalText({Cause::kNotAFile, c.in_the_way, S_IFDIR, Remedy::kRemove}));
    EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_EQ(Model.ResultsReady, 0);
    EXPECT_EQ(Model.members[1].M1, 0);
    EXPECT_FALSE(f.Moment_Com->Visible());
    EXPECT_TRUE(f.Loaded());
    std::filesystem::remove_all(c.in_the_way);
  }
  // With both folders gone, solving works again.
  services.boxes.clear();
  f.Cal_Com->Press();
  EXPECT_EQ(services.LastPrompt(), "计算完毕!");
  EXPECT_TRUE(f.Moment_Com->Visible());
}

// The model is edited after solving, the back button pressed and the editor re-entered through the
// title form's caption. The model must then equal a fresh example passed through StoreGeometry,
// with no results and no diagram button.
TEST_F(EditorTest, BackAndReentryHoldExampleFrame) {
  Stiff_Frame& f = Editor();
  f.Cal_Com->Press();
  Model.nodes[2].X = 500, Model.nodes[1].M = 3, Model.members[2].D = 9, Model.loads[1].direction = -1;
  Model.LoadCount = 3, Model.loads[3].value = 7, Model.NewLoadDraft.x2 = 100;
  f.back_com->Press();
  // DestroyUnloadedForms completes the unload, so Loaded() reports it.
  platform::DestroyUnloadedForms();
  EXPECT_FALSE(forms::Stiff_Frame.Loaded());
  ASSERT_TRUE(forms::kr40_form.Loaded());
  EXPECT_TRUE(forms::kr40_form->Visible());
  forms::kr40_form->label4_b_Click();
  platform::DestroyUnloadedForms();
  ASSERT_TRUE(forms::Stiff_Frame.Loaded());
  EXPECT_FALSE(forms::kr40_form.Loaded());
  FrameModel example;
  LoadExample(example);
  StoreGeometry(example);
  EXPECT_TRUE(Model.nodes == example.nodes);
  EXPECT_TRUE(Model.members == example.members);
  EXPECT_TRUE(Model.loads == example.loads);
  EXPECT_TRUE(Model.NewLoadDraft == example.NewLoadDraft);
  EXPECT_EQ(Model.ResultsReady, 0);
  EXPECT_FALSE(forms::Stiff_Frame->Moment_Com->Visible());
}

TEST_F(EditorTest, HelpButtonSendsF1) {
  Stiff_Frame& f = Editor();
  // The help button sends F1 exactly once, as a key.
  f.help_com->Press();
  ASSERT_EQ(services.keys_sent.size(), 1u);
  EXPECT_EQ(services.keys_sent[0], "{F1}");
}

class FrameTitleTest : public testing::FrameFormTest {};

TEST_F(FrameTitleTest, LayoutAt1024x768) {
  kr40_form& f = forms::kr40_form.Get();
  f.Show();
  // Pic1 is 12288 x 9216, four fifths of the 15360 x 11520 form, at left 1536 and top 1152, a
  // tenth of each dimension.
  EXPECT_NEAR(f.Pic1->Width(), 12288, 15);
  EXPECT_NEAR(f.Pic1->Height(), 9216, 15);
  EXPECT_EQ(f.Pic1->Left(), 1536);
  EXPECT_EQ(f.Pic1->Top(), 1152);
  const double PW = f.Pic1->Width(), PH = f.Pic1->Height(), PT = f.Pic1->Top();
  EXPECT_EQ(f.Label1->Caption(), "超静定问题的计算机分析");
  EXPECT_EQ(f.Label1->FontSize(), 36);
  EXPECT_TRUE(f.Label1->FontBold());
  // Label1 stands a sixth of the picture's height down, 9216 / 6 = 1536, and is centred across.
  EXPECT_DOUBLE_EQ(f.Label1->Top(), PH / 6);
  EXPECT_NEAR(f.Label1->Top(), 1536, 15);
  EXPECT_DOUBLE_EQ(f.Label1->Left(), (PW - f.Label1->Width()) / 2);
  // Two hidden captions place the visible one in the second row.
  EXPECT_EQ(f.Label2.Caption(), "桁架结构分析");
  EXPECT_EQ(f.Label3.Caption(), "连续梁结构分析");
  EXPECT_EQ(f.Label4.Caption(), "刚架结构分析");
  EXPECT_EQ(f.label4_b.Caption(), "刚架结构分析");
  EXPECT_FALSE(f.Label2.Visible());
  EXPECT_FALSE(f.label3_b.Visible());
  EXPECT_TRUE(f.Label4.Visible());
  EXPECT_TRUE(f.label4_b.Visible());
  EXPECT_EQ(f.Label2.FontName(), "隶书");
  EXPECT_EQ(f.Label4.FontName(), "宋体");
  EXPECT_EQ(f.Label4.FontSize(), 23.25);
  EXPECT_GT(f.Label2.Height(), 0);
  // Label4's row is worked out from the hidden Label2's height and width, so Label2 has to keep a
  // height above 0.
  EXPECT_DOUBLE_EQ(f.Label4.Top(), 3 * PT + 2 * f.Label2.Height());
  EXPECT_DOUBLE_EQ(f.Label4.Left(), PW / 2 - f.Label2.Width() / 3);
  // label4_b is the same caption shifted 20 twips right and down, in black beneath the green one.
  EXPECT_DOUBLE_EQ(f.label4_b.Left(), f.Label4.Left() + 20);
  EXPECT_DOUBLE_EQ(f.label4_b.Top(), f.Label4.Top() + 20);
  EXPECT_EQ(f.Label4.ForeColor(), RGB(0, 255, 0));
  EXPECT_EQ(f.label4_b.ForeColor(), RGB(0, 0, 0));
  // One bullet: the shadow disc and the coloured one.
  int circles = 0;
  for (const auto& c : f.Pic1->draw_log) circles += c.kind == platform::DrawKind::Circle;
  EXPECT_EQ(circles, 2);
  EXPECT_EQ(f.Label5->Left(), 14610);
  EXPECT_EQ(f.Label5->Top(), 10770);
  QTest::qWait(20);
  ASSERT_TRUE(platform::testing::SavePng(f, QString::fromStdString(PicturePath("dvq10_title.png"))));
}

TEST_F(FrameTitleTest, TheVisibleCaptionLightsOncePerVisitAndTheHiddenOnesNever) {
  kr40_form& f = forms::kr40_form.Get();
  f.Show();
  using Title = kit::TitleMenuForm;
  // state names the colour pair of a caption and its offset copy, using TitleMenuForm's constants:
  // load, rest or lit, and ? for anything else.
  const auto state = [&](const platform::Label& base, const platform::Label& copy) {
    if (base.ForeColor() == Title::kLoadBase && copy.ForeColor() == Title::kLoadOffset) return "load";
    if (base.ForeColor() == Title::kRestBase && copy.ForeColor() == Title::kRestOffset) return "rest";
    if (base.ForeColor() == Title::kLitBase && copy.ForeColor() == Title::kLitOffset) return "lit";
    return "?";
  };
  const QPoint caption = CentreIn(f, *f.label4_b.Widget());
  const QPoint picture = CentreIn(f, *f.Pic1) + QPoint(0, 250);  // below the caption
  // Where the hidden truss caption stands: bare picture to the pointer.
  const QPoint hidden = f.Pic1->mapTo(&f, QPoint(static_cast<int>(f.Label2_b.Left() / 15) + 10,
                                                  static_cast<int>(f.Label2_b.Top() / 15) + 10));
  struct Step {
    const char* what;
    QPoint at;
    const char* visible;
    const char* truss;
  };
  // Going straight onto the caption keeps both captions at their load colours. Once the pointer
  // crosses bare picture, which includes the hidden truss caption's place, both rest. Only then
  // does the visible caption light, and it rests again when the pointer is back over the picture.
  const Step steps[] = {
      {"straight onto the caption", caption, "load", "load"},
      {"over the hidden truss caption", hidden, "rest", "rest"},
      {"onto the caption", caption, "lit", "rest"},
      {"back over the picture", picture, "rest", "rest"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    QTest::mouseMove(f.windowHandle(), s.at);
    EXPECT_STREQ(state(f.Label4, f.label4_b), s.visible);
    EXPECT_STREQ(state(f.Label2, f.Label2_b), s.truss);
  }
  // A click where the hidden caption stands does nothing.
  QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, hidden);
  platform::DestroyUnloadedForms();
  EXPECT_TRUE(forms::kr40_form.Loaded());
  EXPECT_FALSE(forms::Stiff_Frame.Loaded());
}

TEST_F(FrameTitleTest, TheHelpKeyOpensTheSuiteHelpFile) {
  kr40_form& f = forms::kr40_form.Get();
  f.Show();
  // The help file lies one folder above the application's, and F1 shows it once, as a native path.
  EXPECT_EQ(platform::HelpFile(), platform::AppPath() + "\\..\\dvq.hlp");
  QTest::keyClick(f.windowHandle(), Qt::Key_F1);
  platform::DoEvents();
  ASSERT_EQ(services.help_shown.size(), 1u);
  EXPECT_EQ(services.help_shown[0], platform::NativePath(platform::HelpFile()));
}

TEST_F(FrameTitleTest, CaptionOpensTheEditor) {
  kr40_form& f = forms::kr40_form.Get();
  f.Show();
  // A click at the caption's centre opens the editor, unloads the title form and loads the example
  // with its 3 nodes.
  QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, CentreIn(f, *f.label4_b.Widget()));
  platform::DestroyUnloadedForms();
  EXPECT_FALSE(forms::kr40_form.Loaded());
  ASSERT_TRUE(forms::Stiff_Frame.Loaded());
  EXPECT_TRUE(forms::Stiff_Frame->Visible());
  EXPECT_EQ(Model.NodeCount, 3);
}

}  // namespace
}  // namespace frame
