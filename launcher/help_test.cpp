// The suite's help file as the build leaves it: one section per program,
// naming what the program shows, opened by the help key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>

#include "launcher/forms.h"
#include "launcher/start.h"
#include "launcher/test_support.h"
#include "platform/qt/testing.h"
#include "platform/qt/services.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

const fs::path kHelpFile = fs::path(SUITE_DIR) / "dvq.hlp";

std::string ReadAll(const fs::path& path) { return platform::testing::ReadFile(path); }

// The text of an HTML piece as a reader sees it, without tags and blanks.
std::string Text(const std::string& html) {
  std::string out;
  bool in_tag = false;
  for (size_t i = 0; i < html.size(); ++i) {
    const char c = html[i];
    if (c == '<') in_tag = true;
    if (!in_tag && c != ' ' && c != '\n' && c != '\r' && c != '\t') out += c;
    if (c == '>') in_tag = false;
  }
  const std::pair<const char*, const char*> entities[] = {{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}};
  for (const auto& [entity, plain] : entities)
    for (size_t at; (at = out.find(entity)) != std::string::npos;) out.replace(at, std::string(entity).size(), plain);
  return out;
}

std::string WithoutBlanks(std::string s) {
  std::erase(s, ' ');
  return s;
}

// The sections of the help file by their anchors: <h2 id="dvq1"> up to the next <h2.
std::map<std::string, std::string> Sections(const std::string& html) {
  std::map<std::string, std::string> sections;
  const std::string head = "<h2 id=\"";
  for (size_t at = html.find(head); at != std::string::npos;) {
    const size_t name_end = html.find('"', at + head.size());
    const std::string name = html.substr(at + head.size(), name_end - at - head.size());
    const size_t next = html.find("<h2", name_end);
    sections[name] = Text(html.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next == std::string::npos ? next : html.find(head, next);
  }
  return sections;
}

// A caption as it is shown: its mnemonic marks ("&") dropped.
std::string AsShown(std::string caption) {
  std::erase(caption, '&');
  return caption;
}

// What each program shows: its title, task captions, buttons, lists and panels,
// as the programs set them (with their mnemonic marks), and the messages it
// gives (the beam program's file messages with each cause they name).
const std::map<std::string, std::vector<std::string>> kCaptions = {
    {"dvq1",
     {"确定复杂组合截面几何性质", "确定组合截面", "尺寸条件", "矩 形", "半圆形", "等腰三角形", "型  钢", "求解",
      "打开(&O)", "保存(&S)", "关闭(&C)", "图形参数", "实心矩形", "空心矩形", "上半圆", "下半圆", "左半圆",
      "右半圆", "工字钢", "槽钢", "等边角钢", "最大宽度：", "最大高度：", "确 定", "确定(&v)",
      "组合截面形心主轴的横坐标为：", "组合截面形心主轴的纵坐标为：", "组合截面形心主轴与初始坐标系纵轴的夹角为：",
      "请先输入尺寸条件!", "请输入截面数据！", "组合截面的惯性矩应该大于零！"}},
    {"dvq2",
     {"梁的弯曲强度计算与设计", "静定梁的正应力强度", "梁的类型(+)", "梁段长度(+)", "载荷(+)", "计算类型(+)",
      "截面(+)", "许用应力(+)", "计算书(+)", "求解", "打开(&O)", "保存(&S)", "返回(&B)", "悬臂梁（左端固定）",
      "悬臂梁（右端固定）", "简支梁", "右端外伸梁", "左端外伸梁", "两端外伸梁", "强度校核", "截面设计", "许可载荷",
      "矩形", "实心圆", "工字钢", "空心圆", "组合截面（B×H 减 b×h，箱形）", "组合截面（B×H 加 b×h）", "T形截面",
      "梁段", "类型", "集中力 P", "分布载荷 q", "集中力偶 Me", "位置 a", "起点 a", "长度 l", "增加", "删除", "确定",
      "取消", "<<", ">>", "载荷一览", "新载荷", "梁上还没有载荷", "弯矩图", "结论：安全", "结论：不安全",
      "许可载荷系数", "载荷已被更改，存储吗?", "确定删除此载荷吗？", "数据错误", "梁上没有载荷，请先输入载荷！",
      "梁上各处弯矩均为零，无法进行截面设计或求许可载荷！", "型钢表中没有能满足强度要求的工字钢（最大为 63C）。",
      "注意：载荷位置无法都落在计算点上，所示最大弯矩可能偏小。", "计算错误，确认数据是否正确。", "未进行计算。",
      "不能打开文件，确认路径及文件名是否正确!", "不能保存文件", "磁盘已满（或磁盘配额已用完）",
      "文件超过了为你设置的文件大小限制（ulimit -f）", "不能写入该文件或它所在的文件夹", "写入时出错", "文件不存在",
      "不能读取该文件", "文件内容不是完整的梁问题"}},
    {"dvq10",
     {"超静定问题的计算机分析", "刚架结构分析", "刚架问题", "截面类型", "材料参数", "节点数据", "杆件数据",
      "载荷数据", "求解", "弯矩图", "打开(&O)", "保存[&S]", "返回[&B]", "关闭(&C)", "矩形", "圆形",
      "材料弹性模量", "节点号", "节点坐标", "约束条件", "无", "固定铰支座", "活动铰支座", "固定端", "角度",
      "节点力", "新节点", "增加", "删除", "确定", "取消", "<<", ">>", "节点信息一览", "杆件信息一览",
      "载荷信息一览", "结点1", "结点2", "高度H=", "宽度W＝", "直径D=", "杆件号", "载荷类型", "载荷方向",
      "载荷值", "均布力载荷", "集中力载荷", "集中轴力载荷", "向上", "向下", "向左", "向右", "计算完毕!",
      "计算错误，确认数据是否正确。", "未进行计算。", "数值太大！"}},
    {"dvq11",
     {"压杆稳定问题的计算机分析", "临界力计算", "稳定校核", "截面设计", "压杆类型(+)", "截面类型(+)", "材料参数(+)",
      "压杆载荷(+)", "求解", "校核", "设计", "打开(&O)", "保存(&S)", "关闭(&C)", "类型A", "类型B", "类型C",
      "类型D", "压杆长度", "截面参数", "矩形", "圆形", "圆管形", "等边三角形", "工字钢", "工字钢型号及参数",
      "高度/宽度:", "压杆材料：", "许用稳定安全因数", "该压杆结构稳定！", "该压杆结构不稳定！",
      "请输入全部数据！", "许用稳定安全因数应不小于1！", "数值太大！", "没有可用的型钢数据！",
      "计算错误，确认数据是否正确。"}},
    {"dvq12",
     {"阶梯圆轴疲劳强度计算与校核", "弯曲疲劳强度", "扭转疲劳强度", "弯曲与扭转疲劳强度", "轴的尺寸(+)",
      "圆角半径(+)", "安全因数(+)", "材料参数(+)", "加工类型(+)", "交变弯矩(+)", "交变扭矩(+)", "求解",
      "打开(&O)", "保存(&S)", "关闭(&C)", "返回(&B)", "阶梯轴直径", "大径", "小径", "安全因数", "持久极限",
      "弯曲持久极限", "扭转持久极限", "强度极限", "屈服强度", "磨削加工", "精      车", "粗      车",
      "未加工表面", "最大值:", "最小值:", "已知条件:", "校核结果:", "此轴安全!!", "此轴不安全!!", "输入错误",
      "重新输入", "操作错误", "计算错误,请确认输入数据是否正确!", "未进行计算。"}},
};

TEST(HelpFileTest, EachProgramHasASectionNamingItsCaptions) {
  ASSERT_TRUE(fs::is_regular_file(kHelpFile)) << kHelpFile;
  const std::string html = ReadAll(kHelpFile);
  ASSERT_EQ(html.rfind("<html>", 0), 0u) << "HTML, as the viewer shows it";
  const auto sections = Sections(html);
  for (const char* program : {"dvq0", "dvq1", "dvq2", "dvq10", "dvq11", "dvq12"})
    EXPECT_TRUE(sections.count(program)) << "a section for " << program;

  auto captions = kCaptions;
  // The launcher's own captions come from its table.
  captions["dvq0"] = {"Vantro", "退         出"};
  for (const Topic& t : kTopics) captions["dvq0"].push_back(t.caption);
  for (const auto& [program, list] : captions) {
    SCOPED_TRACE(program);
    ASSERT_TRUE(sections.count(program));
    const std::string& section = sections.at(program);
    for (const std::string& caption : list)
      EXPECT_NE(section.find(WithoutBlanks(AsShown(caption))), std::string::npos) << "names " << AsShown(caption);
  }
}

// The folder of each program's own sources, below topics/.
const std::map<std::string, std::string> kSourceFolders = {
    {"dvq1", "section"}, {"dvq2", "beam"}, {"dvq10", "frame"}, {"dvq11", "column"}, {"dvq12", "fatigue"}};

// Everything a program's sources (its own, the kit's and the form layer's,
// tests left out) hold, without blanks.
std::string SourcesOf(const std::string& program) {
  std::string all;
  for (const fs::path& folder : {fs::path(SOURCE_DIR) / "topics" / kSourceFolders.at(program),
                                fs::path(SOURCE_DIR) / "topics" / "kit", fs::path(SOURCE_DIR) / "platform" / "qt"}) {
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      if (!e.is_regular_file() || name.find("_test") != std::string::npos || name.find("test_support") != std::string::npos)
        continue;
      if (e.path().extension() == ".cpp" || e.path().extension() == ".h") all += WithoutBlanks(ReadAll(e.path()));
    }
  }
  return all;
}

