// Helpers of the frame program's tests: a fixture with the services replaced
// and a scratch current folder, and the entries made as the user makes them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

// ExampleFrame's problem file.
inline constexpr const char* kExampleFile =
    "1\r\n"
    "2,3,1,2,1\r\n"
    "1,2\r\n2,3\r\n"
    "0,0\r\n0,3000\r\n3000,3000\r\n"
    "2,0,50,0\r\n"
    "1,3,90\r\n2,0,0\r\n3,3,0\r\n"
    "1,2,10,1500,0\r\n"
    "211\r\n"
    "20,40\r\n20,40\r\n";

// A file's bytes as they stand.
inline std::string ReadAll(const std::string& path) { return platform::testing::ReadFile(path); }

// ExampleFrame's file with its first `from` put as `to`.
inline std::string ExampleWith(const std::string& from, const std::string& to) {
  std::string s = kExampleFile;
  s.replace(s.find(from), from.size(), to);
  return s;
}

// Files an open refuses: the file, and what is wrong with it.
struct RefusedFile {
  const char* what;
  std::string text;
};
inline std::vector<RefusedFile> RefusedFiles() {
  // No section chosen, so no size lines either.
  std::string no_section = ExampleWith("211\r\n20,40\r\n20,40\r\n", "211\r\n");
  no_section[0] = '0';
  return {
      {"one short line", ExampleWith("1,2\r\n2,3\r\n", "1,2\r\n2\r\n")},
      {"the column program's file", "2,1,0,2,160000,1,2,200000,304000,1120,210000000,235000,2\r\n"},
      {"a support line out of order", ExampleWith("1,3,90\r\n2,0,0\r\n", "2,0,0\r\n1,3,90\r\n")},
      {"a member naming node 9 of 3", ExampleWith("2,3\r\n0,0", "2,9\r\n0,0")},
      // Values beyond single range, or so small that the drawing scale is.
      {"a coordinate of 1E+39", ExampleWith("0,3000", "0,1E+39")},
      {"a coordinate of -3.5E+38", ExampleWith("3000,3000\r\n", "-3.5E+38,3000\r\n")},
      {"coordinates 1E-40 apart", ExampleWith("0,3000\r\n3000,3000", "0,1E-40\r\n1E-40,1E-40")},
      {"a nodal force of 4E+38", ExampleWith("2,0,50,0", "2,0,4E+38,0")},
      {"a nodal force just past the largest single", ExampleWith("2,0,50,0", "2,0,-3.4028236E+38,0")},
      {"a nodal moment of -1E+300", ExampleWith("2,0,50,0", "2,0,50,-1E+300")},
      {"a load of 1E+39", ExampleWith("1,2,10,1500", "1,2,1E+39,1500")},
      {"a load position of 3.5E+38", ExampleWith("1,2,10,1500", "1,2,10,3.5E+38")},
      {"a modulus of 1E+33 (1E+39 kN/m2)", ExampleWith("211", "1E+33")},
      // Past single range once kept with the 15 digits a save writes.
      {"a nodal force of 3.4028235677973362E+38", ExampleWith("2,0,50,0", "2,3.4028235677973362E+38,50,0")},
      {"a modulus of 3.4028235677973362E+32", ExampleWith("211", "3.4028235677973362E+32")},
      {"a width of 1E+39", ExampleWith("211\r\n20,40", "211\r\n1E+39,40")},
      {"an infinite coordinate", ExampleWith("0,3000", "0,Infinity")},
      {"a coordinate 1.#INF", ExampleWith("0,3000", "0,1.#INF")},
      {"a NaN force", ExampleWith("2,0,50,0", "2,0,NaN,0")},
      // Values an entry refuses.
      {"a load of 0", ExampleWith("1,2,10,1500", "1,2,0,1500")},
      {"a load of -1E-46, 0 as a single", ExampleWith("1,2,10,1500", "1,2,-1E-46,1500")},
      {"load kind 0", ExampleWith("1,2,10", "1,0,10")},
      {"a modulus of 0", ExampleWith("211", "0")},
      {"a modulus of -211", ExampleWith("211", "-211")},
      {"a modulus of 1E-52, 0 in kN/m2 as a single", ExampleWith("211", "1E-52")},
      {"no section chosen", no_section},
  };
}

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
  // The same for the text of an editable list.
  static void TypeIn(platform::Form& f, platform::ComboBox& list, const std::string& text, Qt::Key key) {
    if (!list.HasFocus()) list.SetFocus();
    list.SetText(text);
    QTest::keyClick(f.windowHandle(), key);
  }
  // ExampleFrame taken apart as the user does it: both members deleted (the
  // load goes with its member) and the member panel closed, then the three
  // nodes deleted in the node panel, which stays open.
  static void TakeExampleApart(Stiff_Frame& f) {
    f.Pole_Com->Press();
    f.DelPole_Com->Press();
    f.DelPole_Com->Press();
    f.Pole_Com->Press();
    f.Node_Com->Press();
    for (int k = 0; k < 3; ++k) f.DelNode_Com->Press();
  }
  // Two bays, four storeys: 15 nodes, 12 columns and 8 beams, fixed at the
  // ground, sway forces at the left and a load on every beam.
  static void TwentyMembers() {
    Model.NodeCount = 15;
    for (int level = 0; level <= 4; ++level)
      for (int c = 0; c < 3; ++c) {
        FrameNode& n = Model.nodes[level * 3 + c + 1];
        n = FrameNode{};
        n.X = 4000.0 * c, n.Y = 3000.0 * level;
        if (level == 0) n.SupportKind = kFixedEnd;
        if (level > 0 && c == 0) n.Fx = 20;
      }
    int m = 0;
    const auto member = [&](int n1, int n2) {
      FrameMember& p = Model.members[++m];
      p = FrameMember{};
      p.node1 = static_cast<std::int16_t>(n1), p.node2 = static_cast<std::int16_t>(n2);
      p.H = 400, p.W = 200;
    };
    for (int level = 0; level < 4; ++level)
      for (int c = 0; c < 3; ++c) member(level * 3 + c + 1, (level + 1) * 3 + c + 1);
    int loads = 0;
    for (int level = 1; level <= 4; ++level)
      for (int c = 0; c < 2; ++c) {
        member(level * 3 + c + 1, level * 3 + c + 2);
        Model.loads[++loads] = MemberLoad{static_cast<std::int16_t>(m), kDistributed, 10, 0, 4000, -1};
      }
    Model.MemberCount = static_cast<std::int16_t>(m);
    Model.LoadCount = static_cast<std::int16_t>(loads);
  }
  // Whether the frame picture was redrawn since its log was cleared.
  static bool Redrawn(const Stiff_Frame& f) {
    for (const auto& c : f.Main_Pic->draw_log)
      if (c.kind == platform::DrawKind::Cls) return true;
    return false;
  }
  // The names of the enabled buttons, each after a blank.
  static std::string EnabledOf(std::initializer_list<std::pair<const char*, const platform::CommandButton*>> buttons) {
    std::string s;
    for (auto [name, b] : buttons)
      if (b->Enabled()) s += std::string(" ") + name;
    return s;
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

// The fixture with a folder beside the scratch one, where a planted link
// may lead: nothing may be made or written there.
class FrameOutsideTest : public FrameFormTest {
 protected:
  void SetUp() override {
    FrameFormTest::SetUp();
    outside_ = dir_.string() + "_outside";
    std::filesystem::create_directories(outside_);
  }
  void TearDown() override {
    FrameFormTest::TearDown();
    std::filesystem::remove_all(outside_);
  }
  std::filesystem::path outside_;
};

}  // namespace frame::testing
