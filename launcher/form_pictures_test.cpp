// The launcher's forms at 1024 x 768, saved as pictures; no caption may be
// shown in part.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "launcher/fexit1.h"
#include "launcher/forms.h"
#include "launcher/start.h"
#include "launcher/test_support.h"
#include "platform/qt/testing.h"

namespace launcher {
namespace {

using FormPicturesTest = testing::LauncherTest;

// Each entry pairs a picture name with a getter from the form slots. The loop shows the form and
// saves it as a PNG under that name. The test fails with the list of any captions that CutCaptions
// reports as clipped.
TEST_F(FormPicturesTest, EachFormShowsEveryCaptionWhole) {
  struct Shown {
    const char* name;
    std::function<platform::Form&()> show;
  };
  const Shown shown[] = {
      {"dvq0_start", []() -> platform::Form& { return forms::start.Get(); }},
      {"dvq0_Fexit1", []() -> platform::Form& { return forms::Fexit1.Get(); }},
  };
  // Both forms are shown with the launcher placed in the dvq0 folder below the fixture's dir.
  LauncherIn(dir / "dvq0");
  const std::filesystem::path folder = platform::testing::PictureFolder();
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.name);
    platform::Form& f = s.show();
    f.Show();
    const std::string png = (folder / (std::string(s.name) + ".png")).string();
    EXPECT_TRUE(platform::testing::SavePng(f, QString::fromStdString(png)));
    std::string cut;
    for (const std::string& line : platform::testing::CutCaptions(f)) cut += line + "\n";
    EXPECT_TRUE(cut.empty()) << s.name << " cuts:\n" << cut;
    // Unloading each form before the next keeps only one form loaded at a time.
    platform::Unload(f);
  }
}

}  // namespace
}  // namespace launcher
