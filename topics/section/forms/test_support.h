// Helpers of dvq1's form tests: the model emptied and the services replaced,
// the work form shown with a figure size, keys typed as the user types them,
// and the drawing calls of a picture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QString>
#include <QTest>

#include "platform/qt/form.h"
#include "platform/qt/picture.h"
#include "platform/qt/testing.h"
#include "platform/qt/units.h"
#include "topics/section/forms/forms.h"
#include "topics/section/forms/ini_form.h"
#include "topics/section/forms/jmxz_form.h"
#include "topics/section/section_core.h"

namespace section::testing {

using platform::testing::SinceCls;

// The texts printed in `log`, in order.
inline std::vector<std::string> Texts(const std::vector<platform::DrawCall>& log) {
  std::vector<std::string> out;
  for (const auto& c : log)
    if (c.kind == platform::DrawKind::Print) out.push_back(c.text.toStdString());
  return out;
}

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::EnsureApp();
    ElementLists = Lists{};
    FigureSize = Figure{};
    SectionResults = Results{};
    DrawRegion = Region{};
    DataPresent = 0;
  }
  void TearDown() override {
    platform::testing::UnloadAll();
    platform::SetFixedScreenSize(1024, 768);
  }

  static jmxz_form& Work() {
    jmxz_form& f = forms::jmxz_form.Get();
    f.Show();
    return f;
  }
  // The size button, the two sizes typed into the dialog and OK pressed.
  void Size(jmxz_form& f, const std::string& width, const std::string& height) {
    services.on_modal = [&](platform::Form& dialog) {
      auto& d = dynamic_cast<ini_form&>(dialog);
      d.width_text->SetText(width);
      d.height_text->SetText(height);
      d.ver_com->Press();
    };
    f.lw_com->Press();
    services.on_modal = nullptr;
  }
  static void Type(platform::Form& f, const std::string& keys) {
    for (const QChar k : QString::fromStdString(keys)) QTest::keyClick(f.windowHandle(), k.toLatin1());
  }
  static void Key(platform::Form& f, Qt::Key key) { QTest::keyClick(f.windowHandle(), key); }
  // The focused box's text replaced by typing, then Enter.
  static void EnterText(platform::Form& f, const std::string& text) {
    QTest::keyClick(f.windowHandle(), Qt::Key_A, Qt::ControlModifier);
    Type(f, text);
    Key(f, Qt::Key_Return);
  }

  platform::testing::Services services;
};

}  // namespace section::testing
