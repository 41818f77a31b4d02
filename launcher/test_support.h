// The launcher tests' fixture: the services replaced, a scratch folder, and
// pointer moves over the forms.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <QTest>

#include "platform/qt/form.h"
#include "platform/qt/testing.h"

namespace launcher::testing {

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::EnsureApp();
    dir = std::filesystem::temp_directory_path() /
          ("launcher_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    platform::testing::UnloadAll();
    std::filesystem::remove_all(dir);
  }

  // The launcher's folder made `folder`: the suite then stands around it.
  void LauncherIn(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    platform::TestSeams().app_path = [folder] { return folder.string(); };
  }

  // The pointer moved onto a pixel of the form's window.
  static void MoveTo(platform::Form& f, QPoint p) { QTest::mouseMove(f.windowHandle(), p); }
  static QPoint Over(platform::Form& f, const QWidget& control) {
    return control.mapTo(&f, control.rect().center());
  }

  platform::testing::Services services;
  std::filesystem::path dir;
};

}  // namespace launcher::testing