// What the help names is what the programs show: each caption and message of
// the list stands in the program's sources (a "(+)" the forms add to a
// caption aside), so that a message the program no longer shows cannot stay
// in the help.
TEST(HelpFileTest, TheTextsNamedAreThoseTheProgramsShow) {
  for (const auto& [program, list] : kCaptions) {
    SCOPED_TRACE(program);
    const std::string sources = SourcesOf(program);
    for (std::string text : list) {
      text = WithoutBlanks(text);
      if (text.ends_with("(+)")) text.resize(text.size() - 3);
      EXPECT_NE(sources.find(text), std::string::npos) << text << " is shown by the program";
    }
  }
}

// Where a message has more than one cause, the help gives each: the frame,
// fatigue and beam programs' refusal of the folder or the disk answers an
// entry under a name of their files (another user's, in a shared folder or in
// one's own, or one's own), a folder whose lock stays held, one that cannot be
// written or listed, one removed while the program runs, a full disk and a
// file-size limit, each with the remedy the user can carry out, and their
// calculation error what is left; the section program's
// "请输入截面数据！" also answers a save without a figure size, and its
// "矩形超出组合图形区域！" a figure size that would leave a rectangle outside;
// the beam program's refusals of its boxes give each rule, and its warning
// of a maximum under-read says when it comes.
TEST(HelpFileTest, EachCauseOfAMessageIsGiven) {
  const std::string html = ReadAll(kHelpFile);
  // The text of the program's list item that names `message`.
  const auto item = [&](const char* program, const std::string& message) {
    const size_t section = html.find(std::string("<h2 id=\"") + program + "\"");
    const size_t end = html.find("<h2", section + 1);
    for (size_t at = html.find("<li>", section); at < end; at = html.find("<li>", at + 1)) {
      const std::string text = Text(html.substr(at, html.find("</li>", at) - at));
      if (text.find(WithoutBlanks(message)) != std::string::npos) return text;
    }
    return std::string();
  };
  struct Case {
    const char* program;
    std::string message;
    std::vector<std::string> causes;
  };
  const Case cases[] = {
      {"dvq10", "计算错误，确认数据是否正确。", {"几何可变"}},
      {"dvq10", "未进行计算。",
       {"文件夹或磁盘拒绝求解", "kr403.dat", "KR403B.RSL", "另一用户", "文件夹", "5秒", "exchange.lock",
        "在自己的文件夹中运行本程序", "请该用户删除", "本人的项，删除后再求解", "不能读取", "修改它的权限", "磁盘已满",
        "磁盘配额", "腾出磁盘空间", "另一个磁盘", "不运行求解库", "由本人删除", "由本人改名", "双方都不能删除",
        "文件夹已被删除", "保存到一个存在的文件夹中", "重新启动本程序", "文件大小限制", "ulimit-f", "放宽"}},
      {"dvq12", "计算错误,请确认输入数据是否正确!", {"求解库不能算出结果"}},
      {"dvq12", "未进行计算。",
       {"文件夹或磁盘拒绝求解", "^kr91t.dat", "kr911t.dat", "kr912.dat", "另一用户", "文件夹", "5秒", "exchange.lock",
        "在自己的文件夹中运行本程序", "请该用户删除", "本人的项，删除后再求解", "不能读取", "修改它的权限", "磁盘已满",
        "磁盘配额", "腾出磁盘空间", "另一个磁盘", "不运行求解库", "由本人删除", "由本人改名", "双方都不能删除",
        "文件夹已被删除", "保存到一个存在的文件夹中", "重新启动本程序", "文件大小限制", "ulimit-f", "放宽"}},
      {"dvq1", "请输入截面数据！", {"求解", "保存(S)"}},
      {"dvq1", "组合截面的惯性矩应该大于零！", {"截面几何性质", "不显示结果"}},
      {"dvq1", "矩形超出组合图形区域！", {"尺寸条件", "尺寸不变"}},
      {"dvq11", "许用稳定安全因数应不小于1！", {"校核", "设计"}},
      {"dvq2", "计算错误，确认数据是否正确。", {"求解库不能算出结果", "结果文件不能读回", "KR261.so"}},
      {"dvq2", "未进行计算。",
       {"文件夹或磁盘拒绝求解", "ST1.DAT", "KR261.DAT", "~KR261.DAT", "~KR261X.DAT", "~KR261Y.DAT", "另一用户",
        "文件夹", "5秒", "exchange.lock", "在自己的文件夹中运行本程序", "请该用户删除", "本人的项，删除后再求解",
        "不能读取", "修改它的权限", "磁盘已满", "磁盘配额", "腾出磁盘空间", "另一个磁盘", "不运行求解库", "由本人删除",
        "由本人改名", "双方都不能删除", "文件夹已被删除", "保存到一个存在的文件夹中", "重新启动本程序", "文件大小限制",
        "ulimit-f", "放宽"}},
      {"dvq2", "数据错误",
       {"应为数值！", "数值太大！", "应为正数！", "应不小于零！", "应在0～", "之和应不大于", "应不小于其上载荷所及的",
        "内径Di应小于外径D0！", "h应不大于H！", "腹板宽a应小于翼缘宽B！", "已有10个，不能再加！"}},
      {"dvq2", "梁上没有载荷，请先输入载荷！", {"请输入……！", "还缺数据", "弯矩都是零"}},
      {"dvq2", "注意：载荷位置无法都落在计算点上，所示最大弯矩可能偏小。", {"9998", "不能让所有载荷点都落在计算点上"}},
      {"dvq2", "型钢表中没有能满足强度要求的工字钢（最大为 63C）。", {"截面设计", "63C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string text = item(c.program, c.message);
    ASSERT_FALSE(text.empty());
    for (const std::string& cause : c.causes) EXPECT_NE(text.find(cause), std::string::npos) << cause;
  }
}

// The help's item about "数值太大！" in each program names the boxes that can
// show it, and the frame program's files go by the names they have on disk.
TEST(HelpFileTest, TooLargeIsExplainedForEveryBoxThatShowsIt) {
  const std::string html = ReadAll(kHelpFile);
  std::map<std::string, std::string> raw;
  for (const char* program : {"dvq1", "dvq10", "dvq11", "dvq12"}) {
    const size_t at = html.find(std::string("<h2 id=\"") + program + "\"");
    ASSERT_NE(at, std::string::npos) << program;
    raw[program] = html.substr(at, html.find("<h2", at + 1) - at);
  }
  const std::map<std::string, std::vector<std::string>> boxes = {
      {"dvq1", {"最大宽度：", "最大高度：", "矩形", "半圆形", "三角形", "型钢", "确定(v)", "求解"}},
      {"dvq10", {"材料弹性模量", "节点坐标", "节点力", "高度H=", "宽度W＝", "直径D=", "载荷值", "X1"}},
      {"dvq11", {"压杆长度", "截面尺寸", "材料参数", "许用稳定安全因数", "压杆载荷"}},
      {"dvq12",
       {"大径", "小径", "圆角半径", "安全因数", "持久极限", "强度极限", "屈服强度", "交变弯矩", "交变扭矩",
        "应力循环图"}},
  };
  for (const auto& [program, names] : boxes) {
    SCOPED_TRACE(program);
    const std::string& section = raw.at(program);
    const size_t item = section.find("<li>“数值太大！”");
    ASSERT_NE(item, std::string::npos);
    const std::string text = Text(section.substr(item, section.find("</li>", item) - item));
    for (const std::string& name : names) EXPECT_NE(text.find(name), std::string::npos) << "names " << name;
  }
  for (const char* file : {"KR403A.RSL", "KR403B.RSL"}) EXPECT_NE(raw.at("dvq10").find(file), std::string::npos) << file;
  EXPECT_EQ(raw.at("dvq10").find("rsl"), std::string::npos);
}

// Buttons go by the captions shown on screen, files by the paths they have in
// the suite folder the build lays out.
TEST(HelpFileTest, NamesAreThoseShownAndFilesThoseOnDisk) {
  const std::string html = ReadAll(kHelpFile);
  const std::string text = Text(html);
  for (const char* mark : {"(&", "[&"}) EXPECT_EQ(text.find(mark), std::string::npos) << "a caption with its " << mark;
  EXPECT_EQ(html.find('\\'), std::string::npos) << "no Windows path";
  const auto sections = Sections(html);
  ASSERT_TRUE(sections.count("dvq0"));
  const std::string& launcher = sections.at("dvq0");
  // The suite test finds each of them in the suite folder.
  for (const char* file : {"dvq0/dvq0", "dvqN/dvqN", "wav/turky.WAV", "dvq.hlp", "dvq12/KR91.so"})
    EXPECT_NE(launcher.find(file), std::string::npos) << "names " << file;
}

// The fatigue program's working factor as its solvers take it: the first and
// the second fatigue factor and the static one, with the shear yield limit in
// torsion; and the worked torsion example with the factor the program shows.
TEST(HelpFileTest, TheFatigueFactorIsTheSolversOwn) {
  const auto sections = Sections(ReadAll(kHelpFile));
  ASSERT_TRUE(sections.count("dvq12"));
  const std::string& fatigue = sections.at("dvq12");
  for (const char* formula : {"n1=σ−1/(Kσa/(εβ)+ψσm)", "n2=[(ψ1−ψ)σ0/2+σ−1]/(Kσa/(εβ)+ψ1σm)", "ns=σs/σmax",
                              "τs=0.555σs", "ns=τs/τmax", "ψ1=σ0/(2σb−σ0)", "n=nσnτ/√(nσ²+nτ²)",
                              "n1=155/(1.45×19.8944/0.81+0×59.6832)=4.3523", "ns=0.555×558/79.5775=3.8917",
                              "工作安全因数取最小者3.6844"})
    EXPECT_NE(fatigue.find(formula), std::string::npos) << formula;
}

class HelpViewerTest : public testing::LauncherTest {};

TEST_F(HelpViewerTest, TheHelpKeyShowsTheSuiteHelpFile) {
  LauncherIn(fs::path(SUITE_DIR) / "dvq0");
  platform::TestSeams().help = nullptr;  // the real viewer
  start& f = forms::start.Get();
  f.Show();
  QTest::keyClick(f.windowHandle(), Qt::Key_F1);
  platform::DoEvents();
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  QTextBrowser* viewer = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* b = qobject_cast<QTextBrowser*>(w); b && b->isVisible()) viewer = b;
  ASSERT_NE(viewer, nullptr);
  const QString shown = viewer->toPlainText();
  for (const char* heading :
       {"主菜单 dvq0", "截面几何性质 dvq1", "弯曲强度 dvq2", "超静定刚架 dvq10", "压杆稳定 dvq11", "疲劳强度 dvq12"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(heading))) << heading;
  EXPECT_FALSE(shown.contains(QStringLiteral("<h2"))) << "shown as HTML, not as its source";
  ASSERT_TRUE(platform::testing::SavePng(*viewer, QString::fromStdString(platform::testing::PictureFolder() +
                                                                          "/dvq0_help.png")));
  viewer->hide();
}

// The shown viewer, or nullptr.
QTextBrowser* ShownViewer() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* b = qobject_cast<QTextBrowser*>(w); b && b->isVisible()) return b;
  return nullptr;
}

