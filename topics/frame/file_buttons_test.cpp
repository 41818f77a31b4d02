// The editor's file buttons: ExampleFrame saved byte for byte through the
// dialog, a save–open round trip, opens that fail and leave the frame as it
// was (FIFOs, devices and folders among them), an open that takes a value
// when its entry does, values typed with 17 digits that reopen as they were
// solved, an open that closes every panel and drops the results, "关闭(&C)",
// cancelled dialogs and a save that fails and keeps the earlier file.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <tuple>

#include <QTest>

#include "platform/qt/services.h"
#include "platform/records.h"
#include "platform/size_limit_testing.h"
#include "topics/frame/frame_problem.h"
#include "topics/frame/load_panel.h"
#include "topics/frame/record_tables.h"
#include "topics/frame/test_support.h"

namespace frame {
namespace {

namespace fs = std::filesystem;

using testing::kExampleFile;
using testing::ReadAll;

class FileButtonsTest : public testing::FrameFormTest {
 protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }
  void Save(Stiff_Frame& f, const std::string& path) {
    services.dialog_paths.push_back(path);
    f.sav_com->Press();
  }
  void OpenFile(Stiff_Frame& f, const std::optional<std::string>& path) {
    services.dialog_paths.push_back(path);
    f.open_com->Press();
  }
};

TEST_F(FileButtonsTest, ExampleFrameSavesByteForByte) {
  Stiff_Frame& f = Editor();
  Save(f, Path("example.sd3"));
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(ReadAll(Path("example.sd3")), kExampleFile);
  ASSERT_EQ(services.dialogs.size(), 1u);
  const platform::FileDialogRequest& d = services.dialogs[0];
  EXPECT_TRUE(d.save);
  EXPECT_EQ(d.filter, "桁架结构输入文件|*.sd3");
  EXPECT_EQ(d.default_ext, "sd3");
  EXPECT_EQ(d.init_dir, platform::AppPath());
  EXPECT_TRUE(d.flags & platform::cdlOFNOverwritePrompt);
  // Saving leaves the open button as it was.
  EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
}

// A problem kept behind a link (a course folder): the save writes the
// linked file whole and keeps the link.
TEST_F(FileButtonsTest, SavingOverALinkWritesTheLinkedFile) {
  Stiff_Frame& f = Editor();
  const fs::path kept = platform::testing::LinkToCourseFile(Path("linked.sd3"));
  Save(f, Path("linked.sd3"));
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_TRUE(fs::is_symlink(Path("linked.sd3")));
  EXPECT_EQ(ReadAll(kept.string()), kExampleFile);
}

// A save writes the name as typed, its case too: a file under another case
// of it, about which the dialog asked nothing, stays as it was; a name in the
// case it stands in is replaced, as the dialog asked. An open still takes a
// name in any case.
TEST_F(FileButtonsTest, ASaveWritesTheNameAsTypedAndLeavesAnotherCaseOfItAlone) {
  Stiff_Frame& f = Editor();
  const std::string other = testing::ExampleWith("0,3000", "0,2500");
  Write("p.sd3", other);
  Save(f, Path("P.sd3"));
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_TRUE(services.dialogs[0].flags & platform::cdlOFNOverwritePrompt);
  EXPECT_EQ(ReadAll(Path("p.sd3")), other);
  EXPECT_EQ(ReadAll(Path("P.sd3")), kExampleFile);

  Model.nodes[2].Fx = 3;
  const std::string changed = testing::ExampleWith("2,0,50,0", "2,3,50,0");
  Save(f, Path("p.sd3"));
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  ASSERT_EQ(services.dialogs.size(), 2u);
  EXPECT_TRUE(services.dialogs[1].flags & platform::cdlOFNOverwritePrompt) << "asked before replacing it";
  EXPECT_EQ(ReadAll(Path("p.sd3")), changed);
  EXPECT_EQ(ReadAll(Path("P.sd3")), kExampleFile);

  fs::remove(Path("P.sd3"));
  Con_SubPro::ClearModel();
  LoadExample();
  OpenFile(f, Path("P.sd3"));
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(f.open_com->Caption(), "关闭(&C)");
  EXPECT_EQ(Model.nodes[2].Fx, 3);
}

// 打开 of a name typed in another case, or without its extension, opens the
// file that stands; 保存 then offers that file under its own name, asks
// before replacing it, and the edit goes there: no second file is made. A
// link opened under its own name is offered as that name, and the save
// writes the file it leads to.
TEST_F(FileButtonsTest, ASaveAfterAnOpenOffersTheFileOpened) {
  Stiff_Frame& f = Editor();
  const std::string changed = testing::ExampleWith("2,0,50,0", "2,3,50,0");
  const struct {
    const char* typed;
    const char* offered;
    const char* written;
  } rows[] = {{"Q", "q.sd3", "q.sd3"}, {"Q.SD3", "q.sd3", "q.sd3"}, {"q.Sd3", "q.sd3", "q.sd3"},
              {"Link.sd3", "Link.sd3", "real.sd3"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    std::vector<fs::path> old;
    for (const auto& e : fs::directory_iterator(dir_)) old.push_back(e.path());
    for (const fs::path& p : old) fs::remove(p);
    Write(r.written, kExampleFile);
    if (std::string(r.offered) != r.written) fs::create_symlink(r.written, dir_ / r.offered);
    OpenFile(f, Path(r.typed));
    ASSERT_EQ(f.open_com->Caption(), "关闭(&C)");
    Model.nodes[2].Fx = 3;
    services.dialogs.clear();
    Save(f, platform::testing::kOfferedName);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ASSERT_EQ(services.dialogs.size(), 1u);
    EXPECT_EQ(services.dialogs[0].file_name, Path(r.offered));
    EXPECT_TRUE(services.dialogs[0].flags & platform::cdlOFNOverwritePrompt) << "asked before replacing it";
    EXPECT_EQ(ReadAll(Path(r.written)), changed);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()),
              std::string(r.offered) == r.written ? 1 : 2)
        << "no second file";
    f.open_com->Press();
  }
}

