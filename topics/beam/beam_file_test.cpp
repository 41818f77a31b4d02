// The problem file: typed, saved and reopened gives the same problem and the
// same answer; a second save is byte for byte the first; a file that breaks a
// rule, or is not a whole problem, changes nothing; a failed save keeps the
// earlier file.
#include "topics/beam/beam_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/loader.h"
#include "platform/size_limit_testing.h"
#include "solvers/common/scratch.h"
#include "topics/beam/beam_answer.h"
#include "topics/beam/beam_calc.h"
#include "topics/beam/beam_rules.h"

namespace beam {
namespace {

namespace fs = std::filesystem;

class BeamFileTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::add_library_folder(SOLVER_DIR); }
  std::string Path(const char* name) const { return (dir_.path() / name).string(); }
  std::string Write(const char* name, const std::string& text) const {
    solver::testing::spit(Path(name), text);
    return Path(name);
  }
  static std::string ReadAll(const std::string& path) { return solver::testing::slurp(path); }

  solver::testing::ScratchDir dir_;
};

// Two overhangs with every kind of load, a T section, values typed with their
// own digits.
BeamProblem Typed3() {
  BeamProblem p;
  SetType(p, kBothOverhangs);
  p.task = kCheck;
  SetKind(p, kTeeSection);
  EXPECT_EQ(Enter(p, {Field::kLength, 0}, "1.20"), std::nullopt);
  EXPECT_EQ(Enter(p, {Field::kLength, 1}, "4.4"), std::nullopt);
  EXPECT_EQ(Enter(p, {Field::kLength, 2}, " 9.5E-1 "), std::nullopt);
  EXPECT_EQ(EnterLoad(p, 0, LoadKind::kPoint, 0, {"0.3", "+7"}), std::nullopt);
  EXPECT_EQ(EnterLoad(p, 1, LoadKind::kDistributed, 0, {"1.15", "2.05", "14.50"}), std::nullopt);
  EXPECT_EQ(EnterLoad(p, 2, LoadKind::kCouple, 0, {".95", "-3.3"}), std::nullopt);
  for (const auto& [box, text] : std::vector<std::pair<Box, const char*>>{
           {{Field::kAllowedTension}, "40"},
           {{Field::kAllowedCompression}, "1.2e2"},
           {{Field::kSize, 0, 0, 0}, "150"},
           {{Field::kSize, 0, 0, 1}, "30"},
           {{Field::kSize, 0, 0, 2}, "30.0"},
           {{Field::kSize, 0, 0, 3}, "160"},
           {{Field::kRatio, 0, 0, 0}, "0.2"}})
    EXPECT_EQ(Enter(p, box, text), std::nullopt);
  return p;
}

constexpr const char* kTyped3File =
    "6,1,7,1\r\n"
    "40,1.2e2\r\n"
    "150,30,30.0,160\r\n"
    "0.2,,\r\n"
    "1.20,1,0,0\r\n"
    "0.3,+7\r\n"
    "4.4,0,1,0\r\n"
    "1.15,2.05,14.50\r\n"
    "9.5E-1,0,0,1\r\n"
    ".95,-3.3\r\n";

TEST_F(BeamFileTest, SavedAndReopenedGivesTheSameProblemAndAnswer) {
  const BeamProblem typed = Typed3();
  ASSERT_TRUE(SaveProblem(typed, Path("beam.sdb")));
  EXPECT_EQ(ReadAll(Path("beam.sdb")), kTyped3File);
  BeamProblem opened = ExampleBeam();
  ASSERT_TRUE(OpenProblem(opened, Path("beam.sdb")));
  EXPECT_EQ(opened, typed);
  ASSERT_TRUE(SaveProblem(opened, Path("again.sdb")));
  EXPECT_EQ(ReadAll(Path("again.sdb")), ReadAll(Path("beam.sdb")));

  const Calculation before = Calculate(typed), after = Calculate(opened);
  ASSERT_TRUE(before.done);
  ASSERT_TRUE(after.done);
  EXPECT_EQ(AnswerLines(opened, after.results), AnswerLines(typed, before.results));
  EXPECT_EQ(after.results.report, before.results.report);

  // Every example saves and reopens whole.
  for (int task : {kCheck, kDesign, kAllowedLoad}) {
    const BeamProblem example = TaskExample(task);
    ASSERT_TRUE(SaveProblem(example, Path("example.sdb")));
    BeamProblem back;
    ASSERT_TRUE(OpenProblem(back, Path("example.sdb")));
    EXPECT_EQ(back, example);
  }
}

