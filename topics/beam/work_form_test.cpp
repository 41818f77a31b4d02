// The work form as a student meets it: the example beam answered at once;
// each box's refusal (its message, the box refocused with its text selected,
// nothing changed); Esc and a panel's button closing it with nothing taken;
// every change of the problem clearing the results and nothing else doing
// so; a calculation that fails painting nothing; the report's view; the help.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QScrollBar>

#include "platform/qt/services.h"
#include "topics/beam/beam_answer.h"
#include "topics/beam/beam_calc.h"
#include "topics/beam/beam_rules.h"
#include "topics/beam/load_table.h"
#include "topics/beam/sketches.h"
#include "topics/beam/test_support.h"
#include "topics/beam/title_form.h"

namespace beam {
namespace {

using testing::BeamFormTest;

class WorkFormTest : public BeamFormTest {
 protected:
  // The panel a case types into, opened from a fresh form on `problem`.
  static BeamWorkForm& On(const BeamProblem& problem) {
    BeamWorkForm& f = WorkForm();
    f.problem = problem;
    f.ProblemChanged();
    return f;
  }
  // The example beam's answer, painted.
  void Solve(BeamWorkForm& f) {
    services.boxes.clear();
    f.cal_com->Press();
    ASSERT_TRUE(services.boxes.empty()) << services.LastPrompt();
    ASSERT_TRUE(Answered(f));
  }
};

TEST_F(WorkFormTest, TheFirstOpeningShowsTheExampleAnd求解AnswersAtOnce) {
  title_form& t = forms::title_form.Get();
  t.Show();
  t.Label2_b_Click();
  ASSERT_TRUE(forms::work_form.Loaded());
  BeamWorkForm& f = *forms::work_form;
  EXPECT_EQ(f.problem, ExampleBeam());
  EXPECT_FALSE(f.rep_com->Visible()) << "no report before a calculation";
  const Segment& s = f.problem.segments[0];
  for (const std::string& text :
       {"P1=" + s.points[0].P.text + "kN", "q1=" + s.distributed[0].Q.text + "kN/m", "L=" + s.length.text + "m",
        "B=" + f.problem.sizes[0].text, "H=" + f.problem.sizes[1].text, std::string("已知条件：")})
    EXPECT_TRUE(Shows(*f.pic2, text)) << text;

  ASSERT_NO_FATAL_FAILURE(Solve(f));
  const BeamResults& r = *f.results;
  const std::vector<std::string> lines = AnswerLines(f.problem, r);
  EXPECT_TRUE(ShowsAll(*f.pic2, lines));
  EXPECT_EQ(lines.back().rfind("结论：", 0), 0u) << lines.back();
  // The extreme written on the diagram, with its place.
  ASSERT_TRUE(r.max_positive && r.x_positive);
  EXPECT_TRUE(Shows(*f.pic2, "M+max = " + MomentText(*r.max_positive)));
  EXPECT_TRUE(Shows(*f.pic2, "x = " + PositionText(*r.x_positive)));
  EXPECT_FALSE(Shows(*f.pic2, "已知条件：")) << "the answer stands where the data stood";
  // The diagram through every station read back.
  int outline = 0;
  for (const platform::DrawCall& c : platform::testing::SinceCls(f.pic2->draw_log))
    if (c.kind == platform::DrawKind::Line && c.pen.draw_width == 2 && c.color == platform::RGB(0, 110, 60)) ++outline;
  EXPECT_EQ(outline, static_cast<int>(r.x.size()) + 1);
  EXPECT_TRUE(f.rep_com->Visible());
}

// Each box's rule on what is typed into it: the message in a "数据错误" box,
// the box given the focus back with its text selected, nothing changed.
TEST_F(WorkFormTest, EachBoxRefusesWhatMakesNoBeamOrNoSection) {
  BeamProblem hollow = ExampleBeam();
  SetKind(hollow, kHollowCircle);
  hollow.sizes[0] = TypedOf("100");
  BeamProblem tee = TaskExample(kAllowedLoad);
  BeamProblem design = ExampleBeam();
  design.task = kDesign;
  struct Case {
    const char* what;
    BeamProblem problem;
    std::function<platform::TextBox*(BeamWorkForm&)> open;  // opens the panel, gives the box
    std::string text;
    const char* message;
  };
  const auto lengths = [](int i) {
    return [i](BeamWorkForm& f) {
      f.len_com->Press();
      return f.len_text[i];
    };
  };
  const auto load = [](int steps, platform::TextBox* LoadPanel::*box) {
    return [steps, box](BeamWorkForm& f) {
      f.load_com->Press();
      for (int k = 0; k < steps; ++k) f.Loads->next_com->Press();
      return (*f.Loads).*box;
    };
  };
  const auto size = [](int kind, int i) {
    return [kind, i](BeamWorkForm& f) {
      f.sec_com->Press();
      f.kind_combo->SetListIndex(kind - 1);
      return f.size_text[i];
    };
  };
  const auto stress = [](platform::TextBox* BeamWorkForm::*box) {
    return [box](BeamWorkForm& f) {
      f.sig_com->Press();
      return f.*box;
    };
  };
  const Case cases[] = {
      {"a length that is no number", ExampleBeam(), lengths(0), "5m", "梁长应为数值！"},
      {"a length of 0", ExampleBeam(), lengths(0), "0", "梁长应为正数！"},
      {"a length below the load's reach", ExampleBeam(), lengths(0), "4.9", "梁长应不小于其上载荷所及的 5 m！"},
      {"a length beyond single range", ExampleBeam(), lengths(0), "1e39", "梁长数值太大！"},
      {"an overhang of 0", tee, lengths(0), "0", "左外伸段长度应为正数！"},
      {"a point load past the end", ExampleBeam(), load(0, &LoadPanel::pos_text), "5.5",
       "第1个集中力的位置应在 0 ～ 5 m 之间！"},
      {"a point load before the start", ExampleBeam(), load(0, &LoadPanel::pos_text), "-0.1",
       "第1个集中力的位置应在 0 ～ 5 m 之间！"},
      {"a point load that is no number", ExampleBeam(), load(0, &LoadPanel::val_text), "30kN", "第1个集中力的大小应为数值！"},
      {"a distributed load running past the end", ExampleBeam(), load(1, &LoadPanel::len_text), "2.6",
       "第1个分布载荷的长度与起点之和应不大于 5 m！"},
      {"a distributed load of no length", ExampleBeam(), load(1, &LoadPanel::len_text), "0", "第1个分布载荷的长度应为正数！"},
      {"a load on the overhang past its end", tee, load(0, &LoadPanel::pos_text), "1.2",
       "左外伸段第1个集中力的位置应在 0 ～ 1 m 之间！"},
      {"an allowed stress of 0", ExampleBeam(), stress(&BeamWorkForm::ten_text), "0", "许用拉应力 [σ+] 应为正数！"},
      {"an allowed stress below 0", ExampleBeam(), stress(&BeamWorkForm::com_text), "-90", "许用压应力 [σ−] 应为正数！"},
      {"a width of 0", ExampleBeam(), size(kRectangle, 0), "0", "宽 B 应为正数！"},
      {"an inner diameter as large as the outer", hollow, size(kHollowCircle, 1), "100", "内径 Di 应小于外径 D0！"},
      {"a web as wide as the flange", tee, size(kTeeSection, 1), tee.sizes[0].text, "腹板宽 a 应小于翼缘宽 B！"},
      {"a height ratio of 0", design, size(kRectangle, 0), "0", "高宽比 H/B 应为正数！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BeamWorkForm& f = On(c.problem);
    platform::TextBox* box = c.open(f);
    const BeamProblem before = f.problem;
    services.boxes.clear();
    Type(f, *box, c.text);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].prompt, c.message);
    EXPECT_EQ(services.boxes[0].title, "数据错误");
    EXPECT_EQ(f.problem, before) << "nothing changed";
    EXPECT_TRUE(box->HasFocus());
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->SelLength(), static_cast<int>(QString::fromStdString(c.text).size()));
    forms::work_form.Unload();
  }
}

