// The three kinds of problem file through their forms: a problem the
// calculation does not take as entered is not saved, a value beyond single
// range or vanishing in a single refuses the file whole, nothing that is not
// a finite number is written, the fullest problems read back to the same
// file, and an editor's byte-order mark changes nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/services.h"
#include "platform/size_limit_testing.h"
#include "topics/column/i_form.h"
#include "topics/column/ljl_form.h"
#include "topics/column/load_form_test_support.h"
#include "topics/column/wd_form.h"

namespace column {
namespace {

const char* const kOpenError = "不能打开文件，确认路径及文件名是否正确!";
const char* const kSaveError = "不能生成 .DAT文件，确认磁盘是否写保护或磁盘满。";
const char* const kNoData = "请输入全部数据！";

// One valid problem of each kind, as its fields.
const std::vector<std::string> kCritical = {"1", "2", "210000000", "304000", "1120", "160000",
                                            "235000", "1", ".04", ".06", "65.1", "200"};
const std::vector<std::string> kCheck = {"1", "1", ".04", ".06", "160000", "1", "1",
                                         "100000", "304000", "1120", "210000000", "235000", "3", "\" \""};
const std::vector<std::string> kDesign = {"2", "1", "0", "1.5", "160000", "1", "1",
                                          "100000", "304000", "1120", "210000000", "235000", "2.5"};

std::string Line(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
  return line + "\r\n";
}

class ProblemFilesTest : public testing::LoadFormTest {
 protected:
  // The work form of a task (0 critical force, 1 check, 2 design), fresh.
  static WorkForm& FormOf(int task) {
    if (task == 0) return OpenIn(forms::ljl_form, 0);
    if (task == 1) return OpenIn(forms::wd_form, 1);
    return OpenIn(forms::SJ_form, 2);
  }
  static const char* Ext(int task) { return task == 0 ? "sd1" : task == 1 ? "sd2" : "sd3"; }
  // `path` opened with the form's open button.
  void OpenPath(WorkForm& f, const std::string& path) {
    services.boxes.clear();
    services.dialog_paths.push_back(path);
    f.open_com->Press();
  }
  void SavePath(WorkForm& f, const std::string& path) {
    services.boxes.clear();
    services.dialog_paths.push_back(path);
    f.sav_com->Press();
  }
  // Everything a file may change, entry flags included.
  static std::vector<double> Snapshot() {
    const ColumnProblem& p = Module3;
    return {p.CalcMode,
            Num(p.SectionType),
            double(p.SectionType.has_value()),
            p.Dim1,
            p.Dim2,
            Num(p.StressLimit),
            Num(p.LengthCoefficient),
            p.ColumnLength,
            p.AxialLoad,
            Num(p.LineConstantA),
            Num(p.LineConstantB),
            Num(p.ElasticModulus),
            Num(p.YieldStressValue),
            p.YieldStress,
            p.Nst,
            p.CriticalForce,
            p.Slenderness,
            double(SJ_form::file_dim1.has_value()),
            SJ_form::file_dim2,
            double(p.LengthEntered),
            double(p.SectionEntered),
            double(p.MaterialEntered),
            double(p.LoadEntered)};
  }
  // A saved file with one value changed, or a few that go together.
  struct Broken {
    const char* what;
    std::vector<std::pair<size_t, std::string>> fields;  // from 0
  };
  // The fields of the file the form's save writes for the problem on screen.
  std::vector<std::string> SavedFields(WorkForm& f, const std::string& name) {
    const std::string path = Scratch(name);
    SavePath(f, path);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    std::string text = ReadFile(path);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    text.resize(text.size() - 2);
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
      fields.push_back(text.substr(start, comma - start));
    fields.push_back(text.substr(start));
    return fields;
  }
  // Each broken copy of `saved` opened on `f`: the open message, and the
  // problem on screen stays as it was: values, flags, name, sketch, results
  // and caption. The saved file itself opens.
  void ExpectEachRefused(WorkForm& f, const std::string& ext, const std::vector<std::string>& saved,
                         const std::vector<Broken>& rows) {
    const auto before = Snapshot();
    const ColumnProblem kept = Module3;
    const std::vector<platform::DrawCall> drawn = f.pic2->draw_log;
    const bool results = f.sig_lab3->Visible();
    const std::string caption = f.open_com->Caption();
    const std::string path = Scratch("broken." + ext);
    for (const Broken& row : rows) {
      SCOPED_TRACE(row.what);
      std::vector<std::string> fields = saved;
      for (const auto& [field, value] : row.fields) fields.at(field) = value;
      WriteFile(path, Line(fields));
      OpenPath(f, path);
      ASSERT_EQ(services.boxes.size(), 1u);
      EXPECT_EQ(services.boxes[0].prompt, kOpenError);
      EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
      EXPECT_EQ(services.boxes[0].title, "运行错误");
      EXPECT_EQ(Snapshot(), before);
      EXPECT_EQ(Module3.BeamName, kept.BeamName);
      EXPECT_EQ(Module3.LastOpenPath, kept.LastOpenPath);
      EXPECT_EQ(f.pic2->draw_log.size(), drawn.size()) << "nothing drawn";
      EXPECT_EQ(f.sig_lab3->Visible(), results);
      EXPECT_EQ(f.open_com->Caption(), caption);
    }
    WriteFile(path, Line(saved));
    OpenPath(f, path);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(f.open_com->Caption(), "关闭(&C)");
  }
};

// What the calculation answers with "请输入全部数据！" the save answers the
// same, before its dialog, whatever the problem still holds from another
// section, another form, a picker left without 确定 or a closed problem: the
// file that stood under the name stays as it was. With the missing values
// entered again in the form, the problem saves and reopens the same.
TEST_F(ProblemFilesTest, AProblemTheCalculationDoesNotTakeAsEnteredIsNotSaved) {
  // The rest of a check or design problem: type B, 2000 mm, Q235 with Nst 2,
  // 100 kN.
  const auto rest = [](WorkForm& f) {
    Support(f, 1, "2000");
    Material(f, Q235("2"));
    Load(static_cast<LoadWorkForm&>(f), "100");
  };
  // The valid problem of the task opened in its form, and closed.
  const auto reopened = [this](int task) {
    return [this, task](WorkForm& f) {
      const std::string path = Scratch(std::string("valid.") + Ext(task));
      WriteFile(path, Line(task == 0 ? kCritical : task == 1 ? kCheck : kDesign));
      OpenPath(f, path);
      ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    };
  };
  const auto closed = [reopened](int task) {
    return [reopened, task](WorkForm& f) {
      reopened(task)(f);
      f.open_com->Press();
    };
  };
  struct Case {
    const char* what;
    int first;  // the task of the form opened first
    int task;   // the task of the form saving
    std::function<void(WorkForm&)> enter;   // up to the problem refused
    std::function<void(WorkForm&)> retype;  // what the form still needs
    std::vector<std::string> saved;         // the file then saved
  } cases[] = {
      {"check: a width only after an I-beam", 1, 1,
       [&](WorkForm& f) {
         Section(f, 2);
         forms::I_form->Data1->MoveNext();
         forms::I_form->Data1->MoveNext();
         forms::I_form->v_com->Press();
         ASSERT_EQ(Module3.BeamName, "14");
         Section(f, 0);
         Enter(f, *f.b_text, "50");
         f.sep_com->Press();
         rest(f);
       },
       [](WorkForm& f) {
         Section(f, 0);
         Enter(f, *f.b_text, "50");
         Enter(f, *f.w_text, "70");
       },
       {"1", "1", ".05", ".07", "160000", "1", "2", "100000", "304000", "1120", "210000000", "235000", "2",
        "\"14\""}},
      {"check: a width only after a circle", 1, 1,
       [&](WorkForm& f) {
         Section(f, 1);
         Enter(f, *f.b_text, "80");
         Section(f, 0);
         Enter(f, *f.b_text, "60");
         f.sep_com->Press();
         rest(f);
       },
       [](WorkForm& f) {
         Section(f, 0);
         Enter(f, *f.b_text, "60");
         Enter(f, *f.w_text, "90");
       },
       {"1", "1", ".06", ".09", "160000", "1", "2", "100000", "304000", "1120", "210000000", "235000", "2",
        "\"\""}},
      {"critical force: a width only after a circle calculated", 0, 0,
       [](WorkForm& f) {
         Support(f, 1, "2000");
         Material(f, Q235("2"));
         Section(f, 1);
         Enter(f, *f.b_text, "50");
         f.cal_com->Press();
         ASSERT_GT(Module3.CriticalForce, 0);
         Section(f, 0);
         Enter(f, *f.b_text, "30");
         f.sep_com->Press();
       },
       [](WorkForm& f) {
         Section(f, 0);
         Enter(f, *f.b_text, "30");
         Enter(f, *f.w_text, "45");
       },
       {"1", "2", "210000000", "304000", "1120", "160000", "235000", "1", ".03", ".045", "0", "0"}},
      {"design: a rectangle without a ratio after an I-beam designed", 2, 2,
       [&](WorkForm& f) {
         Section(f, 0);
         Enter(f, *f.w_text, "2");
         Section(f, 2);
         rest(f);
         f.cal_com->Press();
         ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
         Section(f, 0);
         f.sep_com->Press();
       },
       [](WorkForm& f) {
         Section(f, 0);
         Enter(f, *f.w_text, "1.5");
       },
       {"2", "1", "0", "1.5", "160000", "1", "2", "100000", "304000", "1120", "210000000", "235000", "2"}},
      {"check after the critical-force form's circle", 0, 1,
       [](WorkForm& c) {
         Section(c, 1);
         Enter(c, *c.b_text, "50");
         c.back_com->Press();
         platform::DestroyUnloadedForms();
         wd_form& f = OpenIn(forms::wd_form, 1);
         Support(f, 1, "2500");
         Material(f, {"210", "461", "2.568", "160", "353", "3"});
         Load(f, "400");
       },
       [](WorkForm& f) {
         Section(f, 1);
         Enter(f, *f.b_text, "50");
       },
       {"1", "2", "0", ".05", "160000", "1", "2.5", "400000", "461000", "2568", "210000000", "353000", "3",
        "\" \""}},
      {"check: the picker left without 确定 after an I-beam picked", 1, 1,
       [&](WorkForm& f) {
         Section(f, 2);
         forms::I_form->v_com->Press();
         rest(f);
         Section(f, 2);
         ASSERT_TRUE(forms::I_form.Loaded());
       },
       [](WorkForm&) {
         forms::I_form->Data1->MoveNext();
         forms::I_form->v_com->Press();
       },
       {"1", "3", "0", "2", "160000", "1", "2", "100000", "304000", "1120", "210000000", "235000", "2",
        "\"12B\""}},
      {"critical force: closed", 0, 0, closed(0), reopened(0), kCritical},
      {"check: closed", 1, 1, closed(1), reopened(1), kCheck},
      {"design: closed", 2, 2, closed(2), reopened(2), kDesign},
      {"critical force: Esc in a size panel open at 关闭", 0, 0,
       [&](WorkForm& f) {
         reopened(0)(f);
         Section(f, 1);
         f.open_com->Press();  // closed with the panel open, which closes too
         EXPECT_FALSE(f.Frame2->Visible());
         Esc(f, *f.b_text);
         Support(f, 1, "2000");
         Material(f, Q235("2"));
       },
       [](WorkForm& f) {
         Section(f, 0);
         Enter(f, *f.b_text, "40");
         Enter(f, *f.w_text, "60");
       },
       {"1", "2", "210000000", "304000", "1120", "160000", "235000", "1", ".04", ".06", "0", "0"}},
  };
  const std::string standing = "standing\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    c.enter(FormOf(c.first));
    WorkForm& f = c.task == 0   ? static_cast<WorkForm&>(forms::ljl_form.Get())
                  : c.task == 1 ? static_cast<WorkForm&>(forms::wd_form.Get())
                                : static_cast<WorkForm&>(forms::SJ_form.Get());
    const std::string path = Scratch(std::string("problem.") + Ext(c.task));
    WriteFile(path, standing);
    for (platform::CommandButton* button : {f.cal_com, f.sav_com}) {
      SCOPED_TRACE(button->Caption());
      services.boxes.clear();
      services.dialog_paths.assign({path});
      button->Press();
      ASSERT_EQ(services.boxes.size(), 1u);
      EXPECT_EQ(services.boxes[0].prompt, kNoData);
      EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
      EXPECT_EQ(services.boxes[0].title, "运行错误");
      EXPECT_EQ(services.dialog_paths.size(), 1u) << "no dialog";
      EXPECT_EQ(ReadFile(path), standing);
    }
    services.dialog_paths.clear();

    c.retype(f);
    SavePath(f, path);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ExpectFields(path, c.saved);
    Fresh();
    WorkForm& g = FormOf(c.task);
    OpenPath(g, path);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    const std::string again = Scratch(std::string("again.") + Ext(c.task));
    SavePath(g, again);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(ReadFile(again), ReadFile(path));
  }
}

// An accepted open replaces the problem being entered as 关闭 does: every
// panel and list of that problem closes, so an Esc after it leaves the
// opened problem as the file gave it, and the problem calculates and saves
// as in a form that opened it fresh. A cancelled or refused open leaves the
// panel open, and its Esc brings back what the click had kept.
TEST_F(ProblemFilesTest, AnOpenedProblemLeavesNoPanelOfTheOneItReplaced) {
  const std::vector<std::string> carbon = {"210", "461", "2.568", "160", "353", "3"};
  const std::vector<std::string> silicon = {"210", "578", "3.744", "315", "343", "2"};
  enum class Open { Accepted, Cancelled, Refused };
  struct Case {
    const char* what;
    int task;
    Open open;
    std::function<void(WorkForm&)> file;     // the problem saved, then opened
    std::function<void(WorkForm&)> entered;  // the problem being entered
    std::function<void(WorkForm&)> panel;    // the panel or list left open
    platform::TextBox* WorkForm::*esc;       // the box Esc is pressed in
  };
  // Type C, 1800 mm, No.14, silicon steel with Nst 2, 500 kN.
  const auto ibeam_check = [&](WorkForm& f) {
    Support(f, 2, "1800");
    Section(f, 2);
    forms::I_form->Data1->MoveNext();
    forms::I_form->Data1->MoveNext();
    forms::I_form->v_com->Press();
    ASSERT_EQ(Module3.BeamName, "14");
    Material(f, silicon);
    Load(static_cast<LoadWorkForm&>(f), "500");
  };
  // Type B, 2500 mm, a rectangle 60 x 40 mm, 400 kN, carbon steel with Nst 3.
  const auto rectangle_check = [&](WorkForm& f) {
    Support(f, 1, "2500");
    Section(f, 0);
    Enter(f, *f.b_text, "60");
    Enter(f, *f.w_text, "40");
    Load(static_cast<LoadWorkForm&>(f), "400");
    Material(f, carbon);
  };
  // Type B, 3000 mm, a tube 50 / 30 mm, Q235.
  const auto tube = [](WorkForm& f) {
    Support(f, 1, "3000");
    Section(f, 2);
    Enter(f, *f.b_text, "50");
    Enter(f, *f.w_text, "30");
    Material(f, Q235("2"));
  };
  // Type B, 2000 mm, Q235 with Nst 2, 100 kN: a rectangle of ratio 1.5, a circle.
  const auto rectangle_design = [](WorkForm& f) {
    Support(f, 1, "2000");
    Section(f, 0);
    Enter(f, *f.w_text, "1.5");
    Material(f, Q235("2"));
    Load(static_cast<LoadWorkForm&>(f), "100");
  };
  const auto circle_design = [](WorkForm& f) {
    Support(f, 1, "2000");
    Section(f, 1);
    Material(f, Q235("2"));
    Load(static_cast<LoadWorkForm&>(f), "100");
  };
  const auto support_a = [](WorkForm& f) {
    f.typ_com->Press();
    ClickRow(f, *f.List1, 0);
  };
  const auto section = [](int row) { return [row](WorkForm& f) { Section(f, row); }; };
  const Case cases[] = {
      {"check: the diameter panel of a rectangle, an I-beam opened", 1, Open::Accepted, ibeam_check,
       rectangle_check, section(1), &WorkForm::b_text},
      {"check: the type A panel of a type B problem, a type A problem opened", 1, Open::Accepted,
       [](WorkForm& f) {
         Support(f, 0, "1200");
         Section(f, 0);
         Enter(f, *f.b_text, "60");
         Enter(f, *f.w_text, "40");
         Material(f, Q235("2.5"));
         Load(static_cast<LoadWorkForm&>(f), "80");
       },
       rectangle_check, support_a, &WorkForm::l_text},
      {"check: the support list of a rectangle, an I-beam opened", 1, Open::Accepted, ibeam_check,
       rectangle_check, [](WorkForm& f) { f.typ_com->Press(); }, &WorkForm::l_text},
      {"critical force: the triangle panel of a rectangle, a circle opened", 0, Open::Accepted,
       [](WorkForm& f) {
         Support(f, 1, "2000");
         Section(f, 1);
         Enter(f, *f.b_text, "50");
         Material(f, Q235("2"));
       },
       [](WorkForm& f) {
         Support(f, 1, "2000");
         Section(f, 0);
         Enter(f, *f.b_text, "60");
         Enter(f, *f.w_text, "40");
         Material(f, Q235("2"));
       },
       section(3), &WorkForm::b_text},
      {"critical force: the type A panel of a type D problem, a type B tube opened", 0, Open::Accepted, tube,
       [&](WorkForm& f) {
         tube(f);
         Support(f, 3, "3000");
       },
       support_a, &WorkForm::l_text},
      {"design: the ratio panel of a rectangle, a circle of ratio 2 opened", 2, Open::Accepted,
       [](WorkForm& f) {
         Support(f, 1, "2000");
         Section(f, 0);
         Enter(f, *f.w_text, "2");
         Section(f, 1);
         Material(f, Q235("2"));
         Load(static_cast<LoadWorkForm&>(f), "100");
       },
       rectangle_design,
       section(0), &WorkForm::w_text},
      {"design: the ratio panel of a circle designed, a rectangle opened", 2, Open::Accepted,
       rectangle_design,
       [](WorkForm& f) {
         Support(f, 2, "1500");
         Section(f, 1);
         Material(f, Q235("2"));
         Load(static_cast<LoadWorkForm&>(f), "800");
         f.cal_com->Press();
       },
       section(0), &WorkForm::w_text},
      {"design: the type B panel of a type D problem, a type A I-beam opened", 2, Open::Accepted,
       [](WorkForm& f) {
         Support(f, 0, "1000");
         Section(f, 2);
         Material(f, Q235("2"));
         Load(static_cast<LoadWorkForm&>(f), "300");
       },
       [](WorkForm& f) {
         Support(f, 3, "2000");
         Section(f, 1);
         Material(f, Q235("2"));
         Load(static_cast<LoadWorkForm&>(f), "300");
       },
       [](WorkForm& f) {
         f.typ_com->Press();
         ClickRow(f, *f.List1, 1);
       },
       &WorkForm::l_text},
      {"check: the open of an I-beam cancelled in the diameter panel", 1, Open::Cancelled, ibeam_check,
       rectangle_check, section(1), &WorkForm::b_text},
      {"critical force: a refused file opened in the type A panel", 0, Open::Refused, tube,
       [&](WorkForm& f) {
         tube(f);
         Support(f, 3, "3000");
       },
       support_a, &WorkForm::l_text},
      {"design: a refused file opened in the ratio panel", 2, Open::Refused,
       circle_design,
       rectangle_design,
       section(0), &WorkForm::w_text},
  };
  // Which panels and lists show, the picker and the panel buttons' captions.
  const auto panels = [](WorkForm& f) {
    std::vector<std::string> open;
    for (platform::ControlBase* c : std::initializer_list<platform::ControlBase*>{f.Frame1, f.Frame2, f.List1,
                                                                                   f.List2, f.back_lab})
      open.push_back(c->Visible() ? "shown" : "hidden");
    if (auto* g = dynamic_cast<LoadWorkForm*>(&f)) {
      open.push_back(g->Frame3->Visible() ? "shown" : "hidden");
      open.push_back(g->load_com->Caption());
    }
    open.push_back(forms::I_form.Loaded() ? "picker" : "no picker");
    for (platform::CommandButton* b : {f.typ_com, f.sep_com, f.cal_com})
      open.push_back(b->Caption() + (b->Enabled() ? "" : " disabled"));
    return open;
  };
  // The calls since the last Cls, the fill colour an earlier sketch left
  // in the pen aside.
  const auto sketch = [](WorkForm& f) {
    std::vector<platform::DrawCall> calls = testing::SinceCls(f.pic2->draw_log);
    for (platform::DrawCall& call : calls) call.pen.fill_color = 0;
    return calls;
  };
  const auto results = [] {
    const ColumnProblem& p = Module3;
    return std::vector<double>{p.WorkingStress, p.CheckSlenderness, p.NwCheck, p.NwDesign};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string ext = Ext(c.task);
    // The file, saved from the problem calculated.
    Fresh();
    WorkForm& maker = FormOf(c.task);
    c.file(maker);
    maker.cal_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    std::vector<std::string> fields = SavedFields(maker, "opened." + ext);
    const std::string path = Scratch("opened." + ext);

    // The file opened over the same problem with no panel open, and
    // calculated.
    Fresh();
    WorkForm& plain = FormOf(c.task);
    c.entered(plain);
    OpenPath(plain, path);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    const auto opened = Snapshot();
    const std::string name = Module3.BeamName;
    const std::vector<platform::DrawCall> drawn = sketch(plain);
    plain.cal_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    const auto calculated = Snapshot();
    const auto solved = results();
    const std::vector<std::string> shown = Texts(*plain.pic2);
    const std::string verdict = c.task == 1 ? forms::wd_form->warn_lab->Caption() : "";

    Fresh();
    WorkForm& f = FormOf(c.task);
    c.entered(f);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    const auto before = Snapshot();
    const std::vector<std::string> closed = panels(f);
    c.panel(f);
    const std::vector<std::string> left = panels(f);
    ASSERT_NE(left, closed);
    if (c.open != Open::Accepted) {
      if (c.open == Open::Cancelled) {
        services.boxes.clear();
        services.dialog_paths.push_back(std::nullopt);
        f.open_com->Press();
        EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
      } else {
        fields[c.task == 0 ? 0 : 5] = ".3";  // μ of no support type
        const std::string refused = Scratch("refused." + ext);
        WriteFile(refused, Line(fields));
        OpenPath(f, refused);
        EXPECT_EQ(services.LastPrompt(), kOpenError);
      }
      EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
      EXPECT_EQ(panels(f), left);
      Esc(f, *(f.*c.esc));
      EXPECT_EQ(Snapshot(), before) << "what the click kept";
      EXPECT_EQ(panels(f), closed);
      continue;
    }
    OpenPath(f, path);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(panels(f), closed);
    Esc(f, *(f.*c.esc));
    EXPECT_EQ(Snapshot(), opened);
    EXPECT_EQ(Module3.BeamName, name);
    testing::ExpectSameCalls(sketch(f), drawn, "the problem opened");
    f.cal_com->Press();
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(Snapshot(), calculated);
    EXPECT_EQ(results(), solved);
    EXPECT_EQ(Texts(*f.pic2), shown);
    if (c.task == 1) {
      EXPECT_EQ(forms::wd_form->warn_lab->Caption(), verdict);
    }
    const std::string again = Scratch("again." + ext);
    SavePath(f, again);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(ReadFile(again), ReadFile(path));
  }
}

TEST_F(ProblemFilesTest, AValueBeyondSingleRangeOrVanishingInASingleRefusesTheFileWhole) {
  struct Case {
    int task;
    size_t field;  // from 0
    const char* value;
  } cases[] = {
      // μ, l, E, a, b, σp, σs, section, Dim1, Dim2, Pcr, λ
      {0, 0, "1e39"},    {0, 0, "1e-50"},  {0, 1, "1e36"},   {0, 1, "1e-50"},  {0, 2, "1e300"},
      {0, 2, "1e-300"},  {0, 3, "-1e39"},  {0, 4, "1e-46"},  {0, 5, "4e38"},   {0, 6, "1e-46"},
      {0, 8, "-1e36"},   {0, 9, "1e36"},   {0, 9, "1e-50"},  {0, 10, "1e39"},  {0, 11, "1e-50"},
      // mode, section, Dim1, Dim2, [σ], μ, l, P, a, b, E, σs, Nst, name
      {1, 2, "1e36"},    {1, 3, "1e-50"},  {1, 4, "1e300"},  {1, 5, "1e-300"}, {1, 6, "4e35"},
      {1, 7, "1e-50"},   {1, 8, "1e39"},   {1, 9, "-1e-60"}, {1, 10, "1e300"}, {1, 11, "1e-50"},
      {1, 12, "1e-50"},  {1, 12, "1e39"},
      // mode, section, Dim1, ratio, [σ], μ, l, P, a, b, E, σs, Nst
      {2, 2, "1e-50"},   {2, 3, "1e-50"},  {2, 3, "1e39"},   {2, 4, "1e300"},  {2, 6, "1e36"},
      {2, 7, "1e-50"},   {2, 10, "1e-300"}, {2, 12, "1e-50"},
  };
  // One form per kind: a refused file leaves it as it was for the next.
  for (int task : {0, 1, 2}) {
    Fresh();
    WorkForm& f = FormOf(task);
    // An earlier problem, not opened from a file.
    Module3.ColumnLength = 2;
    Module3.ElasticModulus = 1;
    Module3.Nst = 4;
    const auto before = Snapshot();
    for (const Case& c : cases) {
      if (c.task != task) continue;
      std::vector<std::string> fields = task == 0 ? kCritical : task == 1 ? kCheck : kDesign;
      SCOPED_TRACE(::testing::Message() << Ext(task) << " field " << c.field + 1 << " " << c.value);
      fields[c.field] = c.value;
      const std::string path = Scratch(std::string("p.") + Ext(task));
      WriteFile(path, Line(fields));
      OpenPath(f, path);
      ASSERT_EQ(services.boxes.size(), 1u);
      EXPECT_EQ(services.boxes[0].prompt, kOpenError);
      EXPECT_EQ(services.boxes[0].buttons, platform::vbCritical);
      EXPECT_EQ(services.boxes[0].title, "运行错误");
      EXPECT_EQ(Snapshot(), before);
      EXPECT_EQ(Module3.LastOpenPath, "");
      EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
    }
  }
  // The valid problems and a design ratio beyond what a redraw could write
  // in mm open.
  std::vector<std::string> ratio = kDesign;
  ratio[3] = "1e36";
  const std::vector<std::pair<int, std::vector<std::string>>> good = {
      {0, kCritical}, {1, kCheck}, {2, kDesign}, {2, ratio}};
  int shown = -1;
  WorkForm* form = nullptr;
  for (const auto& [task, fields] : good) {
    SCOPED_TRACE(Line(fields));
    if (task != shown) {
      Fresh();
      form = &FormOf(shown = task);
    }
    WorkForm& f = *form;
    if (f.open_i == 2) f.open_com->Press();
    const std::string path = Scratch(std::string("good.") + Ext(task));
    WriteFile(path, Line(fields));
    OpenPath(f, path);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(f.open_com->Caption(), "关闭(&C)");
  }
}

// A critical-force file the program saved, with a value that an entry
// refuses: a length or coefficient the support list and length box do not
// give, a section code that is no row of the list, sizes the size boxes
// refuse (a tube's inner diameter not below its outer one, a first size
// where the section has one), a material the dialog cannot have stored.
TEST_F(ProblemFilesTest, ACriticalForceFileWithAValueTheEntriesRefuseIsRefused) {
  Fresh();
  WorkForm& f = FormOf(0);
  Support(f, 2, "3000");
  Section(f, 2);
  Enter(f, *f.b_text, "50");
  Enter(f, *f.w_text, "30");
  f.mat_com->Press();
  ChooseRow(*forms::mat_form->mat_combo, "Q235钢");
  forms::mat_form->verify_com->Press();
  f.cal_com->Press();
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  ASSERT_TRUE(f.sig_lab3->Visible());
  const std::vector<std::string> saved = SavedFields(f, "tube.sd1");
  ASSERT_EQ(saved.size(), 12u);
  // μ, l, E, a, b, σp, σs, section, Dim1, Dim2, Pcr, λ
  ExpectEachRefused(f, "sd1", saved,
                    {
                        {"length 0", {{1, "0"}}},
                        {"length -3000 mm", {{1, "-3"}}},
                        {"μ 0", {{0, "0"}}},
                        {"μ -1", {{0, "-1"}}},
                        {"μ 0.3, no support type", {{0, "0.3"}}},
                        {"μ 0.7000001", {{0, "0.7000001"}}},
                        {"no μ", {{0, ""}}},
                        {"section 2.4", {{7, "2.4"}}},
                        {"section 0", {{7, "0"}}},
                        {"section 5", {{7, "5"}}},
                        {"no section", {{7, ""}}},
                        {"outer diameter -50 mm", {{8, "-.05"}}},
                        {"outer diameter 0", {{8, "0"}}},
                        {"inner diameter -30 mm", {{9, "-.03"}}},
                        {"inner diameter equal to the outer one", {{9, ".05"}}},
                        {"inner diameter above the outer one", {{9, ".06"}}},
                        {"a circle with a first size", {{7, "2"}}},
                        {"a triangle with a first size", {{7, "4"}}},
                        {"rectangle height -30 mm", {{7, "1"}, {9, "-.03"}}},
                        {"no E", {{2, ""}}},
                        {"no σp", {{5, ""}}},
                    });
}

// A check file the program saved, with a value that an entry refuses. The
// first rows are the files that showed a result: λ 0 or -125 and "Nw：4.4359"
// for the circle of 80 mm, 2500 mm, 400 kN (Nw 1.6669); Nw 3.2385 for the
// rectangle -60 x -40 of 1200 mm, 80 kN (Nw 1.4393); a negative σ and Nw for
// a negative load; the sketch of No.63c beside No.14's results.
TEST_F(ProblemFilesTest, ACheckFileWithAValueTheEntriesRefuseIsRefused) {
  // mode, section, Dim1, Dim2, [σ], μ, l, P, a, b, E, σs, Nst, name
  {
    SCOPED_TRACE("circle");
    Fresh();
    auto& f = static_cast<LoadWorkForm&>(FormOf(1));
    Support(f, 1, "2500");
    Section(f, 1);
    Enter(f, *f.b_text, "80");
    Material(f, {"210", "461", "2.568", "160", "353", "3"});
    Load(f, "400");
    f.cal_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_NEAR(Module3.NwCheck, 1.6669, 1e-4);
    EXPECT_EQ(forms::wd_form->warn_lab->Caption(), wd_form::kUnstable);
    ExpectEachRefused(f, "sd2", SavedFields(f, "circle.sd2"),
                      {
                          {"length 0", {{6, "0"}}},
                          {"length -2500 mm", {{6, "-2.5"}}},
                          {"μ 0", {{5, "0"}}},
                          {"μ -1", {{5, "-1"}}},
                          {"diameter -80 mm", {{3, "-.08"}}},
                          {"load -400 kN", {{7, "-400000"}}},
                          {"load 0", {{7, "0"}}},
                          {"μ 0.3, no support type", {{5, ".3"}}},
                          {"section 2.4", {{1, "2.4"}}},
                          {"section 4", {{1, "4"}}},
                          {"no section", {{1, ""}}},
                          {"diameter 0", {{3, "0"}}},
                          {"a circle with a first size", {{2, ".08"}}},
                          {"Nst 0", {{12, "0"}}},
                          {"Nst 0.99", {{12, ".99"}}},
                          {"no [σ]", {{4, ""}}},
                          {"no σs", {{11, ""}}},
                      });
  }
  {
    SCOPED_TRACE("rectangle");
    Fresh();
    auto& f = static_cast<LoadWorkForm&>(FormOf(1));
    Support(f, 0, "1200");
    Section(f, 0);
    Enter(f, *f.b_text, "60");
    Enter(f, *f.w_text, "40");
    Material(f, Q235("2.5"));
    Load(f, "80");
    f.cal_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_NEAR(Module3.NwCheck, 1.4393, 1e-4);
    ExpectEachRefused(f, "sd2", SavedFields(f, "rectangle.sd2"),
                      {
                          {"-60 x -40", {{2, "-.06"}, {3, "-.04"}}},
                          {"-60 x 40", {{2, "-.06"}}},
                          {"60 x -40", {{3, "-.04"}}},
                          {"load -80 kN", {{7, "-80000"}}},
                          {"width 0", {{2, "0"}}},
                      });
  }
  {
    SCOPED_TRACE("I-beam");
    Fresh();
    auto& f = static_cast<LoadWorkForm&>(FormOf(1));
    Support(f, 1, "3000");
    Section(f, 2);
    I_form& picker = forms::I_form.Get();
    picker.Data1->MoveNext();
    picker.Data1->MoveNext();
    ASSERT_EQ(picker.Text1->Text(), "14");
    picker.v_com->Press();
    Material(f, Q235("2"));
    Load(f, "100");
    f.cal_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    const std::vector<std::string> saved = SavedFields(f, "ibeam.sd2");
    ASSERT_EQ(saved[3], "3");
    ExpectEachRefused(f, "sd2", saved,
                      {
                          {"length -3000 mm", {{6, "-3"}}},
                          {"No.14's index named 63c", {{13, "\"63c\""}}},
                          {"No.14's index named 63C", {{13, "\"63C\""}}},
                          {"No.14's name beside the index of No.16", {{3, "4"}}},
                          {"index 3.5", {{3, "3.5"}}},
                          {"index 0", {{3, "0"}}},
                          {"index 35", {{3, "35"}}},
                          {"index -3", {{3, "-3"}}},
                          {"an I-beam with a first size", {{2, ".01"}}},
                      });
  }
}

// A design file the program saved, with a value that an entry refuses. The
// first rows are files that showed a design: "63.0mm" for the circle of
// 1500 mm, μ 0.7, 800 kN (69.0 mm) with a length or μ not above zero; too
// small a rectangle or I-beam for a negative length.
TEST_F(ProblemFilesTest, ADesignFileWithAValueTheEntriesRefuseIsRefused) {
  // mode, section, Dim1, ratio, [σ], μ, l, P, a, b, E, σs, Nst
  const std::vector<std::string> chromium = {"210", "980.7", "5.296", "750", "785", "3"};
  {
    SCOPED_TRACE("circle");
    Fresh();
    auto& f = static_cast<LoadWorkForm&>(FormOf(2));
    Support(f, 2, "1500");
    Section(f, 1);
    Material(f, chromium);
    Load(f, "800");
    f.cal_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_NEAR(Module3.Dim2, 0.069, 1e-6);
    const std::vector<std::string> saved = SavedFields(f, "circle.sd3");
    ASSERT_EQ(saved[2], "");
    ASSERT_EQ(saved[3], "0");
    ExpectEachRefused(f, "sd3", saved,
                      {
                          {"length 0", {{6, "0"}}},
                          {"length -1500 mm", {{6, "-1.5"}}},
                          {"μ 0", {{5, "0"}}},
                          {"μ -0.7", {{5, "-.7"}}},
                          {"μ 0.3, no support type", {{5, ".3"}}},
                          {"load -800 kN", {{7, "-800000"}}},
                          {"load 0", {{7, "0"}}},
                          {"section 2.4", {{1, "2.4"}}},
                          {"section 4", {{1, "4"}}},
                          {"a circle with a first size", {{2, ".5"}}},
                          {"a circle with a ratio -2", {{2, "0"}, {3, "-2"}}},
                          {"Nst 0.9", {{12, ".9"}}},
                          {"no E", {{10, ""}}},
                      });
  }
  {
    SCOPED_TRACE("rectangle");
    Fresh();
    auto& f = static_cast<LoadWorkForm&>(FormOf(2));
    Support(f, 1, "3000");
    Section(f, 0);
    Enter(f, *f.w_text, "2");
    Material(f, Q235("2.5"));
    Load(f, "200");
    f.cal_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ExpectEachRefused(f, "sd3", SavedFields(f, "rectangle.sd3"),
                      {
                          {"length -3000 mm", {{6, "-3"}}},
                          {"ratio 0", {{3, "0"}}},
                          {"ratio -2", {{3, "-2"}}},
                          {"a ratio without its first size", {{2, ""}}},
                          {"a first size 0.5", {{2, ".5"}}},
                      });
  }
  {
    SCOPED_TRACE("I-beam");
    Fresh();
    auto& f = static_cast<LoadWorkForm&>(FormOf(2));
    Support(f, 1, "2500");
    Section(f, 2);
    Material(f, Q235("2"));
    Load(f, "1000");
    f.cal_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ExpectEachRefused(f, "sd3", SavedFields(f, "ibeam.sd3"), {{"length -2500 mm", {{6, "-2.5"}}}});
  }
}

// A value that is not a finite number in a valid problem: a result is not
// written, and an entered value is no value the entries take, so the problem
// is refused as one still being entered, before the dialog.
TEST_F(ProblemFilesTest, NothingButFiniteNumbersIsWritten) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    int task;
    void (*spoil)(float value);
    float value;
    const char* prompt;
  } cases[] = {
      {"critical force", 0, [](float v) { Module3.CriticalForce = v; }, inf, kSaveError},
      {"slenderness", 0, [](float v) { Module3.Slenderness = v; }, nan, kSaveError},
      {"modulus", 0, [](float v) { Module3.ElasticModulus = v; }, -inf, kNoData},
      {"check size", 1, [](float v) { Module3.Dim1 = v; }, nan, kNoData},
      {"check load", 1, [](float v) { Module3.AxialLoad = v; }, inf, kNoData},
      {"design ratio", 2, [](float v) { SJ_form::file_dim2 = v; }, inf, kNoData},
      {"design Nst", 2, [](float v) { Module3.Nst = v; }, nan, kNoData},
  };
  int task = -1;
  WorkForm* f = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.task != task) {
      Fresh();
      f = &FormOf(task = c.task);
    }
    // A valid problem, opened.
    if (f->open_i == 2) f->open_com->Press();
    const std::string valid = Scratch(std::string("valid.") + Ext(c.task));
    WriteFile(valid, Line(c.task == 0 ? kCritical : c.task == 1 ? kCheck : kDesign));
    OpenPath(*f, valid);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    c.spoil(c.value);
    const std::string path = Scratch(std::string("spoilt.") + Ext(c.task));
    SavePath(*f, path);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, c.prompt);
    EXPECT_EQ(services.boxes[0].title, "运行错误");
    EXPECT_FALSE(std::filesystem::exists(path));
    services.dialog_paths.clear();
  }
}