// After the file opened, the dialog's own name goes on: a refused 打开
// leaves the name of the file it refused for the next 保存, which asks before
// replacing it; a cancelled one leaves no name.
TEST_F(FileButtonsTest, ARefusedOrCancelledOpenChangesTheNameASaveOffers) {
  Stiff_Frame& f = Editor();
  Write("q.sd3", kExampleFile);
  Write("bad.sd3", "abc\r\n");
  OpenFile(f, Path("Q"));
  ASSERT_EQ(f.open_com->Caption(), "关闭(&C)");
  f.open_com->Press();
  OpenFile(f, Path("BAD"));
  EXPECT_EQ(services.LastPrompt(), kOpenProblemFailed);
  services.boxes.clear();
  services.dialogs.clear();
  Save(f, platform::testing::kOfferedName);
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(services.dialogs[0].file_name, Path("bad.sd3"));
  EXPECT_TRUE(services.dialogs[0].flags & platform::cdlOFNOverwritePrompt);
  EXPECT_EQ(ReadAll(Path("bad.sd3")), kExampleFile);

  OpenFile(f, std::nullopt);
  services.dialogs.clear();
  Save(f, platform::testing::kOfferedName);
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(services.dialogs[0].file_name, "");
  EXPECT_EQ(ReadAll(Path("q.sd3")), kExampleFile);
}

