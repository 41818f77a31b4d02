// What the work form paints on pic2, from the problem and the results: the
// heading, the beam to scale with its supports, loads and segment lengths,
// the section with its sizes named, the known data, and after 求解 the
// bending-moment diagram under the beam and the answer's lines. Places are
// twips of the picture, worked out from its size; the kit's symbols draw the
// supports, arrowheads and dimension lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/qt/picture.h"
#include "topics/beam/beam_calc.h"
#include "topics/beam/beam_problem.h"
#include "topics/beam/load_list.h"

namespace beam::sketch {

using platform::PictureBox;

// The beam as it is drawn: its left end, twips per metre, the axis, and the
// ends of its segments in metres from the left end. A segment whose length
// is not an entered number above 0 is drawn as long as the mean of the
// others (1 m when none is), and its length is named "?".
struct BeamScale {
  double x0 = 0;
  double per_metre = 0;
  double y = 0;
  std::vector<double> ends;  // 0, end of segment 1, ... (segments + 1 values)
  std::vector<bool> known;   // per segment: its length entered
  double X(double metres) const { return x0 + per_metre * metres; }
};
BeamScale ScaleOf(const PictureBox& pic, const BeamProblem& p);

// The line of text at the top: the type, the task and the section kind.
void DrawHeading(PictureBox& pic, const BeamProblem& p);
// The beam, its supports, its loads with their values and units, and the
// segment lengths under it; the load `lit` (the load panel's) in its own
// colour, its label written whatever stands there.
void DrawBeam(PictureBox& pic, const BeamProblem& p, const BeamScale& s, const std::optional<LoadRef>& lit = {});
// The section in the lower right: its outline, each size named on a
// dimension line with its value when entered (for the design, the ratios
// beside it); the I-beam with its name and Wx.
void DrawSection(PictureBox& pic, const BeamProblem& p);
// The allowed stresses and the section's values in the lower left.
void DrawKnownData(PictureBox& pic, const BeamProblem& p);

// The bending-moment diagram under the beam from the stations read back:
// positive moments above its axis, negative below, the extremes marked with
// their values and places.
void DrawMoments(PictureBox& pic, const BeamResults& r, const BeamScale& s);
// The answer's lines in the lower band, in as many columns as they need; the
// verdict in its colour, the under-read warning in red beside them. Lines
// more than the band holds at its smallest size end in MoreInReport (the
// warning still painted). The right edge of the widest line painted.
double DrawAnswer(PictureBox& pic, const std::vector<std::string>& lines);
// The last line painted of an answer too long for the band.
std::string MoreInReport(size_t lines);
// The left edge of the section drawing (DrawSection).
double SectionLeft(const PictureBox& pic);

// A value as the drawing names it: its text as typed, without a leading
// minus sign (the arrow shows the direction).
std::string Magnitude(const Typed& t);

}  // namespace beam::sketch
