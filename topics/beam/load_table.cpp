/*
 * Builds a floating table of every load, one grid per segment placed side by side, and paints it
 * into rec_pic at the upper right of pic2. Paint rebuilds grids_ from LoadsInOrder on each call,
 * so the grids and the hit test in rec_pic_MouseDown always match the last painting. covers_panel_
 * records whether the table hid the load panel by overlapping it, so Paint and Hide change the
 * panel only when that state changes.
 */
#include "topics/beam/load_table.h"

#include <algorithm>
#include <optional>
#include <string>

#include "topics/beam/load_panel.h"
#include "topics/beam/work_form.h"
#include "topics/kit/panels.h"
#include "topics/kit/record_panel.h"

namespace beam {

using platform::RGB;

namespace {

constexpr int kEsc = 27;
// Twips: the columns of a segment's grid, the rows, the room around.
const std::vector<double> kColumns = {560, 820, 820, 1250};
constexpr double kRowHeight = 260;
constexpr double kMargin = 150;
constexpr double kTitle = 330;
constexpr double kGap = 200;

// Sums the four column widths: 560 + 820 + 820 + 1250 = 3450 twips per grid.
double GridWidth() {
  double w = 0;
  for (double c : kColumns) w += c;
  return w;
}

// A value with its unit as typed, "" for a box not filled in.
std::string WithUnit(const Typed& t, const char* unit) { return t.entered() ? t.text + " " + unit : ""; }

}  // namespace

LoadTable::LoadTable(BeamWorkForm& form) : f_(form) {
  rec_frame = new platform::Frame(&f_);
  rec_frame->SetBorderStyle(0);
  rec_frame->SetVisible(false);
  rec_pic = new platform::PictureBox(rec_frame);
  rec_pic->SetBorderStyle(1);
  rec_pic->SetAutoRedraw(true);
  rec_pic->SetBackColor(RGB(236, 240, 248));
  rec_pic->SetFont({"楷体_GB2312", 9});
  rec_pic->MouseDown = [this](int, int, double x, double y) { rec_pic_MouseDown(x, y); };
  rec_pic->KeyDown = [this](int& k, int) { rec_pic_KeyDown(k); };
}

bool LoadTable::Shown() const { return rec_frame->Visible(); }

void LoadTable::Show() {
  rec_frame->SetVisible(true);
  rec_frame->SetEnabled(true);
  rec_frame->ZOrder(0);
  Paint();
}

void LoadTable::Hide() {
  kit::record_panel::Hide(*rec_frame);
  // Only a panel that this table hid is shown again.
  if (covers_panel_) {
    covers_panel_ = false;
    CoverPanel(false);
  }
}

void LoadTable::CoverPanel(bool cover) {
  platform::Frame& panel = *f_.Loads->load_frame;
  // The panel comes back only if its toggle is still open; otherwise it stays hidden.
  if (cover || f_.load_i != kit::kPanelOpen) {
    kit::record_panel::Hide(panel);
    return;
  }
  panel.SetVisible(true);
  panel.SetEnabled(true);
  f_.AllDraw();  // the load shown lit
}

void LoadTable::Refresh() {
  if (Shown()) Paint();
}

void LoadTable::Paint() {
  const BeamProblem& p = f_.problem;
  const std::vector<LoadRef> refs = LoadsInOrder(p);
  const int segments = static_cast<int>(p.segments.size());
  grids_.clear();
  int most = 0;
  for (int s = 0; s < segments; ++s) {
    kit::RecordGrid g;
    // Grids sit side by side; the second starts at 150 + 1 × (3450 + 200) = 3800.
    g.left = kMargin + s * (GridWidth() + kGap);
    g.top = kMargin + kTitle;
    g.widths = kColumns;
    g.row_height = kRowHeight;
    g.text_x = 60;
    g.text_y = 30;
    g.picked_columns = 4;
    g.headings = {"载荷", "位置/m", "长度/m", "数值"};
    std::vector<LoadRef> rows;
    for (const LoadRef& r : refs)
      if (r.segment == s) rows.push_back(r);
    g.rows = static_cast<int>(rows.size());
    most = std::max(most, g.rows);
    // Row i is 1-based, so it reads rows[i - 1]; column j gives symbol, position, length
    // (distributed loads only) and value with unit.
    g.cell = [&p, rows](int i, int j) -> std::string {
      const LoadRef& r = rows[i - 1];
      const Segment& seg = p.segments[r.segment];
      switch (r.kind) {
        case LoadKind::kPoint: {
          const PointLoad& l = seg.points[r.index];
          return j == 0 ? LoadSymbol(r) : j == 1 ? l.Y.text : j == 2 ? "" : WithUnit(l.P, kForceUnit);
        }
        case LoadKind::kDistributed: {
          const DistributedLoad& l = seg.distributed[r.index];
          return j == 0   ? LoadSymbol(r)
                 : j == 1 ? l.O.text
                 : j == 2 ? l.K.text
                          : WithUnit(l.Q, kIntensityUnit);
        }
        case LoadKind::kCouple: {
          const Couple& l = seg.couples[r.index];
          return j == 0 ? LoadSymbol(r) : j == 1 ? l.S.text : j == 2 ? "" : WithUnit(l.U, kMomentUnit);
        }
      }
      return "";
    };
    grids_.push_back(std::move(g));
  }
  // For two segments: 300 + 6900 + 200 = 7400 wide; with at most 3 loads: 300 + 330 + 4 × 260 =
  // 1670 high, the extra row holding the headings.
  const double width = 2 * kMargin + segments * GridWidth() + (segments - 1) * kGap;
  const double height = 2 * kMargin + kTitle + (most + 1) * kRowHeight;
  // The right edge sits 120 twips inside pic2's right edge.
  rec_frame->Move(f_.pic2->Left() + f_.pic2->Width() - width - 120, f_.pic2->Top() + 120, width, height);
  rec_pic->Move(0, 0, width, height);
  const platform::Frame& panel = *f_.Loads->load_frame;
  // Strict comparisons, so frames that only touch at an edge do not count as covering.
  const bool covers = rec_frame->Left() < panel.Left() + panel.Width() && panel.Left() < rec_frame->Left() + width &&
                      rec_frame->Top() < panel.Top() + panel.Height() && panel.Top() < rec_frame->Top() + height;
  // CoverPanel runs only on a change, so the beam is not redrawn on every paint.
  if (covers != covers_panel_) {
    covers_panel_ = covers;
    CoverPanel(covers);
  }
  rec_pic->Scale();
  rec_pic->Cls();
  // Each grid under its segment's name; the load shown in the panel picked.
  const std::optional<LoadRef> shown = f_.Loads->Shown();
  for (int s = 0; s < segments; ++s) {
    const kit::RecordGrid& g = grids_[s];
    rec_pic->SetForeColor(RGB(0, 0, 128));
    rec_pic->SetCurrentX(g.left);
    rec_pic->SetCurrentY(kMargin);
    // A single segment is headed "梁"; a length not entered shows "?".
    rec_pic->Print(std::string(segments == 1 ? "梁" : SegmentName(p.type, s)) + "（" + LengthSymbol(p.type, s) + " = " +
                   (p.segments[s].length.entered() ? p.segments[s].length.text + " m" : "?") + "）");
    // picked is the 1-based row of the shown load in this segment, or 0 when the load lies
    // elsewhere.
    int picked = 0;
    int row = 0;
    for (const LoadRef& r : refs) {
      if (r.segment != s) continue;
      ++row;
      if (shown && r == *shown) picked = row;
    }
    kit::PaintGrid(*rec_pic, g, picked);
  }
}

void LoadTable::rec_pic_MouseDown(double x, double y) {
  // Presses are ignored while a new load is being entered.
  if (f_.Loads->Adding()) return;
  const std::vector<LoadRef> refs = LoadsInOrder(f_.problem);
  for (size_t s = 0; s < grids_.size(); ++s) {
    const int row = kit::GridRowAt(grids_[s], x, y);
    if (row == 0) continue;
    int seen = 0;
    for (size_t n = 0; n < refs.size(); ++n) {
      // seen counts this segment's loads until it reaches the pressed row; n is then that load's
      // index in LoadsInOrder. For example, the span's third row in the test is index 3, so Pick
      // gets 4.
      if (refs[n].segment != static_cast<int>(s) || ++seen != row) continue;
      f_.Loads->Pick(static_cast<int>(n) + 1);
      // When the table hid the panel, hiding the table brings the panel back; otherwise a repaint
      // moves the picked bar.
      if (covers_panel_)
        Hide();
      else
        Paint();
      return;
    }
  }
}

void LoadTable::rec_pic_KeyDown(int& KeyCode) {
  if (KeyCode != kEsc) return;
  // The key is cleared through the reference, so the Escape does not reach the form.
  KeyCode = 0;
  Hide();
  if (f_.Loads->rec_com->Visible()) f_.Loads->rec_com->SetFocus();
}

}  // namespace beam
