// Every form of dvq1 and every state that brings other captions on view, at
// 1024 x 768: a picture of each left in the picture folder, and no caption
// shown only in part.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/qt/services.h"
#include "platform/qt/testing.h"
#include "topics/section/forms/forms.h"
#include "topics/section/forms/jmxz_form.h"
#include "topics/section/forms/kr312_form.h"
#include "topics/section/forms/pickers.h"
#include "topics/section/forms/test_support.h"

namespace section {
namespace {

using Look = std::function<void(platform::Form&)>;

// The table's rows reach the fixture's services and steps.
class CaptionsTest : public testing::FormTest {
 public:
  using FormTest::services;
  using FormTest::Size;
  using FormTest::Work;

  jmxz_form& Ready() {
    jmxz_form& f = Work();
    Size(f, "100", "100");
    return f;
  }
  // A rolled-shape picker from the list; modal ones are looked at while up.
  void Picker(int row, const Look& look) {
    jmxz_form& f = Ready();
    services.on_modal = look;
    f.sty_com->Press();
    f.steel_list->SetListIndex(row);
    services.on_modal = nullptr;
    if (row == 2) look(forms::angle_steel.Get());
  }
};

// What CutCaptions finds on `form`, a line each.
std::string Cut(QWidget& form) {
  std::string cut;
  for (const std::string& line : platform::testing::CutCaptions(form)) cut += line + "\n";
  return cut;
}

// The state a row brings the program to; `look` is called with each form on view.
struct State {
  const char* name;
  std::function<void(CaptionsTest&, const Look&)> show;
};

// Elements of an L section saved, the file opened again (the open button
// then reads 关闭) and solved.
void Solved(CaptionsTest& t, const Look& look) {
  jmxz_form& f = t.Ready();
  ASSERT_EQ(AddRect(60, 10, 30, 5, 1), "");
  ASSERT_EQ(AddRect(10, 30, 5, 25, 1), "");
  const auto file = std::filesystem::temp_directory_path() / ("dvq1_captions_" + std::to_string(::getpid()) + ".sdt");
  t.services.dialog_paths.push_back(file.string());
  f.sav_com->Press();
  t.services.dialog_paths.push_back(file.string());
  f.open_com->Press();
  std::filesystem::remove(file);
  f.cal_com->Press();
  look(f);
}

TEST_F(CaptionsTest, EveryFormShowsItsCaptionsWhole) {
  const State states[] = {
      {"dvq1_title",
       [](CaptionsTest&, const Look& look) {
         forms::kr312_form.Show();
         look(forms::kr312_form.Get());
       }},
      {"dvq1_work", [](CaptionsTest& t, const Look& look) { look(t.Work()); }},
      {"dvq1_size",
       [](CaptionsTest& t, const Look& look) {
         t.services.on_modal = look;
         t.Work().lw_com->Press();
       }},
      {"dvq1_rectangle",
       [](CaptionsTest& t, const Look& look) {
         t.Ready().rect_com->Press();
         look(forms::jmxz_form.Get());
       }},
      {"dvq1_semicircle",
       [](CaptionsTest& t, const Look& look) {
         t.Ready().circ_com->Press();
         look(forms::jmxz_form.Get());
       }},
      {"dvq1_triangle",
       [](CaptionsTest& t, const Look& look) {
         t.Ready().tri_com->Press();
         look(forms::jmxz_form.Get());
       }},
      {"dvq1_rolled_list",
       [](CaptionsTest& t, const Look& look) {
         t.Ready().sty_com->Press();
         look(forms::jmxz_form.Get());
       }},
      {"dvq1_ibeam", [](CaptionsTest& t, const Look& look) { t.Picker(0, look); }},
      {"dvq1_channel", [](CaptionsTest& t, const Look& look) { t.Picker(1, look); }},
      {"dvq1_angle", [](CaptionsTest& t, const Look& look) { t.Picker(2, look); }},
      {"dvq1_results", Solved},
  };
  const std::string folder = platform::testing::PictureFolder();
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    AppDir = DVQ1_DIR "/";  // the title form sets it to the test binary's folder
    services.boxes.clear();
    int looked = 0;
    s.show(*this, [&](platform::Form& form) {
      const QString png = QString::fromStdString(folder + "/" + s.name + ".png");
      EXPECT_TRUE(platform::testing::SavePng(form, png));
      EXPECT_EQ(Cut(form), "") << png.toStdString();
      ++looked;
    });
    services.on_modal = nullptr;
    EXPECT_EQ(looked, 1);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    platform::testing::UnloadAll();
  }
}

}  // namespace
}  // namespace section
