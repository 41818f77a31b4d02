// Helpers of the check and design form tests: the real KR81 and the I-beam
// table beside the program, and the entries made as the user makes them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QTest>

#include "platform/loader.h"
#include "platform/numtext.h"
#include "topics/column/forms.h"
#include "topics/column/load_form.h"
#include "topics/column/mat_form.h"
#include "topics/column/sj_form.h"
#include "topics/column/test_support.h"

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

  // A file in this test's own folder.
  std::string Scratch(const std::string& name) const { return (scratch_ / name).string(); }
  static void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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

  // A click on a row of a list, as the pointer makes it.
  static void ClickRow(platform::Form& f, platform::ListBox& list, int row) {
    const QRect r = list.visualItemRect(list.item(row));
    ASSERT_TRUE(list.viewport()->rect().contains(r)) << "row " << row << " is shown whole";
    QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, list.viewport()->mapTo(&f, r.center()));
  }
  // The box's text replaced and Enter pressed in it.
  static void Enter(platform::Form& f, platform::TextBox& box, const std::string& text) {
    if (!box.HasFocus()) box.SetFocus();
    box.SetText(text);
    QTest::keyClick(f.windowHandle(), Qt::Key_Return);
  }
  static void Esc(platform::Form& f, platform::TextBox& box) {
    if (!box.HasFocus()) box.SetFocus();
    QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
  }

  static void Support(LoadWorkForm& f, int row, const std::string& length) {
    f.typ_com->Press();
    ClickRow(f, *f.List1, row);
    Enter(f, *f.l_text, length);
  }
  static void Load(LoadWorkForm& f, const std::string& kn) {
    f.load_com->Press();
    Enter(f, *f.load_text, kn);
  }
  // The material typed into the dialog and confirmed: E [GPa], a, b, [σ],
  // σs [MPa], Nst.
  static void Material(LoadWorkForm& f, const std::vector<std::string>& values) {
    f.mat_com->Press();
    mat_form& m = forms::mat_form.Get();
    for (int i = 0; i < 6; ++i) m.val_text(i)->SetText(values[i]);
    m.verify_com->Press();
  }
  static std::vector<std::string> Q235(const std::string& nst) { return {"210", "304", "1.12", "160", "235", nst}; }

  // The texts printed since the last Cls, in order.
  static std::vector<std::string> Texts(const platform::PictureBox& pic) {
    std::vector<std::string> out;
    for (const auto& c : SinceCls(pic.draw_log))
      if (c.kind == platform::DrawKind::Print) out.push_back(c.text.toStdString());
    return out;
  }
  static bool Shows(const platform::PictureBox& pic, const std::string& text) {
    for (const auto& t : Texts(pic))
      if (t == text) return true;
    return false;
  }

  std::filesystem::path scratch_;
};

}  // namespace column::testing
