// Times 求解 as a student presses it, the painting of the results included:
// the beam program's on its example beam and on a beam of three segments
// (two overhangs) carrying 30 loads of each kind (10 per segment), its loads
// on a 0.05 m grid and then off every grid, beside the fatigue program's on
// its torsion problem.
//   beam_solve_bench [REPEATS]
// prints the median and the least time of each, in ms, after one press to
// warm up. Run it from any folder; it calculates in a scratch folder.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/loader.h"
#include "platform/qt/testing.h"
#include "topics/beam/forms.h"
#include "topics/beam/test_support.h"
#include "topics/beam/work_form.h"
#include "topics/fatigue/test_support.h"

namespace {

struct Times {
  double median, least;
};

Times Time(int repeats, const std::function<void()>& press) {
  press();
  std::vector<double> ms;
  for (int i = 0; i < repeats; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    press();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.front()};
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  platform::testing::EnsureApp();
  platform::DrawSurface::KeepDrawLog(false);  // as a running program keeps none
  platform::testing::Services services;
  platform::add_library_folder(SOLVER_DIR);
  std::string tmpl = (std::filesystem::temp_directory_path() / "beam_benchXXXXXX").string();
  const std::filesystem::path dir = mkdtemp(tmpl.data());
  std::filesystem::current_path(dir);

  beam::BeamWorkForm& f = beam::forms::work_form.Get();
  f.Show();
  const auto solve_beam = [&](const beam::BeamProblem& p, const char* what) {
    f.problem = p;
    f.ProblemChanged();
    const Times t = Time(repeats, [&] {
      services.boxes.clear();
      f.cal_com->Press();
    });
    if (!services.boxes.empty() || !f.results) {
      std::fprintf(stderr, "%s: not calculated: %s\n", what, services.LastPrompt().c_str());
      std::exit(1);
    }
    std::printf("dvq2  %-40s N = %4d%s  median %8.2f ms  least %8.2f ms\n", what, f.results->stations.intervals,
                f.results->stations.under_read ? " (under-read)" : "             ", t.median, t.least);
  };
  solve_beam(beam::ExampleBeam(), "the example beam, 2 loads");
  solve_beam(beam::testing::NinetyLoads(beam::testing::OnTheGrid), "3 segments, 90 loads on a 0.05 m grid");
  solve_beam(beam::testing::NinetyLoads(
                 [](int s, int k) { return "0." + std::to_string(1000 + 97 * k + 13 * s).substr(1) + "7"; }),
             "3 segments, 90 loads off every grid");

  fatigue::FatigueWorkForm& g = fatigue::testing::ShownForm(fatigue::Task::Torsion);
  fatigue::testing::Enter(g, fatigue::testing::kTorsionReversed);
  const Times t = Time(repeats, [&] { g.cal_com->Press(); });
  std::printf("dvq12 %-40s                       median %8.2f ms  least %8.2f ms\n", "torsion, its worked problem",
              t.median, t.least);

  platform::testing::UnloadAll();
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
