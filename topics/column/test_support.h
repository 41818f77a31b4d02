// Helpers of the column program's tests: a fixture with the services
// replaced and a fresh problem, the entries made as the user makes them, and
// comparison of recorded drawing calls.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QString>
#include <QTest>
#include <QWidget>

#include "platform/qt/form.h"
#include "platform/qt/picture.h"
#include "platform/qt/testing.h"
#include "topics/column/module3.h"
#include "topics/column/work_form.h"

namespace column::testing {

using platform::testing::SinceCls;

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::EnsureApp();
    Module3 = ColumnProblem{};
  }
  void TearDown() override { platform::testing::UnloadAll(); }

  // The form of `slot`, shown.
  template <class F>
  static F& Shown(platform::FormSlot<F>& slot) {
    F& f = slot.Get();
    f.Show();
    return f;
  }

  // A click on a row of a list, as the pointer makes it.
  static void ClickRow(platform::Form& f, platform::ListBox& list, int row) {
    const QRect r = list.visualItemRect(list.item(row));
    ASSERT_TRUE(list.viewport()->rect().contains(r)) << "row " << row << " is shown whole";
    QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, list.viewport()->mapTo(&f, r.center()));
  }
  // A row of a combo box's list chosen as the pointer chooses it (also the
  // row already shown).
  static void ChooseRow(platform::ComboBox& combo, const std::string& row) {
    for (int i = 0; i < combo.ListCount(); ++i) {
      if (combo.List(i) != row) continue;
      combo.setCurrentIndex(i);
      emit combo.activated(i);
    }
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

  // The support type by its row, and the length.
  static void Support(WorkForm& f, int row, const std::string& length) {
    f.typ_com->Press();
    ClickRow(f, *f.List1, row);
    Enter(f, *f.l_text, length);
  }
  // The section list opened and a row clicked.
  static void Section(WorkForm& f, int row) {
    f.sep_com->Press();
    ClickRow(f, *f.List2, row);
  }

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

  static void WriteFile(const std::string& path, const std::string& text) { platform::testing::WriteFile(path, text); }
  static std::string ReadFile(const std::string& path) { return platform::testing::ReadFile(path); }

  platform::testing::Services services;
};

inline void ExpectSameCalls(const std::vector<platform::DrawCall>& got, const std::vector<platform::DrawCall>& want,
                            const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    const auto& g = got[i];
    const auto& w = want[i];
    SCOPED_TRACE(::testing::Message() << what << ", call " << i);
    EXPECT_EQ(g.kind, w.kind);
    EXPECT_NEAR(g.x1, w.x1, 1e-3);
    EXPECT_NEAR(g.y1, w.y1, 1e-3);
    EXPECT_NEAR(g.x2, w.x2, 1e-3);
    EXPECT_NEAR(g.y2, w.y2, 1e-3);
    EXPECT_NEAR(g.radius, w.radius, 1e-3);
    EXPECT_EQ(g.color, w.color);
    EXPECT_EQ(g.text, w.text);
    EXPECT_TRUE(g.pen == w.pen);
    if (g.kind == platform::DrawKind::Print) {
      EXPECT_EQ(g.font.size, w.font.size);
    }
  }
}

// Where the centre of a control lies in its window, in pixels.
inline QPoint CentreIn(const QWidget& window, const QWidget& control) {
  return control.mapTo(&window, control.rect().center());
}

}  // namespace column::testing