// The block holding `text`, or an invalid block.
QTextBlock BlockOf(const QTextBrowser& viewer, const QString& text) {
  for (QTextBlock b = viewer.document()->begin(); b.isValid(); b = b.next())
    if (b.text() == text) return b;
  return {};
}

// How far below the top of the viewer's window a block stands, in pixels.
int ShownAt(const QTextBrowser& viewer, const QTextBlock& block) {
  return static_cast<int>(viewer.document()->documentLayout()->blockBoundingRect(block).top()) -
         viewer.verticalScrollBar()->value();
}

// The help key of each program opens the help at that program's section; a
// program without one gets the top of the file.
TEST_F(HelpViewerTest, TheHelpOpensAtTheCallingProgramsSection) {
  LauncherIn(fs::path(SUITE_DIR) / "dvq0");
  platform::TestSeams().help = nullptr;  // the real viewer
  start& f = forms::start.Get();
  f.Show();
  const std::pair<const char*, const char*> programs[] = {
      {"dvq0", "主菜单 dvq0"},          {"dvq1", "截面几何性质 dvq1"}, {"dvq2", "弯曲强度 dvq2"},
      {"dvq10", "超静定刚架 dvq10"}, {"dvq11", "压杆稳定 dvq11"}, {"dvq12", "疲劳强度 dvq12"},
  };
  for (const auto& [program, heading] : programs) {
    SCOPED_TRACE(program);
    platform::SetAppTitle(program);
    // From the top again, as a fresh viewer would be.
    if (QTextBrowser* open = ShownViewer()) {
      open->verticalScrollBar()->setValue(0);
      open->hide();
    }
    f.Show();
    QTest::keyClick(f.windowHandle(), Qt::Key_F1);
    platform::DoEvents();
    QTextBrowser* viewer = ShownViewer();
    ASSERT_NE(viewer, nullptr);
    const QTextBlock block = BlockOf(*viewer, QString::fromUtf8(heading));
    ASSERT_TRUE(block.isValid());
    const int at = ShownAt(*viewer, block);
    EXPECT_GE(at, -10);
    EXPECT_LT(at, std::string(program) == "dvq0" ? viewer->viewport()->height() : 20);
    if (std::string(program) == "dvq10") {
      ASSERT_TRUE(platform::testing::SavePng(*viewer, QString::fromStdString(platform::testing::PictureFolder() +
                                                                              "/dvq10_help.png")));
    }
  }
  platform::SetAppTitle("no_such_program");
  ShownViewer()->verticalScrollBar()->setValue(400);
  platform::ShowHelp();
  EXPECT_EQ(ShownViewer()->verticalScrollBar()->value(), 0);
  platform::SetAppTitle("");
  ShownViewer()->hide();
}

// Lines stand apart: each line of a paragraph takes more than its own height.
TEST_F(HelpViewerTest, TheViewerSpacesItsLines) {
  LauncherIn(fs::path(SUITE_DIR) / "dvq0");
  platform::TestSeams().help = nullptr;
  platform::SetHelpFile(kHelpFile.string());
  platform::ShowHelp();
  QTextBrowser* viewer = ShownViewer();
  ASSERT_NE(viewer, nullptr);
  int paragraphs = 0;
  for (QTextBlock b = viewer->document()->begin(); b.isValid(); b = b.next()) {
    const QTextLayout* layout = b.layout();
    if (!layout || layout->lineCount() < 2) continue;
    ++paragraphs;
    const double step = layout->lineAt(1).y() - layout->lineAt(0).y();
    EXPECT_GE(step, 1.25 * layout->lineAt(0).height()) << b.text().left(20).toStdString();
  }
  EXPECT_GT(paragraphs, 5);
  viewer->hide();
}

}  // namespace
}  // namespace launcher