TEST_F(FileButtonsTest, SaveThenOpenGivesTheSameFrame) {
  Stiff_Frame& f = Editor();
  FrameModel& m = Model;
  // Every field of the file: four nodes, a moment-only node, supports of
  // every kind, three load kinds with signs, a circle section.
  m.FrameSectionType = 2;
  m.FrameModulus = 70.5;
  m.NodeCount = 4;
  m.nodes[4] = {};
  m.nodes[4].X = 6000, m.nodes[4].Y = -1.5, m.nodes[4].SupportKind = kRoller, m.nodes[4].SupportAngle = 270;
  m.nodes[3].M = -7.25, m.nodes[3].SupportKind = kPin;
  m.MemberCount = 3;
  m.members[3] = {};
  m.members[3].node1 = 3, m.members[3].node2 = 4;
  for (int i = 1; i <= 3; ++i) m.members[i].D = 30 + i;
  m.LoadCount = 3;
  m.loads[1].direction = 1;
  m.loads[2] = {2, kDistributed, -4.5, 250, 2750.5, -1};
  m.loads[3] = {3, kAxial, 2.25, 100, 0, 1};
  Save(f, Path("all.sd3"));
  const FrameModel saved = m;

  Con_SubPro::ClearModel();
  LoadExample();
  OpenFile(f, Path("all.sd3"));
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(f.open_com->Caption(), "关闭(&C)");
  EXPECT_EQ(m.FrameSectionType, 2);
  EXPECT_EQ(m.FrameModulus, 70.5);
  ASSERT_EQ((std::array{m.NodeCount, m.MemberCount, m.LoadCount}), (std::array<std::int16_t, 3>{4, 3, 3}));
  for (int j = 1; j <= 4; ++j) {
    SCOPED_TRACE(j);
    const FrameNode &a = m.nodes[j], &b = saved.nodes[j];
    EXPECT_EQ((std::array{a.X, a.Y, a.Fx, a.Fy, a.M}), (std::array{b.X, b.Y, b.Fx, b.Fy, b.M}));
    EXPECT_EQ(a.SupportKind, b.SupportKind);
    EXPECT_EQ(a.SupportAngle, b.SupportAngle);
  }
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.members[i].node1, saved.members[i].node1);
    EXPECT_EQ(m.members[i].node2, saved.members[i].node2);
    EXPECT_EQ(m.members[i].D, saved.members[i].D);
  }
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(m.loads[k], saved.loads[k]) << k;
  // The redraw after the open works out angles and lengths again.
  EXPECT_EQ(m.members[3].angle, std::atan(-3001.5 / 3000) * 180 / kPi);
  // Saving the opened frame writes the same file.
  Save(f, Path("again.sd3"));
  EXPECT_EQ(ReadAll(Path("again.sd3")), ReadAll(Path("all.sd3")));
}

