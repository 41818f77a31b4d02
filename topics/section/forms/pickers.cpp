/*
 * Builds three read-only pickers for rolled steel shapes on one base form, RolledPicker. It lays
 * out a name box bound to a table, x and y boxes, an optional angle box, a data control and an OK
 * button. On OK, the current row is read field by field through CellValue and handed, with the
 * typed place, to the subclass's Store, which calls the engine. A refusal shows a message and
 * keeps the picker open. Success and Esc both leave the work form idle and unload the picker.
 */
#include "topics/section/forms/pickers.h"

#include <limits>

#include "platform/entry.h"
#include "platform/runtime_error.h"
#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "topics/kit/panels.h"
#include "topics/section/forms/forms.h"
#include "topics/section/forms/jmxz_form.h"
#include "topics/section/section_core.h"

namespace section {

using platform::Label;
using platform::TextBox;

namespace {

// Character codes seen in KeyPress. Each handled key is set to 0 so the box does not also take it.
constexpr int kEsc = 27;
constexpr int kEnter = 13;
const platform::FontSpec kLabelFont{"宋体", 10.5, true};

// Labels size themselves to their caption and let the form's back colour show through.
Label* MakeLabel(QWidget* parent, const char* caption, double left, double top) {
  auto* lab = new Label(parent);
  lab->SetFont(kLabelFont);
  lab->SetBackStyle(platform::vbTransparent);
  lab->SetAutoSize(true);
  lab->SetCaption(caption);
  lab->Move(left, top);
  return lab;
}

TextBox* MakeBox(QWidget* parent, double left, double top, double width) {
  auto* box = new TextBox(parent);
  box->SetFont({"宋体", 10.5});
  box->Move(left, top, width, 330);
  return box;
}

// A field of the current row: NaN for a cell that is not a number (text,
// NULL) or a field the table lacks (a renamed column), infinity for one
// beyond double range; the stores refuse both.
FieldLookup CellValue(const platform::Recordset& rs) {
  // The lambda holds rs by reference, so the lookup is only good while that recordset lives;
  // Ok_Click uses it within one call. Text that fails IsNumber is screened out first, so a Val
  // error here yields infinity, as for "1e400".
  return [&rs](const std::string& field) {
    if (!rs.HasField(field)) return std::numeric_limits<double>::quiet_NaN();
    const std::string text = rs.Text(field);
    if (!platform::IsNumber(text)) return std::numeric_limits<double>::quiet_NaN();
    try {
      return platform::Val(text);
    } catch (const platform::RuntimeError&) {
      return std::numeric_limits<double>::infinity();
    }
  };
}

}  // namespace

RolledPicker::RolledPicker(const RolledTable& table, const Design& d) : table_(table) {
  Move(0, 0, d.width, d.height);
  SetBackColor(platform::RGB(192, 200, 216));
  const double inner = d.width - 240;
  Label1 = MakeLabel(this, d.name_caption, 120, 260);
  name_box = MakeBox(this, 1320, 220, inner - 1200);
  name_box->SetLocked(true);
  name_box->SetTabStop(false);  // read only: the focus starts in the x box

  coord_frame = new platform::Frame(this);
  coord_frame->SetFont({"宋体", 10.5});
  coord_frame->SetCaption(d.frame_caption);
  coord_frame->Move(120, 760, inner, 1335);
  MakeLabel(coord_frame, "横坐标：", 120, 400);
  x_box = MakeBox(coord_frame, 1020, 360, inner - 1620);
  MakeLabel(coord_frame, "mm", inner - 540, 400);
  MakeLabel(coord_frame, "纵坐标：", 120, 880);
  y_box = MakeBox(coord_frame, 1020, 840, inner - 1620);
  MakeLabel(coord_frame, "mm", inner - 540, 880);

  // Controls below the frame start here; the angle block takes 840 more. For the channel, whose
  // form is 4305 high, the data control lands at 3120 (bottom 3465). The OK button lands at 4305 −
  // 1.6·435 = 3609, below it.
  double top = 2280;
  alfa_text = nullptr;
  if (d.angle_line1) {
    MakeLabel(this, d.angle_line1, 120, top);
    MakeLabel(this, d.angle_line2, 120, top + 330);
    alfa_text = MakeBox(this, 1440, top + 290, 975);
    MakeLabel(this, "o", 2460, top + 200);
    top += 840;
  }
  Data1 = new platform::DataControl(this);
  Data1->Move(120, top, inner, 345);
  Data1->SetCaption(d.data_caption);
  Data1->SetRecordSource(table.table);
  Data1->SetReadOnly(true);
  Data1->Bind(name_box, table.name_field);

  ok_com = new platform::CommandButton(this);
  ok_com->SetFont({"宋体", 12, true});
  ok_com->SetCaption(d.ok_caption);
  ok_com->Move((d.width - 1455) / 2, d.height - 1.6 * 435, 1455, 435);

  Load = [this] { Form_Load(); };
  ok_com->Click = [this] { Ok_Click(); };
  for (TextBox* box : {x_box, y_box, alfa_text})
    if (box) box->GotFocus = [box] { kit::SelectOnFocus(*box); };
  // Enter moves x → y → angle (when present) → OK; Esc in any of these boxes cancels.
  BoxKey(*x_box, *y_box);
  if (alfa_text) {
    BoxKey(*y_box, *alfa_text);
    BoxKey(*alfa_text, *ok_com);
  } else {
    BoxKey(*y_box, *ok_com);
  }
}

void RolledPicker::BoxKey(TextBox& box, platform::ControlBase& next) {
  box.KeyPress = [this, &next](int& k) {
    if (k == kEsc) {
      k = 0;
      Cancel();
    } else if (k == kEnter) {
      k = 0;
      next.SetFocus();
    }
  };
}

// The defaults are written on every load, so a reopened picker starts from 0. The database path is
// built from AppDir, which must already end in a separator.
void RolledPicker::Form_Load() {
  x_box->SetText("0");
  y_box->SetText("0");
  if (alfa_text) alfa_text->SetText("0");
  Data1->SetDatabaseName(AppDir + table_.file);
}

// The work form is touched only if it is loaded, so a picker whose work form is gone still
// unloads.
void RolledPicker::Cancel() {
  if (jmxz_form* work = forms::jmxz_form.IfLoaded()) {
    work->Ena_Tru();
    work->Vis_Fal();
  }
  platform::Unload(*this);
}

// The checks run in order: a current row, then each box's text for a value too large, then the
// engine's checks in Store. The first failure shows its message and returns with the picker open.
void RolledPicker::Ok_Click() {
  const platform::Recordset* rs = Data1->RecordsetOf();
  if (!rs || rs->Bof() || rs->Eof()) {
    platform::MsgBox(kNoRow, platform::vbOKOnly, kMessageTitle);
    return;
  }
  for (TextBox* box : {x_box, y_box, alfa_text}) {
    if (box && platform::TooLarge(box->Text())) {
      platform::MsgBox(platform::kTooLarge, platform::vbOKOnly, kMessageTitle);
      kit::RefocusRefused(*box);
      return;
    }
  }
  jmxz_form& work = forms::jmxz_form.Get();
  const float X = platform::CSng(platform::Val(x_box->Text()));
  const float Y = platform::CSng(platform::Val(y_box->Text()));
  const float alpha = alfa_text ? platform::CSng(platform::Val(alfa_text->Text())) : 0.0f;
  // The work form's cha_width and cha_height go along so the engine can scale the stored drawing
  // sizes. A too-large refusal refocuses x, because the place is what overflowed.
  const std::string refused = Store(CellValue(*rs), X, Y, alpha, work.cha_width, work.cha_height);
  if (!refused.empty()) {
    platform::MsgBox(refused, platform::vbOKOnly, kMessageTitle);
    if (refused == kTooLargeMessage) kit::RefocusRefused(*x_box);
    return;
  }
  work.steel_list->SetVisible(false);
  // Draws the entry at index SteelCount, the one Store has just appended, before the work form is
  // made idle and the picker unloaded.
  work.SteelDraw(*work.pic2, ElementLists.steel[ElementLists.SteelCount]);
  work.Ena_Tru();
  work.Vis_Fal();
  platform::Unload(*this);
}

// With null angle lines there is no angle box, so alpha reaches Store as 0, and I_form::Store
// ignores it.
I_form::I_form()
    : RolledPicker(IBeamTable(), {3120, 3765, "工字钢型号：", "工字钢形心坐标", "工字钢型号", "确定(&v)", nullptr,
                                  nullptr}) {}

std::string I_form::Store(const FieldLookup& field, float X, float Y, float, float cw, float ch) {
  return AddIBeam(IBeamRowOf(field), X, Y, cw, ch);
}

Cao_form::Cao_form()
    : RolledPicker(ChannelTable(), {2940, 4305, "槽钢型号：", "腹板外边缘中点坐标", "槽钢", "确  定", "开口方向与",
                                    "横坐标夹角："}) {}

std::string Cao_form::Store(const FieldLookup& field, float X, float Y, float alpha, float cw, float ch) {
  return AddChannel(ChannelRowOf(field), X, Y, alpha, cw, ch);
}

angle_steel::angle_steel()
    : RolledPicker(AngleTable(), {2760, 4245, "角钢型号：", "角钢顶点坐标", "等边角钢", "确  定", "对称轴与",
                                  "横坐标夹角："}) {}

std::string angle_steel::Store(const FieldLookup& field, float X, float Y, float alpha, float cw, float ch) {
  return AddAngle(AngleRowOf(field), X, Y, alpha, cw, ch);
}

}  // namespace section