// A file-size limit set for the user (ulimit -f) too small for the problem:
// 保存 of each task, in a process set up as the program sets up its own, says
// the file cannot be made, and the earlier file stays whole.
TEST_F(ProblemFilesTest, ASaveUnderAFileSizeLimitSaysSoAndKeepsTheEarlierFile) {
  for (int task = 0; task < 3; ++task) {
    SCOPED_TRACE(Ext(task));
    Fresh();
    WorkForm& f = FormOf(task);
    const std::string path = Scratch(std::string("kept.") + Ext(task));
    WriteFile(path, Line(task == 0 ? kCritical : task == 1 ? kCheck : kDesign));
    OpenPath(f, path);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_TRUE(platform::limit_testing::SaveFailsWholeUnderFileSizeLimit(path, kSaveError, [&] {
      SavePath(f, path);
      return services.LastPrompt();
    }));
  }
}

TEST_F(ProblemFilesTest, TheFullestProblemsSaveOpenInAFreshFormAndSaveAgainTheSame) {
  struct Case {
    const char* what;
    int task;
    void (*enter)(WorkForm& f);
  } cases[] = {
      {"critical force: a tube, calculated", 0,
       [](WorkForm& f) {
         Support(f, 2, "3000");
         Section(f, 2);
         Enter(f, *f.b_text, "50.5");
         Enter(f, *f.w_text, "30.3");
         f.mat_com->Press();
         ChooseRow(*forms::mat_form->mat_combo, "强铝");
         forms::mat_form->verify_com->Press();
         f.cal_com->Press();
       }},
      {"check: a rectangle, checked", 1,
       [](WorkForm& f) {
         auto& g = static_cast<LoadWorkForm&>(f);
         Support(g, 3, "1234.5");
         Section(g, 0);
         Enter(g, *g.b_text, "41.3");
         Enter(g, *g.w_text, "61.7");
         Material(g, {"206.5", "310.1", "1.17", "157.3", "241.9", "2.35"});
         Load(g, "97.35");
         g.cal_com->Press();
       }},
      {"check: an I-beam with its name", 1,
       [](WorkForm& f) {
         auto& g = static_cast<LoadWorkForm&>(f);
         Support(g, 0, "2500");
         Section(g, 2);
         forms::I_form->Data1->MoveLast();
         forms::I_form->v_com->Press();
         Material(g, Q235("2.5"));
         Load(g, "300");
         g.cal_com->Press();
       }},
      {"design: a rectangle of a ratio, designed", 2,
       [](WorkForm& f) {
         auto& g = static_cast<LoadWorkForm&>(f);
         Support(g, 2, "2000");
         Section(g, 0);
         Enter(g, *g.w_text, "1.75");
         Material(g, Q235("2.2"));
         Load(g, "200");
         g.cal_com->Press();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WorkForm& f = FormOf(c.task);
    c.enter(f);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    const std::string first = Scratch(std::string("first.") + Ext(c.task));
    SavePath(f, first);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();

    Fresh();
    WorkForm& g = FormOf(c.task);
    OpenPath(g, first);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    const std::string second = Scratch(std::string("second.") + Ext(c.task));
    SavePath(g, second);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(ReadFile(second), ReadFile(first));
  }
}

// A problem kept behind a link (a course folder): the save writes the
// linked file whole and keeps the link.
TEST_F(ProblemFilesTest, SavingOverALinkWritesTheLinkedFile) {
  Fresh();
  WorkForm& f = FormOf(0);
  Support(f, 2, "3000");
  Section(f, 2);
  Enter(f, *f.b_text, "50.5");
  Enter(f, *f.w_text, "30.3");
  f.mat_com->Press();
  ChooseRow(*forms::mat_form->mat_combo, "强铝");
  forms::mat_form->verify_com->Press();
  SavePath(f, Scratch("plain.sd1"));
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  const std::filesystem::path kept = platform::testing::LinkToCourseFile(Scratch("linked.sd1"));
  SavePath(f, Scratch("linked.sd1"));
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_TRUE(std::filesystem::is_symlink(Scratch("linked.sd1")));
  EXPECT_EQ(ReadFile(kept), ReadFile(Scratch("plain.sd1")));
}

// Links and FIFOs under the temporary names a save took from the process id:
// the save goes through, with no freeze, and writes nothing where they lead.
TEST_F(ProblemFilesTest, ASaveGoesOnPastEntriesPlantedUnderTemporaryNames) {
  Fresh();
  WorkForm& f = FormOf(0);
  Support(f, 2, "3000");
  Section(f, 1);
  Enter(f, *f.b_text, "50");
  f.mat_com->Press();
  ChooseRow(*forms::mat_form->mat_combo, "强铝");
  forms::mat_form->verify_com->Press();
  SavePath(f, Scratch("plain.sd1"));
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  std::filesystem::create_directories(Scratch("outside"));
  const std::filesystem::path victim = Scratch("outside/victim");
  platform::testing::WriteFile(victim, "victim\r\n");
  platform::testing::WriteFile(Scratch("prob.sd1"), "old\r\n");
  platform::testing::PlantUnderProcessIdNames(Scratch("prob.sd1"), victim);
  SavePath(f, Scratch("prob.sd1"));
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_FALSE(std::filesystem::is_symlink(Scratch("prob.sd1")));
  EXPECT_EQ(ReadFile(Scratch("prob.sd1")), ReadFile(Scratch("plain.sd1")));
  EXPECT_EQ(ReadFile(victim), "victim\r\n");
}

// The save writes the name the dialog gave, its case too, and the dialog
// asks before replacing that name: a file under another case of it is
// another file and stays as it was, one of exactly the name is replaced. An
// open still finds a file whatever the case of the name typed.
TEST_F(ProblemFilesTest, ASaveReplacesOnlyTheFileOfTheNameAsTyped) {
  Fresh();
  WorkForm& f = FormOf(1);
  WriteFile(Scratch("valid.sd2"), Line(kCheck));
  OpenPath(f, Scratch("valid.sd2"));
  ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
  SavePath(f, Scratch("saved.sd2"));
  const std::string saved = ReadFile(Scratch("saved.sd2"));
  ASSERT_FALSE(saved.empty());
  struct Case {
    const char* standing;  // a file that stood before the save
    const char* typed;     // the name the dialog gave
  } cases[] = {
      {"p.sd2", "P.sd2"},
      {"beam.sd2", "BEAM.SD2"},
      {"BEAM.sd2", "beam.SD2"},
      {"q.sd2", "q.sd2"},
  };
  const std::string other = "1,1,.05,.07,160000,1,2,100000,304000,1120,210000000,235000,2,\"14\"\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WriteFile(Scratch(c.standing), other);
    services.dialogs.clear();
    SavePath(f, Scratch(c.typed));
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ASSERT_EQ(services.dialogs.size(), 1u);
    EXPECT_TRUE(services.dialogs[0].save);
    EXPECT_TRUE(services.dialogs[0].flags & platform::cdlOFNOverwritePrompt);
    EXPECT_EQ(ReadFile(Scratch(c.typed)), saved);
    if (std::string(c.standing) != c.typed) {
      EXPECT_EQ(ReadFile(Scratch(c.standing)), other);
    }
  }
  // With "P.sd2" gone, an open of it finds "p.sd2".
  f.open_com->Press();  // closed
  std::filesystem::remove(Scratch("P.sd2"));
  OpenPath(f, Scratch("P.sd2"));
  EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
  EXPECT_EQ(f.open_com->Caption(), "关闭(&C)");
  EXPECT_EQ(Module3.BeamName, "14");
}

// 打开 of a name typed in another case, or without its extension, opens the
// file that stands; after an edit, 保存 offers that file under its own name,
// asks before replacing it, and the edit goes there: no second file is made.
TEST_F(ProblemFilesTest, ASaveAfterAnOpenOffersTheFileOpened) {
  const std::vector<std::string>* problems[] = {&kCritical, &kCheck, &kDesign};
  for (int task = 0; task < 3; ++task) {
    const std::string name = std::string("q.") + Ext(task);
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& typed : {std::string("Q"), upper}) {
      SCOPED_TRACE(typed + " for " + name);
      Fresh();
      std::filesystem::remove_all(Scratch(""));
      std::filesystem::create_directories(Scratch(""));
      WorkForm& f = FormOf(task);
      const std::string standing = Line(*problems[task]);
      WriteFile(Scratch(name), standing);
      OpenPath(f, Scratch(typed));
      ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
      ASSERT_EQ(f.open_com->Caption(), "关闭(&C)");
      Material(f, {"200", "300", "1.1", "150", "230", "3"});
      services.dialogs.clear();
      SavePath(f, platform::testing::kOfferedName);
      EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
      ASSERT_EQ(services.dialogs.size(), 1u);
      EXPECT_EQ(services.dialogs[0].file_name, Scratch(name));
      EXPECT_TRUE(services.dialogs[0].flags & platform::cdlOFNOverwritePrompt) << "asked before replacing it";
      const std::string written = ReadFile(Scratch(name));
      EXPECT_NE(written, standing) << "the edit";
      SavePath(f, Scratch("again.x"));
      EXPECT_EQ(ReadFile(Scratch("again.x")), written);
      const std::filesystem::directory_iterator entries(Scratch(""));
      EXPECT_EQ(std::distance(begin(entries), end(entries)), 2) << "no second file";
    }
  }
}

