/*
 * Draws the editor's node, member and load record tables into picture boxes that fill the form's
 * record frames, and lets a mouse press on a row pick that node or member. A record button shows
 * or hides its frame through Toggle and, once the frame is shown and records exist, draws its
 * table. A mouse press redraws the table at the pressed point, and Paint hands the row found there
 * to a Picker, which may refuse it. The load table shares the member frame and picture, so the
 * frame shows whichever of the two was drawn last. Esc on a picture hides its frame and returns
 * the focus to a record button.
 */
#include "topics/frame/record_tables.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/numtext.h"
#include "topics/frame/frame_edit.h"
#include "topics/frame/record_panel.h"
#include "topics/frame/stiff_frame.h"
#include "topics/kit/record_table.h"

namespace frame {

using platform::RGB;

namespace {

// An unknown kind gives an empty cell.
const char* SupportText(int kind) {
  switch (kind) {
    case kNoSupport: return "无";
    case kPin: return "固定铰支端";
    case kRoller: return "活动铰支端";
    case kFixedEnd: return "固支端";
    default: return "";
  }
}

// The control can take the focus: shown with all its containers, and enabled.
bool CanFocus(const platform::CommandButton* b) {
  // A null button counts as unable to take the focus, as does a hidden or disabled one.
  return b && b->Widget()->isVisible() && b->Widget()->isEnabled();
}

}  // namespace

// One table's measures (twips) and columns.
struct RecordTables::Design {
  platform::Frame& frame;
  platform::PictureBox& pic;
  int rows;            // n
  double row_height;   // h
  int columns;         // c
  // Sizes include a margin beyond the cells: a 6-column node table is 6*8U+2U = 50U wide.
  double frame_width;
  double frame_height;
  double heading_y;
  double text_x;       // of column 0
  int open_line;       // the inner vertical line left out, or -1
  int picked_columns;  // how many columns of the picked row are yellow
  std::vector<std::string> headings;
  std::function<std::string(int i, int j)> cell;
};

RecordTables::RecordTables(Stiff_Frame& form) : f_(form) {
  // Each picture fills its frame and keeps what is drawn on it (auto-redraw), so the table
  // survives repaints.
  const auto picture = [](platform::Frame* frame, double points) {
    auto* pic = new platform::PictureBox(frame);
    pic->SetBorderStyle(0);
    pic->SetAutoRedraw(true);
    pic->SetBackColor(RGB(236, 240, 248));
    pic->SetFont({"楷体_GB2312", points});
    pic->Move(0, 0, frame->Width(), frame->Height());
    return pic;
  };
  NodeRecPic = picture(f_.NodeRec_Frame, 9);
  PoleRecPic = picture(f_.PoleRec_Frame, 8.25);
  // Mouse coordinates are rounded to whole twips, and the table is redrawn at that point; this is
  // how a press picks a row.
  NodeRecPic->MouseDown = [this](int, int, double x, double y) {
    NodeTableDraw(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
  };
  PoleRecPic->MouseDown = [this](int, int, double x, double y) {
    PoleTableDraw(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
  };
  NodeRecPic->KeyDown = [this](int& k, int) { NodeRecPic_KeyDown(k); };
  PoleRecPic->KeyDown = [this](int& k, int) { PoleRecPic_KeyDown(k); };
}

void RecordTables::Paint(const Design& d, int x, int y, const std::function<bool(int k)>& pick) {
  const double U = f_.U;
  // Every column is 8U wide, and the frame is placed one U right of the main picture's left edge
  // and 40U down.
  const double w = 8 * U, h = d.row_height;
  d.frame.Move(f_.Main_Pic->Left() + U, 40 * U, d.frame_width, d.frame_height);
  platform::PictureBox& pic = d.pic;
  pic.Move(0, 0, d.frame_width, d.frame_height);
  pic.SetDrawWidth(1);
  pic.Cls();

  // The grid starts one U in from the picture's corner, so the heading and text positions are
  // passed relative to it, hence the "- U".
  const kit::RecordGrid grid{U,          U,          std::vector<double>(d.columns, w), h,
                             d.rows,     d.text_x - U, d.heading_y - U, d.open_line, d.picked_columns,
                             d.headings, d.cell};
  int picked = kit::GridRowAt(grid, x, y);
  // A row stays picked only if a pick function exists and accepts it. The load table passes none,
  // so its rows are never picked.
  if (picked && !(pick && pick(picked))) picked = 0;
  kit::PaintGrid(pic, grid, picked);
}

void RecordTables::NodeTableDraw(int x, int y) {
  const FrameModel& m = Model;
  const double U = f_.U;
  // The two displacement columns appear only while ResultsReady is -1. Otherwise the table has 6
  // columns, and the headings are cut to match further down.
  const int c = m.ResultsReady == -1 ? 8 : 6;
  const double h = 2 * U;
  // The height is a heading row plus one row per node: three nodes with h = 2U give 4*2U+2U = 10U.
  Design d{*f_.NodeRec_Frame,
           *NodeRecPic,
           m.NodeCount,
           h,
           c,
           c * 8 * U + 2 * U,
           (m.NodeCount + 1) * h + 2 * U,
           1.5 * U,
           2 * U,
           -1,
           2,
           {"节点编号", "  X", "  Y", "约束条件", "  Px", "  Py", "位移x", "位移y"},
           [](int i, int j) -> std::string {
             const FrameNode& p = Model.nodes[i];
             switch (j) {
               case 0: return platform::Str(i);
               case 1: return platform::Str(p.X);
               case 2: return platform::Str(p.Y);
               case 3: return SupportText(p.SupportKind);
               case 4: return platform::Str(p.Fx);
               case 5: return platform::Str(p.Fy);
               case 6: return FormatNumber(p.ux, 3);
               default: return FormatNumber(p.uy, 3);
             }
           }};
  d.headings.resize(c);
  Paint(d, x, y, Picker(NodeAdding, Model.CurrentNode, ShowNode));
}

void RecordTables::PoleTableDraw(int x, int y) {
  const FrameModel& m = Model;
  const double U = f_.U;
  const double h = 2 * U;
  // The size heading follows the section type: 1 gives H/B, 2 gives D, and any other type an empty
  // column.
  const char* sizes = m.FrameSectionType == 1 ? " H/B" : m.FrameSectionType == 2 ? " D" : "";
  Design d{*f_.PoleRec_Frame,
           *PoleRecPic,
           m.MemberCount,
           h,
           5,
           5 * 8 * U + 2 * U,
           (m.MemberCount + 1) * h + 2 * U,
           1.5 * U,
           2 * U,
           -1,
           2,
           {"杆件编号", sizes, "长度", "角度", "节点"},
           [](int i, int j) -> std::string {
             const FrameModel& m = Model;
             const FrameMember& p = m.members[i];
             switch (j) {
               case 0: return platform::Str(i);
               case 1:
                 if (m.FrameSectionType == 1) return platform::Str(p.H) + " /" + platform::Str(p.W);
                 if (m.FrameSectionType == 2) return platform::Str(p.D);
                 return "";
               case 2: return FormatNumber(p.L, 5);
               case 3: return FormatNumber(p.angle, 5);
               default: return platform::Str(int{p.node1}) + "-" + platform::Str(int{p.node2});
             }
           }};
  Paint(d, x, y, Picker(PoleAdding, Model.CurrentMember, ShowPole));
}

void RecordTables::LoadTableDraw(int x, int y) {
  const FrameModel& m = Model;
  const double U = f_.U;
  const double w = 8 * U, h = 3 * U;
  // With open_line 2, the line between columns 1 and 2 is left out, so the load kind text has two
  // column widths of room; column 2 is empty.
  Design d{*f_.PoleRec_Frame,
           *PoleRecPic,
           m.LoadCount,
           h,
           6,
           6 * w + 3 * U,
           (m.LoadCount + 1) * h + 3 * U,
           2 * U,
           3 * U,
           2,
           6,
           {"载荷编号", "载荷类型", "", "载荷值", "开始坐标", "结束坐标"},
           [](int i, int j) -> std::string {
             const MemberLoad& l = Model.loads[i];
             switch (j) {
               case 0: return platform::Str(i);
               case 1: return KindTableText(l.LoadKind);
               case 2: return "";
               // Only the magnitude is listed; the sign of the value does not appear.
               case 3: return platform::Str(std::fabs(l.value));
               case 4: return platform::Str(l.x1);
               default: return platform::Str(l.x2);
             }
           }};
  Paint(d, x, y, nullptr);
}

std::function<bool(int k)> RecordTables::Picker(const std::function<bool()>& adding, std::int16_t& current,
                                                const std::function<void(int k)>& show) {
  // The returned function holds references to adding, current and show, so those must outlive it.
  return [this, &adding, &current, &show](int k) {
    // While a record is being added, the pick is refused, and the current record and the drawing
    // stay as they are.
    if (adding && adding()) return false;
    current = static_cast<std::int16_t>(k);
    if (show) show(k);
    f_.FrameDraw();
    return true;
  };
}

// Returns true only when the frame has just been shown; callers draw the table then, and only if
// there are records.
bool RecordTables::Toggle(platform::Frame& frame, bool redraw) {
  if (frame.Visible()) {
    panel::Hide(frame);
    if (redraw) f_.FrameDraw();
    return false;
  }
  frame.SetEnabled(true);
  frame.SetVisible(true);
  return true;
}

void RecordTables::NodeRec_Com_Click() {
  if (Toggle(*f_.NodeRec_Frame, true) && Model.NodeCount > 0) NodeTableDraw(-1, -1);
}

void RecordTables::poleRec_Com_Click() {
  if (Toggle(*f_.PoleRec_Frame, true) && Model.MemberCount > 0) PoleTableDraw(-1, -1);
}

void RecordTables::LoadRec_Com_Click() {
  // The load table stands in the member table's frame; hiding it leaves the
  // picture as it is.
  if (Toggle(*f_.PoleRec_Frame, false) && Model.LoadCount > 0) LoadTableDraw(-1, -1);
}

void RecordTables::NodeRecPic_KeyDown(int& key) {
  // Esc while the frame is already hidden does nothing.
  if (key != panel::kEsc || !f_.NodeRec_Frame->Visible()) return;
  panel::Hide(*f_.NodeRec_Frame);
  f_.FrameDraw();
  if (NodeRec_Com) NodeRec_Com->SetFocus();
}

void RecordTables::PoleRecPic_KeyDown(int& key) {
  // Unlike the node table, the focus is moved here even when the frame was already hidden.
  if (key != panel::kEsc) return;
  if (f_.PoleRec_Frame->Visible()) {
    panel::Hide(*f_.PoleRec_Frame);
    f_.FrameDraw();
  }
  // From the load table the member panel is closed: back to the load panel.
  if (CanFocus(PoleRec_Com))
    PoleRec_Com->SetFocus();
  else if (LoadRec_Com)
    LoadRec_Com->SetFocus();
}

}  // namespace frame
