// Helpers of the frame program's tests: a fixture with the services replaced
// and a scratch current folder, and the entries made as the user makes them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QTest>
#include <QWidget>

#include "platform/loader.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/picture.h"
#include "platform/qt/testing.h"
#include "topics/frame/forms.h"
#include "topics/frame/frame_model.h"
#include "topics/frame/stiff_frame.h"

namespace frame::testing {

class FrameFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::EnsureApp();
    platform::add_library_folder(SOLVER_DIR);
    old_ = std::filesystem::current_path();
    std::string tmpl = (std::filesystem::temp_directory_path() / "dvq10XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    std::filesystem::current_path(dir_);
    Con_SubPro::ClearModel();
    // A clock near zero, so that its thousandth-second steps show in single precision.
    services.clock = 0;
  }
  void TearDown() override {
    platform::testing::UnloadAll();
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  static Stiff_Frame& Editor() {
    Stiff_Frame& f = forms::Stiff_Frame.Get();
    f.Show();
    return f;
  }
  // The box's text replaced and a key pressed in it.
  static void Type(platform::Form& f, platform::TextBox& box, const std::string& text, Qt::Key key) {
    if (!box.HasFocus()) box.SetFocus();
    box.SetText(text);
    QTest::keyClick(f.windowHandle(), key);
  }
  static QPoint CentreIn(const QWidget& window, const QWidget& control) {
    return control.mapTo(&window, control.rect().center());
  }
  static void ClickRow(platform::Form& f, platform::ListBox& list, int row) {
    const QRect r = list.visualItemRect(list.item(row));
    QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, list.viewport()->mapTo(&f, r.center()));
  }
  static std::string PicturePath(const char* name) {
    return platform::testing::PictureFolder() + "/" + name;
  }

  platform::testing::Services services;
  std::filesystem::path old_, dir_;
};

}  // namespace frame::testing
