// Helpers of the shaft fatigue program's tests: a drawing area like a work
// form's, recorded drawing calls compared field by field, pictures for people
// to look at; a fixture in a scratch folder with the services replaced and the
// solvers found, the worked problems entered into a form.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/loader.h"
#include "platform/qt/form.h"
#include "platform/qt/picture.h"
#include "platform/qt/testing.h"
#include "topics/fatigue/dimension.h"
#include "topics/fatigue/forms.h"
#include "topics/fatigue/kr40_form.h"
#include "topics/fatigue/work_form.h"
#include "topics/fatigue/work_forms.h"

namespace fatigue::testing {

// A picture box of w x h twips, kept image on, white, with the drawing
// area's font ("Times New Roman" bold 14.25 pt).
inline std::unique_ptr<platform::PictureBox> NewDrawingArea(double w = 8400, double h = 7650) {
  platform::testing::EnsureApp();
  auto pic = std::make_unique<platform::PictureBox>();
  pic->SetBorderStyle(0);
  pic->Move(0, 0, w, h);
  pic->SetAutoRedraw(true);
  pic->SetBackColor(platform::RGB(255, 255, 255));
  pic->SetFontName("Times New Roman");
  pic->SetFontSize(14.25);
  pic->SetFontBold(true);
  return pic;
}

// Whether two recorded calls drew the same thing with the same pen.
inline bool SameCall(const platform::DrawCall& a, const platform::DrawCall& b) {
  return a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
         a.color == b.color && a.radius == b.radius && a.start == b.start && a.end == b.end &&
         a.aspect == b.aspect && a.text == b.text && a.font == b.font && a.pen == b.pen;
}

// The texts printed by the calls, in order.
inline std::vector<std::string> PrintedTexts(const std::vector<platform::DrawCall>& log) {
  std::vector<std::string> texts;
  for (const auto& c : log)
    if (c.kind == platform::DrawKind::Print) texts.push_back(c.text.toStdString());
  return texts;
}

// Saves the picture in the tests' picture folder.
inline void SavePicture(QWidget& widget, const std::string& name) {
  const std::filesystem::path folder = platform::testing::PictureFolder();
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(platform::testing::SavePng(widget, QString::fromStdString((folder / name).string())));
}



// A problem in the units the entry stores: mm, kN·m, MPa and their SI copies.
struct Worked {
  float D, d, r, n;
  float mmin, mmax, tmin, tmax;  // kN·m
  float sigma_1, sigma_s, sigma_b, tau_1;  // MPa
  std::int16_t bending_class, torsion_class, surface;
};

// The worked cases of the three libraries.
inline constexpr Worked kBendingReversed{60, 50, 2.5, 1.5, -1, 1, 0, 0, 270, 355, 600, 0, 2, 0, 2};
inline constexpr Worked kBendingPulsating{60, 50, 3, 1.5, 0.5, 1.5, 0, 0, 270, 355, 650, 0, 8, 0, 3};
inline constexpr Worked kTorsionReversed{60, 50, 2.5, 1.5, 0, 0, -1, 1, 0, 355, 600, 155, 0, 1, 1};
inline constexpr Worked kBothReversed{60, 50, 2.5, 1.5, -1, 1, -1, 1, 270, 355, 600, 155, 2, 1, 2};

// The task's worked problem under reversed loads.
inline const Worked& Reversed(Task task) {
  return task == Task::Torsion ? kTorsionReversed : task == Task::Both ? kBothReversed : kBendingReversed;
}

// Another problem of the task's worked shaft: its loads doubled.
inline Worked Doubled(Task task) {
  Worked doubled = Reversed(task);
  doubled.mmin *= 2, doubled.mmax *= 2, doubled.tmin *= 2, doubled.tmax *= 2;
  return doubled;
}

// Puts the problem into the form as accepted entries would, every group in.
inline void Enter(FatigueWorkForm& f, const Worked& w) {
  ShaftProblem& p = f.problem;
  p.bigrad = w.D;
  p.smallrad = w.d;
  p.circleradius = w.r;
  p.bigrad1 = static_cast<float>(w.D / 1000.0);
  p.smallrad1 = static_cast<float>(w.d / 1000.0);
  p.circleradius1 = static_cast<float>(w.r / 1000.0);
  p.safenumb = w.n;
  p.MMIN = w.mmin;
  p.MMAX = w.mmax;
  p.TMIN = w.tmin;
  p.TMAX = w.tmax;
  dimension.MMIN1 = w.mmin * 1000.0;
  dimension.MMAX1 = w.mmax * 1000.0;
  dimension.TMIN1 = static_cast<float>(w.tmin * 1000.0);
  dimension.TMAX1 = w.tmax * 1000.0;
  const bool torsion = f.task() == Task::Torsion;
  p.longlim = torsion ? w.tau_1 : w.sigma_1;
  p.Tlonglim = w.tau_1;
  p.qufulim = w.sigma_s;
  p.stresslim = w.sigma_b;
  p.longlim1 = static_cast<float>(p.longlim * 1e6);
  p.Tlonglim1 = static_cast<float>(w.tau_1 * 1e6);
  p.qufulim1 = static_cast<float>(w.sigma_s * 1e6);
  p.stresslim1 = static_cast<float>(w.sigma_b * 1e6);
  p.stressnumb = w.bending_class;
  p.Tstressnumb = w.torsion_class;
  p.surfacenum = w.surface;
  p.surface_name = SurfaceName(w.surface);
  f.entered.SetAllFor(f.task(), true);
}

// The task's work form, shown.
inline FatigueWorkForm& ShownForm(Task task) {
  FatigueWorkForm* f = nullptr;
  switch (task) {
    case Task::Bending: f = &forms::ljl_form.Get(); break;
    case Task::Torsion: f = &forms::tu_form.Get(); break;
    case Task::Both: f = &forms::wd_form.Get(); break;
  }
  f->Show();
  return *f;
}

class FatigueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::EnsureApp();
    platform::add_library_folder(SOLVER_DIR);
    old_ = std::filesystem::current_path();
    std::string tmpl = (std::filesystem::temp_directory_path() / "fatigueXXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    std::filesystem::current_path(dir_);
    dimension = Dimension{};
  }
  void TearDown() override {
    platform::testing::UnloadAll();
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The form of `slot`, shown.
  template <class F>
  static F& Shown(platform::FormSlot<F>& slot) {
    F& f = slot.Get();
    f.Show();
    return f;
  }

  // Every text printed on the picture, in order.
  static std::vector<std::string> Texts(const platform::PictureBox& pic) {
    std::vector<std::string> out;
    for (const auto& c : pic.draw_log)
      if (c.kind == platform::DrawKind::Print) out.push_back(c.text.toStdString());
    return out;
  }
  // The results painted, from the first stress line on (after the heading
  // and subscripts) to the verdict.
  static std::vector<std::string> ResultTexts(const platform::PictureBox& pic) {
    std::vector<std::string> out;
    bool on = false;
    for (const auto& t : Texts(pic)) {
      if (t.rfind("= ", 0) == 0) on = true;
      if (t == "应力图：") break;
      if (on) out.push_back(t);
    }
    return out;
  }
  static bool Shows(const platform::PictureBox& pic, const std::string& text) {
    for (const auto& t : Texts(pic))
      if (t == text) return true;
    return false;
  }

  static void WriteFile(const std::string& path, const std::string& text) { platform::testing::WriteFile(path, text); }
  static std::string ReadFile(const std::string& path) { return platform::testing::ReadFile(path); }

  platform::testing::Services services;

 private:
  std::filesystem::path old_, dir_;
};

// The fixture with a folder beside the scratch one, where a planted link
// may lead: nothing may be made or written there. The calculation's pauses
// go on without waiting.
class FatigueOutsideTest : public FatigueTest {
 protected:
  void SetUp() override {
    FatigueTest::SetUp();
    services.on_do_events = [] {};
    outside_ = std::filesystem::current_path().string() + "_outside";
    std::filesystem::create_directories(outside_);
  }
  void TearDown() override {
    FatigueTest::TearDown();
    std::filesystem::remove_all(outside_);
  }
  std::filesystem::path outside_;
};

}  // namespace fatigue::testing
