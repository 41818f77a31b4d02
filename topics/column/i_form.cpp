/*
 * Builds the I-beam picker, a dialog whose locked boxes are bound through a read-only data control
 * to the I-beam table, so browsing moves through rows without editing them. The bound fields are
 * No_I, I_min and area_i, with the row index in a hidden box. On load, the dialog sits beside the
 * check form's section list when that form is loaded and points the data control at the table's
 * database. Its OK button tests the shown row with rules::IBeam, stores it in Module3 and, when
 * the check form is loaded, closes that form's section list and writes the size name on its
 * sketch.
 */
#include "topics/column/i_form.h"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/qt/units.h"
#include "topics/column/entry_rules.h"
#include "topics/column/forms.h"
#include "topics/column/ibeam_table.h"
#include "topics/column/module3.h"
#include "topics/column/wd_form.h"
#include "topics/kit/draw_func.h"
#include "topics/kit/panels.h"

namespace column {

using platform::Label;
using platform::TextBox;

namespace {

QImage PickerBackground(int width, int height) {
  // Sizes are raised to at least 1, so a zero or negative size still gives a valid image.
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, 0, height);
  g.setColorAt(0.0, QColor(205, 222, 238));
  g.setColorAt(1.0, QColor(150, 176, 205));
  p.fillRect(image.rect(), g);
  p.setPen(QColor(90, 110, 140));
  // The rectangle is shrunk by one pixel, so the border's right and bottom edges fall inside the
  // image.
  p.drawRect(image.rect().adjusted(0, 0, -1, -1));
  return image;
}

Label* FieldLabel(QWidget* form, const char* caption, double left, double top, double width, double height) {
  auto* lab = new Label(form);
  lab->SetFont({"宋体", 12, true});
  lab->SetBackStyle(platform::vbTransparent);
  lab->SetAlignment(platform::vbRightJustify);
  lab->SetCaption(caption);
  lab->Move(left, top, width, height);
  return lab;
}

Label* UnitLabel(QWidget* form, const char* caption, double left, double top, double width) {
  auto* lab = new Label(form);
  lab->SetFont({"MS Sans Serif", 12});
  lab->SetBackStyle(platform::vbTransparent);
  lab->SetCaption(caption);
  lab->Move(left, top, width, 372);
  return lab;
}

// The boxes only show the row: the table is browsed, never edited.
TextBox* FieldBox(QWidget* form, double left, double top, double width) {
  auto* box = new TextBox(form);
  box->SetFont({"MS Sans Serif", 13.5});
  box->Move(left, top, width, 372);
  box->SetLocked(true);
  return box;
}

}  // namespace

I_form::I_form() {
  Move(0, 0, kWidth, kHeight);
  // The form's size is in twips, and the picture is drawn at the matching pixel size.
  SetPicture(PickerBackground(static_cast<int>(platform::TwipsToPixels(kWidth)),
                              static_cast<int>(platform::TwipsToPixels(kHeight))));

  Label1 = FieldLabel(this, "工字钢型号", -120, 120, 1695, 375);
  Text1 = FieldBox(this, 1800, 120, 1572);
  Label2 = FieldLabel(this, "最小惯性半径：", 0, 600, 1692, 372);
  Text2 = FieldBox(this, 1800, 600, 1572);
  Label6 = UnitLabel(this, "cm", 3480, 600, 492);
  Label3 = FieldLabel(this, "截面积", -360, 1080, 1695, 375);
  Text3 = FieldBox(this, 1800, 1080, 1572);
  Label7 = UnitLabel(this, "cm**2", 3480, 1080, 630);
  // Text4 holds the row's index out of view; v_com_Click reads it as the I-beam number.
  Text4 = FieldBox(this, 3600, 120, 372);
  Text4->SetVisible(false);

  Data1 = new platform::DataControl(this);
  Data1->Move(240, 1680, 4092, 465);
  Data1->SetCaption("工字钢型号及参数");
  Data1->SetRecordSource(ibeam::kTable);
  Data1->SetReadOnly(true);
  Data1->Bind(Text1, "No_I");
  Data1->Bind(Text2, "I_min");
  Data1->Bind(Text3, "area_i");
  Data1->Bind(Text4, "index");

  v_com = new platform::CommandButton(this);
  v_com->SetFont({"宋体", 14.25, true});
  v_com->SetCaption("确定(&v)");
  v_com->Move(1440, 2160, 1332, 405);

  Load = [this] { Form_Load(); };
  v_com->Click = [this] { v_com_Click(); };
}

void I_form::Form_Load() {
  if (wd_form* wd = forms::wd_form.IfLoaded()) {
    // Places the picker two-thirds of the way down the check form's section list, just to its
    // right.
    SetTop(wd->List2->Top() + 2 * wd->List2->Height() / 3);
    SetLeft(wd->List2->Left() + wd->List2->Width());
  }
  // Centres the OK button and keeps it 1.5 button heights above the bottom edge.
  v_com->Move((Width() - v_com->Width()) / 2, Height() - 1.5 * v_com->Height());
  Data1->SetDatabaseName(ibeam::DatabasePath());
  // The data control takes nine-tenths of the width with a twentieth on each side, so it is
  // centred.
  Data1->SetWidth(9 * Width() / 10);
  Data1->SetLeft(Width() / 20);
  Text1->SetText("0");
  Text2->SetText("0");
  Text3->SetText("0");
}

// Takes the row shown. Without a current row (the table missing or empty), or
// with a row the I-beam rule refuses (an index that is no size, a name that
// a save cannot write back), the picker says so, stores nothing and closes.
void I_form::v_com_Click() {
  const platform::Recordset* rs = Data1->RecordsetOf();
  // A current row exists only when the recordset is neither before its first row nor after its
  // last.
  const bool row = rs && !rs->Bof() && !rs->Eof();
  // A missing row or a non-numeric index gives 0, which the I-beam rule refuses.
  const double v = row && platform::IsNumber(Text4->Text()) ? platform::Val(Text4->Text()) : 0;
  if (!row || !rules::IBeam(v, Text1->Text())) {
    platform::MsgBox("没有可用的型钢数据！", platform::vbInformation, "");
    platform::Unload(*this);
    return;
  }
  Module3.SectionEntered = true;
  // The index goes into Dim2 and Dim1 is zeroed, matching the layout of the one-size sections.
  Module3.Dim2 = platform::CSng(v);
  Module3.Dim1 = 0;
  Module3.BeamName = Text1->Text();
  if (wd_form* wd = forms::wd_form.IfLoaded()) {
    // The check form's size toggle is shown closed and its list hidden, because the picker has now
    // entered the section.
    kit::SetToggle(*wd->sep_com, wd->sep_i, kit::kPanelClosed, WorkForm::kSepName);
    wd->List2->SetVisible(false);
    const float W = static_cast<float>(wd->pic2->Width()), H = static_cast<float>(wd->pic2->Height());
    // The size name is written in red on the sketch, at 13/32 of its width and 4.5/7 of its
    // height.
    kit::draw_func::DrawText(*wd->pic2, 13 * W / 32, 4.5f * H / 7, "No." + Module3.BeamName, 12, 255, 0, 0);
  }
  // The picker unloads after storing, so the next pick loads a fresh one that starts again from
  // Form_Load.
  platform::Unload(*this);
}

}  // namespace column