TEST_F(FileButtonsTest, TheFullestProblemReopensToTheSameFile) {
  Stiff_Frame& f = Editor();
  FrameModel& m = Model;
  // Rectangles; six nodes with every support kind, turned supports, nodal
  // forces and a moment alone; members both ways; every load kind with both
  // signs, a partial distributed load, and a load on member 9 of 5.
  m.FrameSectionType = 1;
  m.FrameModulus = 199.75;
  m.NodeCount = 6;
  const double xy[][2] = {{0, 0}, {0, 4200.5}, {6000, 4200.5}, {6000, 0}, {-1.25, 0.001}, {3000, 7000}};
  for (int j = 1; j <= 6; ++j) m.nodes[j] = {}, m.nodes[j].X = xy[j - 1][0], m.nodes[j].Y = xy[j - 1][1];
  m.nodes[1].SupportKind = kFixedEnd, m.nodes[1].SupportAngle = 90;
  m.nodes[4].SupportKind = kRoller, m.nodes[4].SupportAngle = 270;
  m.nodes[5].SupportKind = kPin, m.nodes[5].SupportAngle = -45;
  m.nodes[2].Fx = 12.5, m.nodes[2].Fy = -3;
  m.nodes[3].M = -7.25;
  m.nodes[6].Fx = -1e-3, m.nodes[6].Fy = 2.5e6, m.nodes[6].M = 0.125;
  m.MemberCount = 5;
  const int ends[][2] = {{1, 2}, {2, 3}, {4, 3}, {5, 1}, {6, 2}};
  for (int i = 1; i <= 5; ++i) {
    m.members[i] = {};
    m.members[i].node1 = static_cast<std::int16_t>(ends[i - 1][0]);
    m.members[i].node2 = static_cast<std::int16_t>(ends[i - 1][1]);
    m.members[i].W = 20 + i, m.members[i].H = 40.5 + i, m.members[i].D = 7;
  }
  m.LoadCount = 6;
  m.loads[1] = {2, kDistributed, -4.5, 1000, 5000, -1};
  m.loads[2] = {1, kConcentrated, 10, 2100.25, 0, 1};
  m.loads[3] = {3, kAxial, -2, 300, 77, -1};
  m.loads[4] = {5, kDistributed, 3.5e-5, 0, 3000, 1};
  m.loads[5] = {9, kConcentrated, 6, 10, 0, 1};
  m.loads[6] = {4, kAxial, 123456.789, 0.5, 0, 1};
  Save(f, Path("full.sd3"));
  ASSERT_TRUE(services.boxes.empty());
  EXPECT_NE(ReadAll(Path("full.sd3")).find("\r\n9,2,6,10,0\r\n"), std::string::npos);

  // A fresh form opens it and saves it again, byte for byte.
  platform::testing::UnloadAll();
  Con_SubPro::ClearModel();
  Stiff_Frame& fresh = Editor();
  OpenFile(fresh, Path("full.sd3"));
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(fresh.open_com->Caption(), "关闭(&C)");
  EXPECT_EQ(Model.LoadCount, 6);
  Save(fresh, Path("again.sd3"));
  EXPECT_EQ(ReadAll(Path("again.sd3")), ReadAll(Path("full.sd3")));
  // The calculation refuses the load on the missing member.
  fresh.Cal_Com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "载荷作用杆件号有误");
  EXPECT_EQ(Model.ResultsReady, 0);
}

TEST_F(FileButtonsTest, AByteOrderMarkedFileOpensAsWithout) {
  Stiff_Frame& f = Editor();
  OpenFile(f, Write("plain.sd3", testing::ExampleWith("0,3000", "0,2500")));
  ASSERT_TRUE(services.boxes.empty());
  const FrameModel plain = Model;
  f.open_com->Press();
  Con_SubPro::ClearModel();
  LoadExample();
  OpenFile(f, Write("marked.sd3", "\xEF\xBB\xBF" + testing::ExampleWith("0,3000", "0,2500")));
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(f.open_com->Caption(), "关闭(&C)");
  EXPECT_TRUE(Model.nodes == plain.nodes);
  EXPECT_TRUE(Model.members == plain.members);
  EXPECT_TRUE(Model.loads == plain.loads);
  EXPECT_EQ(Model.nodes[2].Y, 2500);
  // Saved again, without the mark.
  Save(f, Path("again.sd3"));
  EXPECT_EQ(ReadAll(Path("again.sd3")), ReadAll(Path("plain.sd3")));
  // A mark anywhere else is no number: refused.
  f.open_com->Press();
  OpenFile(f, Write("inner.sd3", testing::ExampleWith("0,3000", "0,\xEF\xBB\xBF" "3000")));
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "不能打开文件，确认路径及文件名是否正确!");
  EXPECT_EQ(Model.nodes[2].Y, 2500);
}

