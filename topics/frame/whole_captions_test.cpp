// Every caption of every form shown whole at 1024 x 768: the title form, and
// the editor with each panel, list and table it opens, a panel while its
// deletion question is open, and the results on view. Each state leaves a
// picture behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QTest>

#include "platform/qt/services.h"
#include "topics/frame/kr40_form.h"
#include "topics/frame/load_panel.h"
#include "topics/frame/test_support.h"

namespace frame {
namespace {

// Findings that are the design, not a cut caption.
using Exempt = std::function<bool(const std::string& line)>;

// The member panel opens over "载荷数据", which stays where it stood, disabled
// and hidden whole behind the panel.
bool LoadButtonBehindThePanel(const std::string& line) {
  return line.find("button \"载荷数据\"") != std::string::npos;
}

class WholeCaptionsTest : public testing::FrameFormTest {
 protected:
  // The form's picture saved, and what CutCaptions finds beyond `exempt`.
  static void Check(platform::Form& form, const std::string& name, const Exempt& exempt) {
    QTest::qWait(20);
    const std::string png = PicturePath(("dvq10_captions_" + name + ".png").c_str());
    EXPECT_TRUE(platform::testing::SavePng(form, QString::fromStdString(png)));
    std::string cut;
    for (const std::string& line : platform::testing::CutCaptions(form))
      if (!exempt || !exempt(line)) cut += line + "\n";
    EXPECT_TRUE(cut.empty()) << png << "\n" << cut;
  }
};

TEST_F(WholeCaptionsTest, EveryFormAndPanel) {
  // Each state: its name, the steps from a fresh editor on ExampleFrame to it
  // (returning the form shown), the question it is looked at under (answered
  // Cancel), and what is no defect there.
  struct State {
    const char* name;
    std::function<platform::Form&(Stiff_Frame&)> reach;
    const char* question;
    Exempt exempt;
  };
  const auto editor = [](std::function<void(Stiff_Frame&)> steps) {
    return [steps](Stiff_Frame& f) -> platform::Form& {
      steps(f);
      return f;
    };
  };
  const auto members_deleted = [](Stiff_Frame& f) {
    f.Pole_Com->Press();
    f.DelPole_Com->Press();
    f.DelPole_Com->Press();
  };
  const State states[] = {
      {"title",
       [](Stiff_Frame& f) -> platform::Form& {
         platform::Unload(f);
         kr40_form& t = forms::kr40_form.Get();
         t.Show();
         return t;
       },
       nullptr, nullptr},
      {"editor", editor([](Stiff_Frame&) {}), nullptr, nullptr},
      {"section_list", editor([](Stiff_Frame& f) { f.Sec_Com->Press(); }), nullptr, nullptr},
      {"material", editor([](Stiff_Frame& f) { f.Mat_Com->Press(); }), nullptr, nullptr},
      {"node_panel", editor([](Stiff_Frame& f) { f.Node_Com->Press(); }), nullptr, nullptr},
      {"node_panel_new",
       editor([](Stiff_Frame& f) {
         f.Node_Com->Press();
         f.NewNode_Com->Press();
       }),
       nullptr, nullptr},
      {"node_panel_deleting",
       editor([=](Stiff_Frame& f) {
         members_deleted(f);
         f.Pole_Com->Press();
         f.Node_Com->Press();
         f.DelNode_Com->Press();
       }),
       "确定删除此节点吗？", nullptr},
      {"node_panel_no_node", editor([](Stiff_Frame& f) { TakeExampleApart(f); }), nullptr, nullptr},
      {"node_table",
       editor([](Stiff_Frame& f) {
         f.Node_Com->Press();
         f.NodeRec_Com->Press();
       }),
       nullptr, nullptr},
      {"member_panel_rectangle", editor([](Stiff_Frame& f) { f.Pole_Com->Press(); }), nullptr,
       LoadButtonBehindThePanel},
      {"member_panel_round",
       editor([](Stiff_Frame& f) {
         f.Sec_Com->Press();
         ClickRow(f, *f.Sec_List, 1);
         f.Pole_Com->Press();
       }),
       nullptr, LoadButtonBehindThePanel},
      // Lengths that are no whole number of mm: a member at 45°, a gable's rafter.
      {"member_panel_45_degrees",
       editor([](Stiff_Frame& f) {
         Model.nodes[3].Y = 6000;
         f.Pole_Com->Press();
         f.PoleN_Com->Press();
       }),
       nullptr, LoadButtonBehindThePanel},
      {"member_panel_rafter",
       editor([](Stiff_Frame& f) {
         Model.nodes[3].X = 5000, Model.nodes[3].Y = 5000;
         f.Pole_Com->Press();
         f.PoleN_Com->Press();
       }),
       nullptr, LoadButtonBehindThePanel},
      {"member_panel_new",
       editor([](Stiff_Frame& f) {
         f.Pole_Com->Press();
         f.NewPole_Com->Press();
       }),
       nullptr, LoadButtonBehindThePanel},
      {"member_panel_deleting",
       editor([](Stiff_Frame& f) {
         f.Pole_Com->Press();
         f.DelPole_Com->Press();
       }),
       "确定删除此杆件吗？", LoadButtonBehindThePanel},
      {"member_panel_no_member", editor(members_deleted), nullptr, LoadButtonBehindThePanel},
      {"member_table",
       editor([](Stiff_Frame& f) {
         f.Pole_Com->Press();
         f.PoleRec_Com->Press();
       }),
       nullptr, LoadButtonBehindThePanel},
      {"load_panel_point", editor([](Stiff_Frame& f) { f.Load_Com->Press(); }), nullptr, nullptr},
      {"load_panel_distributed",
       editor([](Stiff_Frame& f) {
         Model.loads[1] = {2, kDistributed, -4.5, 500, 2500, -1};
         f.Load_Com->Press();
       }),
       nullptr, nullptr},
      {"load_panel_axial",
       editor([](Stiff_Frame& f) {
         Model.loads[1] = {2, kAxial, 5, 1500, 0, 1};
         f.Load_Com->Press();
       }),
       nullptr, nullptr},
      {"load_panel_new",
       editor([](Stiff_Frame& f) {
         f.Load_Com->Press();
         f.Loads->NewLoad_Com->Press();
         Type(f, *f.Loads->LoadPole_Text, "2", Qt::Key_Return);
         f.Loads->Load_Combo->SetListIndex(0);
       }),
       nullptr, nullptr},
      {"load_panel_deleting",
       editor([](Stiff_Frame& f) {
         f.Load_Com->Press();
         f.Loads->DelLoad_Com->Press();
       }),
       kDeleteLoad, nullptr},
      {"load_panel_no_load",
       editor([](Stiff_Frame& f) {
         f.Load_Com->Press();
         f.Loads->DelLoad_Com->Press();
       }),
       nullptr, nullptr},
      {"load_table",
       editor([](Stiff_Frame& f) {
         f.Load_Com->Press();
         f.Loads->LoadRec_Com->Press();
       }),
       nullptr, nullptr},
      {"solved", editor([](Stiff_Frame& f) { f.Cal_Com->Press(); }), nullptr, nullptr},
      {"moment_diagram",
       editor([](Stiff_Frame& f) {
         f.Cal_Com->Press();
         f.Moment_Com->Press();
       }),
       nullptr, nullptr},
  };
  auto& msgbox = platform::TestSeams().msgbox;
  const auto answer = msgbox;
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    platform::testing::UnloadAll();
    Con_SubPro::ClearModel();
    Stiff_Frame& f = Editor();
    bool asked = false;
    msgbox = [&](const std::string& prompt, int buttons, const std::string& title) {
      if (!s.question || prompt != s.question) return answer(prompt, buttons, title);
      asked = true;
      Check(f, s.name, s.exempt);
      return platform::vbCancel;
    };
    platform::Form& form = s.reach(f);
    if (s.question)
      EXPECT_TRUE(asked);
    else
      Check(form, s.name, s.exempt);
  }
  msgbox = answer;
}

}  // namespace
}  // namespace frame