TEST_F(BeamFileTest, AFileThatBreaksARuleOrIsNotWholeChangesNothing) {
  struct Case {
    const char* name;
    std::string text;
    const char* cause;
  } cases[] = {
      {"a couple past its overhang", std::string(kTyped3File).replace(std::string(kTyped3File).rfind(".95"), 3, "1.5"),
       "右外伸段第1个力偶的位置应在 0 ～ 9.5E-1 m 之间！"},
      {"a flange as thick as the height",
       std::string(kTyped3File).replace(std::string(kTyped3File).find("30.0"), 4, "160"), "翼缘厚 C 应小于高 H！"},
      {"a length not a number", std::string(kTyped3File).replace(std::string(kTyped3File).find("4.4"), 3, "4,4"),
       kNotAProblemCause},
      {"a stress of zero", std::string(kTyped3File).replace(std::string(kTyped3File).find("40,"), 2, "0"),
       "许用拉应力 [σ+] 应为正数！"},
      {"a length beyond any range", std::string(kTyped3File).replace(std::string(kTyped3File).find("4.4"), 3, "4e400"),
       "跨段长度数值太大！"},
      {"beam type 7", std::string("7") + (kTyped3File + 1), kNotAProblemCause},
      {"eleven loads", std::string(kTyped3File).replace(std::string(kTyped3File).find("4.4,0,1,0"), 9, "4.4,0,11,0"),
       kNotAProblemCause},
      {"a record missing", std::string(kTyped3File).substr(0, std::string(kTyped3File).rfind(".95")),
       kNotAProblemCause},
      {"something after the last record", std::string(kTyped3File) + "1\r\n", kNotAProblemCause},
      {"empty", "", kNotAProblemCause},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BeamProblem p = ExampleBeam();
    std::string cause;
    EXPECT_FALSE(OpenProblem(p, Write("bad.sdb", c.text), &cause));
    EXPECT_EQ(cause, c.cause);
    EXPECT_EQ(p, ExampleBeam());
  }
  BeamProblem p = ExampleBeam();
  std::string cause;
  EXPECT_FALSE(OpenProblem(p, Path("missing.sdb"), &cause));
  EXPECT_EQ(cause, kNoFileCause);
  EXPECT_EQ(p, ExampleBeam());
}

TEST_F(BeamFileTest, AFailedSaveKeepsTheEarlierFile) {
  const std::string path = Write("old.sdb", "old\r\n");
  const BeamProblem p = Typed3();
  // No file may pass 40 bytes (a file-size limit set for the user, in a
  // process set up as the program sets up its own).
  EXPECT_EQ(platform::limit_testing::UnderFileSizeLimit(40,
                                                        [&] {
                                                          std::string cause;
                                                          return SaveProblem(p, path, &cause) ? "saved" : cause;
                                                        }),
            kFileTooLargeCause);
  EXPECT_EQ(ReadAll(path), "old\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
  // A problem no box would take is not saved.
  BeamProblem broken = p;
  broken.segments[2].couples[0].S = TypedOf("2");
  std::string cause;
  EXPECT_FALSE(SaveProblem(broken, path, &cause));
  EXPECT_EQ(cause, "右外伸段第1个力偶的位置应在 0 ～ 9.5E-1 m 之间！");
  EXPECT_EQ(ReadAll(path), "old\r\n");
  // A folder in the way of the name.
  fs::create_directory(Path("folder.sdb"));
  EXPECT_FALSE(SaveProblem(p, Path("folder.sdb"), &cause));
  EXPECT_EQ(cause, kNotWritableCause);
  // A save that can go through replaces the file whole.
  ASSERT_TRUE(SaveProblem(p, path));
  EXPECT_EQ(ReadAll(path), kTyped3File);
}

}  // namespace
}  // namespace beam