TEST_F(FileButtonsTest, OpensThatFailChangeNothing) {
  Stiff_Frame& f = Editor();
  const std::vector<testing::RefusedFile> cases = testing::RefusedFiles();
  f.Cal_Com->Press();
  ASSERT_EQ(Model.ResultsReady, -1);
  Model.nodes[2].Fx = 3;  // a frame unlike the file; the results stay
  Model.ResultsReady = -1;
  const FrameModel before = Model;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    services.boxes.clear();
    OpenFile(f, Write("bad.sd3", c.text));
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "不能打开文件，确认路径及文件名是否正确!");
    EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_TRUE(Model.nodes == before.nodes);
    EXPECT_TRUE(Model.members == before.members);
    EXPECT_TRUE(Model.loads == before.loads);
    EXPECT_EQ(Model.NodeCount, 3);
    EXPECT_EQ(Model.ResultsReady, -1);
    EXPECT_TRUE(f.Moment_Com->Visible());
    EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
  }
  // The file that fails is not held open: it can be written again.
  EXPECT_NO_THROW(fs::remove(Path("bad.sd3")));
  // A cancelled dialog redraws; a name of no file turns the caption anyway.
  services.boxes.clear();
  f.Main_Pic->ClearDrawLog();
  OpenFile(f, std::nullopt);
  EXPECT_FALSE(f.Main_Pic->draw_log.empty());
  EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
  OpenFile(f, Path("missing.sd3"));
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(f.open_com->Caption(), "关闭(&C)");
  EXPECT_TRUE(Model.nodes == before.nodes);
  EXPECT_EQ(Model.ResultsReady, -1);
}

// Whatever stands under the name but a file to read gets the open message,
// as an unreadable file does: the caption, the frame and its results stay.
// Only a name with nothing under it is passed over (above).
TEST_F(FileButtonsTest, WhatIsNoFileToReadGetsTheOpenMessage) {
  Stiff_Frame& f = Editor();
  ASSERT_EQ(::mkfifo(Path("fifo.sd3").c_str(), 0666), 0);
  ASSERT_EQ(::mkfifo(Path("Upper.SD3").c_str(), 0666), 0);
  fs::create_symlink("fifo.sd3", Path("tofifo.sd3"));
  fs::create_symlink("/dev/zero", Path("tozero.sd3"));
  fs::create_directory(Path("folder.sd3"));
  fs::create_symlink(dir_ / "absent.sd3", Path("dangling.sd3"));
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"a FIFO", Path("fifo.sd3")},
      {"a FIFO named in other letters", Path("upper.sd3")},
      {"a link to a FIFO", Path("tofifo.sd3")},
      {"the zero device", "/dev/zero"},
      {"a link to the zero device", Path("tozero.sd3")},
      {"a folder", Path("folder.sd3")},
      {"a link to nothing", Path("dangling.sd3")},
  };
  f.Cal_Com->Press();
  ASSERT_EQ(Model.ResultsReady, -1);
  const FrameModel before = Model;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    services.boxes.clear();
    OpenFile(f, c.path);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, "不能打开文件，确认路径及文件名是否正确!");
    EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
    EXPECT_TRUE(Model.nodes == before.nodes);
    EXPECT_TRUE(Model.members == before.members);
    EXPECT_TRUE(Model.loads == before.loads);
    EXPECT_EQ(Model.ResultsReady, -1);
    EXPECT_TRUE(f.Moment_Com->Visible());
  }
}