// The save writes the name of the I-beam picked last in double quotes on one
// line, whatever the section, so a name that holds a quote or a line end (a
// damaged or hand-edited file) is refused where it is opened; any other name
// beside a rectangle opens and is saved so that it opens again the same.
TEST_F(ProblemFilesTest, AnIBeamNameTheSaveCannotWriteBackRefusesTheFile) {
  struct Case {
    const char* field;  // the file's last field
    const char* name;   // the name opened, or nullptr when refused
  } cases[] = {
      {"No.20a\"", nullptr}, {"No\"20a", nullptr},     {"\"No\"20a\"", nullptr}, {"\"No.20\r\na\"", nullptr},
      {"20a", "20a"},        {"\"No.20a\"", "No.20a"}, {"\"20a, 20b\"", "20a, 20b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Fresh();
    WorkForm& f = FormOf(1);
    Module3.BeamName = "10";
    const auto before = Snapshot();
    std::vector<std::string> fields = kCheck;
    fields[13] = c.field;
    const std::string path = Scratch("name.sd2");
    WriteFile(path, Line(fields));
    OpenPath(f, path);
    if (!c.name) {
      ASSERT_EQ(services.boxes.size(), 1u);
      EXPECT_EQ(services.boxes[0].prompt, kOpenError);
      EXPECT_EQ(services.boxes[0].title, "运行错误");
      EXPECT_EQ(Snapshot(), before);
      EXPECT_EQ(Module3.BeamName, "10");
      EXPECT_EQ(f.open_com->Caption(), "打开(&O)");
      continue;
    }
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(Module3.BeamName, c.name);
    const std::string again = Scratch("again.sd2");
    SavePath(f, again);
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    f.open_com->Press();  // closed
    Module3.BeamName.clear();
    OpenPath(f, again);
    EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
    EXPECT_EQ(Module3.BeamName, c.name);
  }
}

TEST_F(ProblemFilesTest, AByteOrderMarkChangesNothing) {
  const std::pair<int, std::vector<std::string>> problems[] = {{0, kCritical}, {1, kCheck}, {2, kDesign}};
  for (const auto& [task, fields] : problems) {
    SCOPED_TRACE(Ext(task));
    std::vector<double> plain;
    Fresh();
    WorkForm& f = FormOf(task);
    for (const std::string prefix : {"", "\xEF\xBB\xBF"}) {
      // The plain file's problem closed (its values stay) and spoilt.
      if (f.open_i == 2) f.open_com->Press();
      Module3 = ColumnProblem{};
      Module3.AppDir = DVQ11_DIR;
      const std::string path = Scratch(std::string(prefix.empty() ? "plain." : "marked.") + Ext(task));
      WriteFile(path, prefix + Line(fields));
      OpenPath(f, path);
      EXPECT_TRUE(services.boxes.empty()) << services.LastPrompt();
      EXPECT_EQ(f.open_com->Caption(), "关闭(&C)");
      if (prefix.empty())
        plain = Snapshot();
      else
        EXPECT_EQ(Snapshot(), plain);
    }
  }
  // A mark anywhere else is not skipped.
  Fresh();
  WorkForm& f = FormOf(1);
  WriteFile(Scratch("inner.sd2"),
            "1,\xEF\xBB\xBF" "1,.04,.06,160000,1,1,100000,304000,1120,210000000,235000,3,\" \"\r\n");
  OpenPath(f, Scratch("inner.sd2"));
  EXPECT_EQ(services.LastPrompt(), kOpenError);
}

}  // namespace
}  // namespace column