// Esc in a box, or the panel's button, closes the panel with nothing of it
// taken, a panel of several boxes also after some of them took Enter.
TEST_F(WorkFormTest, EscAndThePanelsButtonCloseItWithNothingTaken) {
  struct Case {
    const char* what;
    std::function<void(BeamWorkForm&)> type;  // opens the panel and types
    std::function<void(BeamWorkForm&)> close;
    std::function<platform::ControlBase*(BeamWorkForm&)> panel;
  };
  const auto esc = [](BeamWorkForm& f) { Key(f, Qt::Key_Escape); };
  const Case cases[] = {
      {"lengths", [](BeamWorkForm& f) {
         f.len_com->Press();
         Type(f, *f.len_text[0], "6", Qt::Key_A);
       },
       esc, [](BeamWorkForm& f) { return f.len_frame; }},
      {"stresses, the first taken by Enter", [](BeamWorkForm& f) {
         f.sig_com->Press();
         Type(f, *f.ten_text, "20");
         Type(f, *f.com_text, "30", Qt::Key_A);
       },
       esc, [](BeamWorkForm& f) { return f.sig_frame; }},
      {"stresses, closed by their button", [](BeamWorkForm& f) {
         f.sig_com->Press();
         Type(f, *f.ten_text, "20");
       },
       [](BeamWorkForm& f) { f.sig_com->Press(); }, [](BeamWorkForm& f) { return f.sig_frame; }},
      {"a new section kind with its sizes", [](BeamWorkForm& f) {
         f.sec_com->Press();
         f.kind_combo->SetListIndex(kSolidCircle - 1);
         Type(f, *f.size_text[0], "100", Qt::Key_A);
       },
       esc, [](BeamWorkForm& f) { return f.sec_frame; }},
      {"a load's value not entered", [](BeamWorkForm& f) {
         f.load_com->Press();
         Type(f, *f.Loads->val_text, "45", Qt::Key_A);
       },
       esc, [](BeamWorkForm& f) { return f.Loads->load_frame; }},
      {"a new load", [](BeamWorkForm& f) {
         f.load_com->Press();
         f.Loads->new_com->Press();
         Type(f, *f.Loads->pos_text, "1");
         Type(f, *f.Loads->val_text, "10", Qt::Key_A);
         Key(f, Qt::Key_Escape);  // back to the loads
       },
       esc, [](BeamWorkForm& f) { return f.Loads->load_frame; }},
      {"a type chosen and the list left", [](BeamWorkForm& f) { f.typ_com->Press(); },
       [](BeamWorkForm& f) { f.typ_com->Press(); }, [](BeamWorkForm& f) { return f.typ_list; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BeamWorkForm& f = WorkForm();
    ASSERT_NO_FATAL_FAILURE(Solve(f));
    c.type(f);
    c.close(f);
    EXPECT_FALSE(c.panel(f)->Visible());
    EXPECT_EQ(f.problem, ExampleBeam());
    EXPECT_TRUE(Answered(f)) << "the results stand";
    for (const platform::CommandButton* b : f.margin_com) {
      EXPECT_TRUE(b->Enabled()) << b->Caption();
      EXPECT_EQ(b->Caption().substr(b->Caption().size() - 3), "(+)");
    }
    EXPECT_TRUE(f.cal_com->Enabled());
    forms::work_form.Unload();
  }
}

// Every door that changes the problem drops the answer painted; one that
// changes nothing (the same value again) leaves it.
TEST_F(WorkFormTest, AnyChangeOfTheProblemClearsTheResultsShown) {
  struct Case {
    const char* what;
    std::function<void(BeamWorkForm&)> act;
    bool changes;
  };
  const Case cases[] = {
      {"another beam type", [](BeamWorkForm& f) {
         f.typ_com->Press();
         f.typ_list->SetListIndex(kRightOverhang - 1);
       },
       true},
      {"the same beam type", [](BeamWorkForm& f) {
         f.typ_com->Press();
         f.typ_list->SetListIndex(kSimplySupported - 1);
         f.typ_com->Press();
       },
       false},
      {"a length", [](BeamWorkForm& f) {
         f.len_com->Press();
         Type(f, *f.len_text[0], "6");
       },
       true},
      {"the same length", [](BeamWorkForm& f) {
         f.len_com->Press();
         Type(f, *f.len_text[0], "5");
       },
       false},
      {"a load's value", [](BeamWorkForm& f) {
         f.load_com->Press();
         Type(f, *f.Loads->val_text, "31");
       },
       true},
      {"a load's value again", [](BeamWorkForm& f) {
         f.load_com->Press();
         Type(f, *f.Loads->val_text, "30");
       },
       false},
      {"a load added", [](BeamWorkForm& f) {
         f.load_com->Press();
         f.Loads->new_com->Press();
         Type(f, *f.Loads->pos_text, "1");
         Type(f, *f.Loads->val_text, "10");
       },
       true},
      {"a load deleted", [](BeamWorkForm& f) {
         f.load_com->Press();
         f.Loads->del_com->Press();
       },
       true},
      {"the task", [](BeamWorkForm& f) {
         f.task_com->Press();
         f.task_list->SetListIndex(kAllowedLoad - 1);
       },
       true},
      {"a size", [](BeamWorkForm& f) {
         f.sec_com->Press();
         Type(f, *f.size_text[0], "150");
         Type(f, *f.size_text[1], "240");
       },
       true},
      {"another kind", [](BeamWorkForm& f) {
         f.sec_com->Press();
         f.kind_combo->SetListIndex(kSolidCircle - 1);
         Type(f, *f.size_text[0], "200");
       },
       true},
      {"an allowed stress", [](BeamWorkForm& f) {
         f.sig_com->Press();
         Type(f, *f.ten_text, "10");
         Type(f, *f.com_text, "12");
       },
       true},
      {"the report looked at", [](BeamWorkForm& f) {
         f.rep_com->Press();
         f.rep_com->Press();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BeamWorkForm& f = WorkForm();
    ASSERT_NO_FATAL_FAILURE(Solve(f));
    const std::string first = AnswerLines(f.problem, *f.results)[0];
    services.answers = {platform::vbOK};
    c.act(f);
    EXPECT_NE(f.problem == ExampleBeam(), c.changes);
    EXPECT_EQ(Answered(f), !c.changes);
    EXPECT_EQ(Shows(*f.pic2, first), !c.changes);
    EXPECT_EQ(f.rep_com->Visible(), !c.changes);
    forms::work_form.Unload();
  }
}

// 求解 refuses a problem the core refuses, with its message; a calculation
// that fails says so and paints no result, the one before it gone too.
TEST_F(WorkFormTest, ARefusedOrFailedCalculationPaintsNoResult) {
  BeamWorkForm& f = WorkForm();
  ASSERT_NO_FATAL_FAILURE(Solve(f));
  f.load_com->Press();
  services.answers = {platform::vbOK, platform::vbOK};
  f.Loads->del_com->Press();
  f.Loads->del_com->Press();
  f.load_com->Press();
  services.boxes.clear();
  f.cal_com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, kNoLoads);
  EXPECT_EQ(services.boxes[0].title, "数据错误");
  EXPECT_FALSE(Answered(f));

  f.problem = ExampleBeam();
  f.ProblemChanged();
  ASSERT_NO_FATAL_FAILURE(Solve(f));
  const std::optional<BeamResults> calculated = f.results;
  f.kr261_file = "no_such_solver.dll";
  services.boxes.clear();
  f.cal_com->Press();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].prompt, kBeamCalcFailed);
  EXPECT_EQ(services.boxes[0].title, "运行错误");
  EXPECT_FALSE(Answered(f));
  EXPECT_FALSE(Shows(*f.pic2, AnswerLines(ExampleBeam(), *calculated).back()));
  EXPECT_TRUE(Shows(*f.pic2, "已知条件："));
}

// The answer and the report the solver wrote, in a view over pic2 that
// scrolls; Esc closes it.
TEST_F(WorkFormTest, TheReportShowsTheSolversOwnWords) {
  BeamWorkForm& f = WorkForm();
  ASSERT_NO_FATAL_FAILURE(Solve(f));
  f.rep_com->Press();
  ASSERT_TRUE(f.rep_text->Visible());
  EXPECT_EQ(f.rep_com->Caption(), "计算书(-)");
  EXPECT_TRUE(f.rep_text->isReadOnly());
  std::string answer;
  for (const std::string& line : AnswerLines(f.problem, *f.results)) answer += line + "\n";
  EXPECT_EQ(f.rep_text->Text(), answer + "\n" + BeamWorkForm::kReportHeading + "\n" + f.results->report);
  EXPECT_NE(f.results->report.find("MAXIMUM BENDING MOMENT"), std::string::npos);
  EXPECT_GT(f.rep_text->verticalScrollBar()->maximum(), 0) << "longer than the view: it scrolls";
  EXPECT_FALSE(f.cal_com->Enabled());
  Key(f, Qt::Key_Escape);
  EXPECT_FALSE(f.rep_text->Visible());
  EXPECT_EQ(f.rep_com->Caption(), "计算书(+)");
  EXPECT_TRUE(Answered(f));
}

// Loads placed where no station count within the report's most meets them
// all: the warning beside the answer, in red.
TEST_F(WorkFormTest, AMaximumThatMayBeUnderReadIsSaidBesideTheAnswer) {
  BeamProblem p = ExampleBeam();
  ASSERT_FALSE(Enter(p, {Field::kPointPosition, 0, 0}, "1.23456789"));
  BeamWorkForm& f = On(p);
  ASSERT_NO_FATAL_FAILURE(Solve(f));
  EXPECT_TRUE(f.results->stations.under_read);
  EXPECT_EQ(f.results->stations.intervals, kMaxIntervals);
  bool red = false;
  for (const platform::DrawCall& c : platform::testing::SinceCls(f.pic2->draw_log))
    if (c.kind == platform::DrawKind::Print && c.text.toStdString() == kUnderRead) red = c.color == platform::RGB(210, 0, 0);
  EXPECT_TRUE(red);
  EXPECT_TRUE(ShowsAll(*f.pic2, AnswerLines(f.problem, *f.results)));
}

// An answer longer than the band: the lines it holds, the count of the rest
// and where they stand, the warning still beside them; the report view holds
// every line.
TEST_F(WorkFormTest, AnAnswerLongerThanTheBandSaysWhereTheRestStands) {
  BeamProblem p = testing::NinetyLoads(testing::OnTheGrid);
  p.task = kAllowedLoad;
  BeamWorkForm& f = On(p);
  ASSERT_NO_FATAL_FAILURE(Solve(f));
  const std::vector<std::string> lines = AnswerLines(f.problem, *f.results);
  ASSERT_GT(lines.size(), 90u);
  const std::vector<std::string> painted = Painted(*f.pic2);
  const auto more = std::find_if(painted.begin(), painted.end(),
                                 [](const std::string& t) { return t.rfind("……其余 ", 0) == 0; });
  ASSERT_NE(more, painted.end());
  // The lines before it are the answer's first, in order.
  const auto first = std::find(painted.begin(), painted.end(), lines[0]);
  ASSERT_NE(first, painted.end());
  const size_t kept = static_cast<size_t>(more - first);
  EXPECT_TRUE(std::equal(first, more, lines.begin()));
  const size_t warned = f.results->stations.under_read ? 1 : 0;
  EXPECT_EQ(*more, sketch::MoreInReport(lines.size() - kept - warned));
  if (warned) {
    EXPECT_TRUE(Shows(*f.pic2, kUnderRead));
  }
  f.rep_com->Press();
  for (const std::string& line : lines) EXPECT_NE(f.rep_text->Text().find(line + "\n"), std::string::npos) << line;
}

// The examples of the help, one per task, give what the program answers.
TEST_F(WorkFormTest, TheHelpsExamplesAreThoseTheProgramAnswers) {
  std::string help = platform::testing::ReadFile(std::string(SOURCE_DIR) + "/launcher/dvq_help.html");
  const size_t from = help.find("<h2 id=\"dvq2\">");
  ASSERT_NE(from, std::string::npos);
  help = help.substr(from, help.find("<h2", from + 1) - from);
  std::erase(help, ' ');
  for (int task : {kCheck, kDesign, kAllowedLoad}) {
    SCOPED_TRACE(TaskName(task));
    BeamWorkForm& f = On(TaskExample(task));
    ASSERT_NO_FATAL_FAILURE(Solve(f));
    std::vector<std::string> named = {MomentText(f.results->max_abs_moment)};
    const std::vector<std::string> lines = AnswerLines(f.problem, *f.results);
    // The verdict, the I-beam chosen, the factor and the loads it allows.
    for (size_t i = 1; i < lines.size(); ++i)
      if (lines[i].rfind("最大", 0) != 0) named.push_back(lines[i]);
    for (std::string text : named) {
      std::erase(text, ' ');
      EXPECT_NE(help.find(text), std::string::npos) << text;
    }
    forms::work_form.Unload();
  }
}

// F1 and 帮助 open the suite's help file, which the title form names.
TEST_F(WorkFormTest, TheHelpKeyAndButtonOpenTheHelp) {
  forms::title_form.Get().Show();
  EXPECT_EQ(platform::HelpFile(), platform::AppPath() + "\\..\\dvq.hlp");
  BeamWorkForm& f = WorkForm();
  forms::title_form.Unload();
  f.help_com->Press();
  EXPECT_EQ(services.keys_sent, std::vector<std::string>{"{F1}"});
  services.help_shown.clear();
  QTest::keyClick(f.windowHandle(), Qt::Key_F1);
  EXPECT_EQ(services.help_shown, std::vector<std::string>{platform::NativePath(platform::HelpFile())});
}

}  // namespace
}  // namespace beam