// A value typed into the material panel or the load panel, and the same
// value in a problem file: the open takes the file exactly when the entry
// takes the value.
TEST_F(FileButtonsTest, AnOpenTakesAValueWhenItsEntryDoes) {
  Stiff_Frame& f = Editor();
  const auto taken = [&] { return services.boxes.empty(); };
  const struct {
    const char* what;
    std::function<void(const std::string&)> type;  // then Esc closes a panel that refused
    std::function<std::string(const std::string&)> file;
    std::vector<std::string> values;
  } fields[] = {
      {"modulus",
       [&](const std::string& v) {
         f.Mat_Com->Press();
         Type(f, *f.E_Text, v, Qt::Key_Return);
         if (!taken()) Type(f, *f.E_Text, "", Qt::Key_Escape);
       },
       [](const std::string& v) { return testing::ExampleWith("211", v); },
       {"0", "-211", "1E-52", "1E-51", "211", "3E+32", "1E+33", "3.4028235677973362E+32", "3.40282356779733E+32"}},
      {"load value",
       [&](const std::string& v) {
         f.Load_Com->Press();
         Type(f, *f.Loads->ValLoad_Text, v, Qt::Key_Return);
         Type(f, *f.Loads->ValLoad_Text, "", Qt::Key_Escape);
       },
       [](const std::string& v) { return testing::ExampleWith("1,2,10,", "1,2," + v + ","); },
       {"0", "-0", "1E-46", "-1E-46", "1.5E-45", "10", "-3.4E+38", "1E+39", "-3.4028235677973362E+38"}},
  };
  for (const auto& field : fields)
    for (const std::string& v : field.values) {
      SCOPED_TRACE(std::string(field.what) + " " + v);
      services.boxes.clear();
      field.type(v);
      const bool typed = taken();
      if (f.open_com->Caption() != "打开(&O)") f.open_com->Press();
      services.boxes.clear();
      OpenFile(f, Write("value.sd3", field.file(v)));
      EXPECT_EQ(taken(), typed);
    }
}

