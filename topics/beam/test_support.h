// Helpers of the beam program's tests: a fixture in a scratch folder with the
// services replaced and the solver found, the work form shown, keys typed
// into its boxes, and what pic2 shows read back from its draw log.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QTest>
#include <QWidget>

#include "platform/loader.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/picture.h"
#include "platform/qt/services.h"
#include "platform/qt/testing.h"
#include "topics/beam/beam_rules.h"
#include "topics/beam/forms.h"
#include "topics/beam/load_list.h"
#include "topics/beam/load_panel.h"
#include "topics/beam/work_form.h"

namespace beam::testing {

// A beam of three segments (two overhangs, L1 = 2 m, L2 = 6 m, L3 = 2 m)
// carrying 30 loads of each kind, 10 per segment, load k of a segment at
// `place(segment, k)` m.
inline BeamProblem NinetyLoads(const std::function<std::string(int segment, int k)>& place) {
  BeamProblem p = ExampleBeam();
  SetType(p, kBothOverhangs);
  const char* lengths[] = {"2", "6", "2"};
  p.segments[0].points.clear();
  p.segments[0].distributed.clear();
  for (int s = 0; s < 3; ++s) {
    Enter(p, {Field::kLength, s}, lengths[s]);
    for (int k = 0; k < kMaxLoadsPerKind; ++k) {
      const std::string at = place(s, k);
      EnterLoad(p, s, LoadKind::kPoint, k, {at, std::to_string(5 + k)});
      EnterLoad(p, s, LoadKind::kDistributed, k, {at, "0.1", std::to_string(2 + k)});
      EnterLoad(p, s, LoadKind::kCouple, k, {at, k % 2 ? "3" : "-3"});
    }
  }
  return p;
}
// The loads of NinetyLoads on a 0.05 m grid: every 0.5 m on the span from
// 0.25 m, every 0.15 m on an overhang from 0.05 m.
inline std::string OnTheGrid(int segment, int k) {
  const int hundredths = segment == 1 ? 50 * k + 25 : 15 * k + 5;
  return std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10) +
         std::to_string(hundredths % 10);
}

class BeamFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::EnsureApp();
    platform::add_library_folder(SOLVER_DIR);
    old_ = std::filesystem::current_path();
    std::string tmpl = (std::filesystem::temp_directory_path() / "dvq2XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    platform::testing::UnloadAll();
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The work form, loaded with the example beam and shown.
  static BeamWorkForm& WorkForm() {
    BeamWorkForm& f = forms::work_form.Get();
    f.Show();
    return f;
  }
  // The box's text replaced and a key pressed in it.
  static void Type(platform::Form& f, platform::TextBox& box, const std::string& text, Qt::Key key = Qt::Key_Return) {
    if (!box.HasFocus()) box.SetFocus();
    box.SetText(text);
    QTest::keyClick(f.windowHandle(), key);
  }
  // A key pressed where the focus is.
  static void Key(platform::Form& f, Qt::Key key) { QTest::keyClick(f.windowHandle(), key); }
  // The texts pic2 shows: printed since its last clearing.
  static std::vector<std::string> Painted(const platform::PictureBox& pic) {
    std::vector<std::string> texts;
    for (const platform::DrawCall& c : platform::testing::SinceCls(pic.draw_log))
      if (c.kind == platform::DrawKind::Print) texts.push_back(c.text.toStdString());
    return texts;
  }
  static bool Shows(const platform::PictureBox& pic, const std::string& text) {
    for (const std::string& t : Painted(pic))
      if (t == text) return true;
    return false;
  }
  // Whether every line is painted on pic2.
  static ::testing::AssertionResult ShowsAll(const platform::PictureBox& pic, const std::vector<std::string>& lines) {
    for (const std::string& l : lines)
      if (!Shows(pic, l)) return ::testing::AssertionFailure() << "not painted: " << l;
    return ::testing::AssertionSuccess();
  }
  // The calculation's answer painted: results held and the report's button shown.
  static bool Answered(const BeamWorkForm& f) { return f.results.has_value() && f.rep_com->Visible(); }
  // Types a whole problem into the form through its panels and lists, as a
  // student would, from whatever it holds: its loads deleted first (each
  // deletion asked and answered OK), then the type, the lengths, each load
  // added, the task, the section and the allowed stresses.
  void TypeIn(BeamWorkForm& f, const BeamProblem& p) {
    f.load_com->Press();
    for (size_t n = LoadsInOrder(f.problem).size(); n > 0; --n) {
      services.answers.push_back(platform::vbOK);
      f.Loads->del_com->Press();
    }
    f.load_com->Press();
    f.typ_com->Press();
    f.typ_list->SetListIndex(p.type - 1);
    if (f.typ_list->Visible()) f.typ_com->Press();
    f.len_com->Press();
    for (size_t i = 0; i < p.segments.size(); ++i) Type(f, *f.len_text[i], p.segments[i].length.text);
    f.load_com->Press();
    for (const LoadRef& r : LoadsInOrder(p)) {
      f.Loads->new_com->Press();
      f.Loads->seg_combo->SetListIndex(r.segment);
      f.Loads->kind_combo->SetListIndex(static_cast<int>(r.kind));
      std::vector<platform::TextBox*> boxes = {f.Loads->pos_text, f.Loads->val_text};
      if (r.kind == LoadKind::kDistributed) boxes.insert(boxes.begin() + 1, f.Loads->len_text);
      const std::vector<const Typed*> values = LoadValues(p, r);
      for (size_t k = 0; k < boxes.size(); ++k) Type(f, *boxes[k], values[k]->text);
    }
    f.load_com->Press();
    f.task_com->Press();
    f.task_list->SetListIndex(p.task - 1);
    if (f.task_list->Visible()) f.task_com->Press();
    f.sec_com->Press();
    f.kind_combo->SetListIndex(p.kind - 1);
    if (f.ibeam_combo->Visible()) f.ibeam_combo->SetListIndex(p.ibeam_row - 1);
    const bool design = p.task == kDesign;
    const size_t boxes = (design ? RatioNames(p.kind) : SizeNames(p.kind)).size();
    for (size_t i = 0; i < boxes; ++i) Type(f, *f.size_text[i], (design ? p.ratios[i] : p.sizes[i]).text);
    if (f.sec_frame->Visible()) f.sec_ok->Press();
    f.sig_com->Press();
    Type(f, *f.ten_text, p.allowed_tension.text);
    Type(f, *f.com_text, p.allowed_compression.text);
  }
  static void SavePicture(QWidget& widget, const std::string& name) {
    const std::filesystem::path folder = platform::testing::PictureFolder();
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(platform::testing::SavePng(widget, QString::fromStdString((folder / name).string())));
  }

  platform::testing::Services services;
  std::filesystem::path old_, dir_;
};

}  // namespace beam::testing
