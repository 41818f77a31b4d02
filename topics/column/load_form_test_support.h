// Helpers of the check and design form tests: the real KR81 and the I-beam
// table beside the program, and the entries made as the user makes them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/loader.h"
#include "platform/numtext.h"
#include "topics/column/forms.h"
#include "topics/column/kr40_form.h"
#include "topics/column/load_form.h"
#include "topics/column/mat_form.h"
#include "topics/column/sj_form.h"
#include "topics/column/test_support.h"
#include "topics/column/wd_form.h"

namespace column::testing {

class LoadFormTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    static const bool solvers = [] {
      platform::add_library_folder(SOLVER_DIR);
      return true;
    }();
    (void)solvers;
    Module3.AppDir = DVQ11_DIR;
    SJ_form::file_dim1.reset();
    SJ_form::file_dim2 = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    scratch_ = std::filesystem::temp_directory_path() /
               ("column_test_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                std::to_string(::getpid()));
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_);
  }
  void TearDown() override {
    FormTest::TearDown();
    std::filesystem::remove_all(scratch_);
  }

  // The program as it starts, within a test: every form unloaded, the
  // problem and a design file's sizes cleared, no message recorded.
  void Fresh() {
    platform::testing::UnloadAll();
    Module3 = ColumnProblem{};
    Module3.AppDir = DVQ11_DIR;
    SJ_form::file_dim1.reset();
    SJ_form::file_dim2 = 0;
    services.boxes.clear();
  }

  // A file in this test's own folder.
  std::string Scratch(const std::string& name) const { return (scratch_ / name).string(); }

  // A file of `text` written in this test's folder and opened with open_com,
  // the messages shown before cleared.
  void OpenWritten(LoadWorkForm& f, const std::string& name, const std::string& text) {
    const std::string path = Scratch(name);
    WriteFile(path, text);
    services.boxes.clear();
    services.dialog_paths.push_back(path);
    f.open_com->Press();
  }

  // A one-line problem file holds these fields (numbers compared by value in
  // single precision, other texts exactly) and ends with CR LF.
  static void ExpectFields(const std::string& path, const std::vector<std::string>& want) {
    std::string text = ReadFile(path);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    text.resize(text.size() - 2);
    std::vector<std::string> got;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
      got.push_back(text.substr(start, comma - start));
    got.push_back(text.substr(start));
    ASSERT_EQ(got.size(), want.size()) << text;
    for (size_t i = 0; i < want.size(); ++i) {
      if (platform::IsNumber(want[i]) && platform::IsNumber(got[i]))
        EXPECT_EQ(platform::CSng(platform::Val(got[i])), platform::CSng(platform::Val(want[i]))) << "field " << i + 1;
      else
        EXPECT_EQ(got[i], want[i]) << "field " << i + 1;
    }
  }

  // The work form of `slot` as the title form's caption opens it: in `mode`.
  template <class F>
  static F& OpenIn(platform::FormSlot<F>& slot, float mode) {
    F& f = Shown(slot);
    Module3.CalcMode = mode;
    return f;
  }
  // The title form's caption `click`, pressed with every entry made, opens
  // the work form of `slot` in `mode` with none made, and the title form
  // goes.
  template <class F>
  static void OpenFromTitle(platform::FormSlot<F>& slot, void (kr40_form::*click)(), float mode) {
    Module3.LengthEntered = Module3.SectionEntered = Module3.MaterialEntered = true;
    Module3.LoadEntered = -1;
    kr40_form& title = Shown(forms::kr40_form);
    (title.*click)();
    EXPECT_EQ(Module3.CalcMode, mode);
    EXPECT_FALSE(forms::kr40_form.Loaded());
    ASSERT_TRUE(slot.Loaded());
    EXPECT_FALSE(Module3.LengthEntered || Module3.SectionEntered || Module3.MaterialEntered);
    EXPECT_EQ(Module3.LoadEntered, 0);
  }

  static void Load(LoadWorkForm& f, const std::string& kn) {
    f.load_com->Press();
    Enter(f, *f.load_text, kn);
  }
  // The material typed into the dialog and confirmed: E [GPa], a, b, [σ]
  // (σp in the critical-force form), σs [MPa], Nst (hidden there).
  static void Material(WorkForm& f, const std::vector<std::string>& values) {
    f.mat_com->Press();
    mat_form& m = forms::mat_form.Get();
    for (int i = 0; i < 6; ++i) m.val_text(i)->SetText(values[i]);
    m.verify_com->Press();
  }
  static std::vector<std::string> Q235(const std::string& nst) { return {"210", "304", "1.12", "160", "235", nst}; }

  // Type B, 1000 mm; a rectangle 40 x 60 mm (check, `task` 1) or of ratio 2
  // (design, 2); Q235 with `nst`; the load.
  static LoadWorkForm& RectangleProblem(int task, const std::string& nst, const std::string& load_kn) {
    LoadWorkForm& f = task == 1 ? static_cast<LoadWorkForm&>(OpenIn(forms::wd_form, 1))
                                : static_cast<LoadWorkForm&>(OpenIn(forms::SJ_form, 2));
    Support(f, 1, "1000");
    Section(f, 0);
    if (task == 1) Enter(f, *f.b_text, "40");
    Enter(f, *f.w_text, task == 1 ? "60" : "2");
    Material(f, Q235(nst));
    Load(f, load_kn);
    return f;
  }

  std::filesystem::path scratch_;
};

}  // namespace column::testing