// Values typed with 16 or 17 digits, which the file holds with 15: what the
// boxes keep is what the file reopens, so the frame, its file and its
// calculation are the same after 打开 as before.
TEST_F(FileButtonsTest, ValuesTypedWithSeventeenDigitsReopenAsTheyWereSolved) {
  Stiff_Frame& f = Editor();
  const struct {
    const char* typed;
    platform::CommandButton* Stiff_Frame::*panel;
    std::function<platform::TextBox*()> box;
    std::string file;    // as saved
    const char* solved;  // what 求解 answers, before and after 打开
  } cases[] = {
      // Past single range once kept: refused at the box.
      {"3.4028235677973362E+32", &Stiff_Frame::Mat_Com, [&] { return f.E_Text; }, kExampleFile, "计算完毕!"},
      {"3.4028235677973362E+38", &Stiff_Frame::Node_Com, [&] { return f.XForce_Text; }, kExampleFile,
       "计算完毕!"},
      // Half the last shown digit past the member's end once kept: its end.
      {"3000.0049999999997", &Stiff_Frame::Load_Com, [&] { return f.Loads->X1Load_Text; },
       testing::ExampleWith("1,2,10,1500,", "1,2,10,3000.005,"), "计算完毕!"},
      {"1234.5678901234567", &Stiff_Frame::Load_Com, [&] { return f.Loads->X1Load_Text; },
       testing::ExampleWith("1,2,10,1500,", "1,2,10,1234.56789012346,"), "计算完毕!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    if (f.open_com->Caption() != "打开(&O)") f.open_com->Press();
    Con_SubPro::ClearModel();
    LoadExample();
    (f.*c.panel)->Press();
    Type(f, *c.box(), c.typed, Qt::Key_Return);
    if ((f.*c.panel)->Caption() == "确定") Type(f, *c.box(), "", Qt::Key_Escape);
    services.boxes.clear();
    f.Cal_Com->Press();
    EXPECT_EQ(services.LastPrompt(), c.solved);
    const FrameModel solved = Model;
    Save(f, Path("typed.sd3"));
    EXPECT_EQ(ReadAll(Path("typed.sd3")), c.file);

    Con_SubPro::ClearModel();
    services.boxes.clear();
    OpenFile(f, Path("typed.sd3"));
    if (!services.boxes.empty()) {
      ADD_FAILURE() << "not reopened: " << services.boxes[0].prompt;
      continue;
    }
    f.Cal_Com->Press();
    EXPECT_EQ(services.LastPrompt(), c.solved);
    EXPECT_EQ(Model.FrameModulus, solved.FrameModulus);
    EXPECT_TRUE(Model.nodes == solved.nodes);
    EXPECT_TRUE(Model.members == solved.members);
    ASSERT_EQ(Model.LoadCount, solved.LoadCount);
    for (int k = 1; k <= Model.LoadCount; ++k) {
      const MemberLoad &a = Model.loads[k], &b = solved.loads[k];  // the direction is the value's sign
      EXPECT_EQ(std::tie(a.member, a.LoadKind, a.value, a.x1, a.x2),
                std::tie(b.member, b.LoadKind, b.value, b.x1, b.x2));
    }
    EXPECT_TRUE(Model.MomentTable == solved.MomentTable);
    EXPECT_EQ(Model.ResultsReady, solved.ResultsReady);
    Save(f, Path("again.sd3"));
    EXPECT_EQ(ReadAll(Path("again.sd3")), c.file);
  }
}

TEST_F(FileButtonsTest, AnOpenClosesThePanelsAndDropsTheResults) {
  Stiff_Frame& f = Editor();
  const std::string path = Write("hand.sd3",
                                 "1\n2,3,1,2,2\n1,2\n2,3\n0,0\n0,3000\n3000,3000\n2,0,50,0\n"
                                 "1,3,90\n2,0,0\n3,3,0\n1,2,10,1500,0\n2,1,-6,0,3000\n211\n20,40\n20,40\n");
  f.Cal_Com->Press();
  f.Moment_Com->Press();
  ASSERT_TRUE(f.Moment_Com->Visible());
  f.Load_Com->Press();
  f.Loads->NewLoad_Com->Press();
  f.Loads->LoadRec_Com->Press();
  ASSERT_TRUE(f.PoleRec_Frame->Visible());
  f.Tables->NodeRec_Com_Click();
  OpenFile(f, path);
  EXPECT_TRUE(services.boxes.size() == 1u);  // only "计算完毕!"
  EXPECT_EQ(Model.LoadCount, 2);
  EXPECT_EQ(Model.CurrentLoad, 1);
  EXPECT_EQ(Model.ResultsReady, 0);
  EXPECT_FALSE(f.Moment_Com->Visible());
  for (platform::Frame* frame : {f.Load_Frame, f.PoleRec_Frame, f.NodeRec_Frame, f.Node_Frame, f.Pole_Frame})
    EXPECT_FALSE(frame->Visible());
  EXPECT_EQ(f.Load_Com->Caption(), "载荷数据");
  for (auto* b : {f.Sec_Com, f.Mat_Com, f.Node_Com, f.Pole_Com, f.Load_Com, f.Cal_Com}) EXPECT_TRUE(b->Enabled());
  // The panel opens on the opened frame in browse mode.
  f.Load_Com->Press();
  EXPECT_EQ(f.Loads->NewLoad_Com->Caption(), "增加");
  f.Loads->LoadN_Com->Press();
  EXPECT_EQ(f.Loads->ValLoad_Text->Text(), " 6");
  EXPECT_EQ(f.Loads->Load_Dir_Combo->Text(), "向下");

  // "关闭(&C)": the results and the picture go, the frame stays.
  f.Load_Com->Press();
  f.Cal_Com->Press();
  ASSERT_TRUE(f.Moment_Com->Visible());
  f.open_com->Press();
  EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
  EXPECT_EQ(Model.ResultsReady, 0);
  EXPECT_FALSE(f.Moment_Com->Visible());
  ASSERT_FALSE(f.Main_Pic->draw_log.empty());
  EXPECT_EQ(f.Main_Pic->draw_log.back().kind, platform::DrawKind::Cls);
  EXPECT_EQ(Model.LoadCount, 2);
}

// Loads of kind -1 are dropped on open, however many stand together; the
// frame opened is then calculated.
TEST_F(FileButtonsTest, EveryRemovedLoadIsDroppedOnOpen) {
  Stiff_Frame& f = Editor();
  struct Case {
    const char* what;
    std::vector<std::string> lines;  // the load lines of the file
    std::vector<MemberLoad> kept;
  };
  const MemberLoad point{2, kConcentrated, 10, 2000, 0, 1}, spread{1, kDistributed, -4, 500, 2500, -1};
  const Case cases[] = {
      {"two removed after a kept one", {"2,2,10,2000,0", "1,-1,15,2500,0", "2,-1,5,1000,0"}, {point}},
      {"three removed before, one between",
       {"1,-1,1,0,0", "2,-1,2,0,0", "1,-1,3,0,0", "2,2,10,2000,0", "2,-1,4,0,0", "1,1,-4,500,2500"},
       {point, spread}},
      {"every one removed", {"1,-1,1,0,0", "2,-1,2,0,0"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string loads;
    for (const std::string& l : c.lines) loads += l + "\r\n";
    std::string text = testing::ExampleWith("2,3,1,2,1\r\n", "2,3,1,2," + std::to_string(c.lines.size()) + "\r\n");
    text.replace(text.find("1,2,10,1500,0\r\n"), 15, loads);
    if (f.open_com->Caption() != "打开(&O)") f.open_com->Press();
    services.boxes.clear();
    OpenFile(f, Write("removed.sd3", text));
    ASSERT_TRUE(services.boxes.empty());
    ASSERT_EQ(Model.LoadCount, static_cast<int>(c.kept.size()));
    for (size_t k = 0; k < c.kept.size(); ++k) EXPECT_EQ(Model.loads[k + 1], c.kept[k]) << k + 1;
    EXPECT_EQ(Model.CurrentLoad, c.kept.empty() ? 0 : 1);
    f.Cal_Com->Press();
    EXPECT_EQ(services.LastPrompt(), "计算完毕!");
  }
}

TEST_F(FileButtonsTest, AFailedSaveKeepsTheEarlierFile) {
  Stiff_Frame& f = Editor();
  const std::string path = Write("old.sd3", "old\r\n");
  // The temporary file beside the target cannot be made: every name it tries is taken.
  platform::SetTempSuffixSourceForTesting([] { return std::string("x"); });
  fs::create_directory(dir_ / ".old.sd3.tmpx");
  Save(f, path);
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, "不能生成文件，确认磁盘是否写保护或磁盘满。");
  EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
  EXPECT_EQ(services.boxes[0].title, "运行错误");
  EXPECT_EQ(ReadAll(path), "old\r\n");
  // A folder named as the file; a cancelled dialog only redraws.
  fs::create_directory(Path("folder.sd3"));
  Save(f, Path("folder.sd3"));
  EXPECT_EQ(services.boxes.size(), 2u);
  f.Main_Pic->ClearDrawLog();
  services.dialog_paths.push_back(std::nullopt);
  f.sav_com->Press();
  EXPECT_EQ(services.boxes.size(), 2u);
  EXPECT_FALSE(f.Main_Pic->draw_log.empty());
  // Once the way is clear the save goes through and replaces the file.
  platform::SetTempSuffixSourceForTesting(nullptr);
  Save(f, path);
  EXPECT_EQ(ReadAll(path), kExampleFile);
}

// A file-size limit set for the user (ulimit -f) too small for the frame:
// 保存, in a process set up as the program sets up its own, says the file
// cannot be made, and the earlier file stays whole.
TEST_F(FileButtonsTest, ASaveUnderAFileSizeLimitSaysSoAndKeepsTheEarlierFile) {
  Stiff_Frame& f = Editor();
  EXPECT_TRUE(platform::limit_testing::SaveFailsWholeUnderFileSizeLimit(Path("old.sd3"), kSaveProblemFailed, [&] {
    Save(f, Path("old.sd3"));
    return services.LastPrompt();
  }));
  Save(f, Path("old.sd3"));
  EXPECT_EQ(ReadAll(Path("old.sd3")), kExampleFile) << "without the limit";
}

}  // namespace
}  // namespace frame
