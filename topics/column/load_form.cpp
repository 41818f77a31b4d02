/*
 * Adds the axial load to the shared column work form: a toggle button that opens a load panel, a
 * box whose Enter stores the load and draws its arrow, and support-list handlers that redraw the
 * load with the rest. After each cleared picture the section, then the column, then the load are
 * redrawn, so the arrow lies on top. LoadEntered keeps -1 for entered, and AllEntered and the
 * redraws test for that value. The problem reaches KR81 from Module3, and problem files are read
 * and written in one fixed field order, with Accepted checked on both paths.
 */
#include "topics/column/load_form.h"

#include "platform/numtext.h"
#include "platform/qt/services.h"
#include "platform/records.h"
#include "platform/runtime_error.h"
#include "topics/column/entry_rules.h"
#include "topics/column/mat_form.h"
#include "topics/column/module3.h"
#include "topics/column/problem_file.h"
#include "topics/column/sketches.h"
#include "topics/kit/draw_func.h"
#include "topics/kit/panels.h"

namespace column {

using platform::MsgBox;
using platform::RuntimeError;
using platform::Val;

namespace {

// The arrow head and shaft share these colour components; DrawLoad's label passes the same three
// numbers literally.
constexpr float kLoadR = 101, kLoadG = 16, kLoadB = 206;

}  // namespace

// Controls belong to the form or to Frame3, so the load box and "kN" label move and hide with the
// panel; the handlers are attached only after the controls exist.
LoadWorkForm::LoadWorkForm() {
  load_com = new platform::CommandButton(this);
  load_com->SetFont({"宋体", 14.25, true});
  load_com->SetCaption("压杆载荷(+)");
  load_com->Move(0, 0, kMarginButtonWidth, kButtonHeight);

  Frame3 = new platform::Frame(this);
  Frame3->SetCaption(kLoadName);
  Frame3->SetFont({"宋体", 12, true});
  Frame3->Move(0, 0, kFrame3Width, kFrame3Height);
  Frame3->SetVisible(false);
  load_text = new platform::TextBox(Frame3);
  load_text->SetFont({"MS Sans Serif", 12});
  load_text->Move(120, 360, 972, 372);
  load_text->SetText("0");
  Label6 = new platform::Label(Frame3);
  Label6->SetFont({"Times New Roman", 12});
  Label6->SetCaption("kN");
  Label6->Move(1200, 360, 420, 372);

  List1->Click = [this] { List1_Click(); };
  List1->DblClick = [this] { List1_DblClick(); };
  load_com->Click = [this] { load_com_Click(); };
  load_text->GotFocus = [this] { load_text_GotFocus(); };
  load_text->KeyPress = [this](int& k) { load_text_KeyPress(k); };
}

// The base frame loads first; then the load panel starts closed and load_com takes the third place
// in the button column.
void LoadWorkForm::LoadFrameLoad() {
  FrameLoad();
  load_i = kit::kPanelClosed;
  PlaceInColumn(*load_com, 3);
}

void LoadWorkForm::EnableButtons(bool enabled) {
  WorkForm::EnableButtons(enabled);
  load_com->SetEnabled(enabled);
}

void LoadWorkForm::HidePanels() {
  Frame3->SetVisible(false);
  WorkForm::HidePanels();
}

void LoadWorkForm::PrepareMatForm(mat_form& dialog) { dialog.AllowableStressLines(); }

void LoadWorkForm::SetEntered(bool entered) {
  WorkForm::SetEntered(entered);
  // -1 rather than 1 marks the load entered, because AllEntered and the redraw code compare with
  // -1.
  Module3.LoadEntered = entered ? -1 : 0;
}

bool LoadWorkForm::AllEntered() const { return WorkForm::AllEntered() && Module3.LoadEntered == -1; }

// Nst is judged only once everything is entered, so an incomplete problem gets the unentered
// message rather than this one.
bool LoadWorkForm::RefuseIncomplete() {
  if (RefuseUnentered()) return true;
  if (!rules::RequiredFactor(Module3.Nst)) {
    MsgBox(kNstBelowOne, platform::vbInformation, "");
    return true;
  }
  return false;
}

void LoadWorkForm::List1_Click() {
  const int row = List1->ListIndex();
  // A row outside the support table, such as -1 with nothing selected, changes nothing.
  if (row < 0 || row >= sketch::kSupportTypes) return;
  DropResults();
  // Cls wipes the whole picture, so section and load are drawn again; the support sketch stands in
  // for the column.
  pic2->Cls();
  if (Module3.SectionEntered) SectionDraw();
  if (Module3.LoadEntered == -1) LoadDraw();
  // The previous coefficient is kept before the row's coefficient replaces it, and the length box
  // restarts at 0.
  Module3.LengthCoefficientKept = Module3.LengthCoefficient;
  l_text->SetText("0");
  Module3.LengthCoefficient = sketch::kLengthCoefficient[row];
  sketch::SupportElements(*pic2, row);
  // The length panel opens level with the list and in front of the other panels.
  Frame1->SetTop(List1->Top());
  ShowPanel(*Frame1, *l_text);
  Frame1->ZOrder(0);
}

void LoadWorkForm::List1_DblClick() {
  Frame1->SetVisible(true);
  l_text->SetFocus();
}

void LoadWorkForm::CloseLengthPanel() {
  Ena_Tru();
  back_lab->SetVisible(false);
}

void LoadWorkForm::CancelSizePanel() {
  Ena_Tru();
  WorkForm::CancelSizePanel();
}

void LoadWorkForm::ProblemReplaced() {
  WorkForm::ProblemReplaced();
  // The load panel is reset to closed along with the base form's panels.
  kit::SetToggle(*load_com, load_i, kit::kPanelClosed, kLoadName);
}

void LoadWorkForm::load_com_Click() {
  // Opening places the panel, lays the backdrop behind it over pic2, clears the box and switches
  // the caption; closing undoes each of these.
  if (load_i == kit::kPanelClosed) {
    load_i = kit::kPanelOpen;
    PlaceLoadPanel();
    kit::PanelBackdrop(*back_lab, *Frame3, *pic2);
    Frame3->SetVisible(true);
    Frame3->ZOrder(0);
    back_lab->SetVisible(true);
    load_text->SetText("0");
    load_com->SetCaption(kit::ToggleCaption(kLoadName, load_i));
    Ena_Fal();
    // load_com is enabled again after Ena_Fal, so the open panel can still be closed with it.
    load_com->SetEnabled(true);
  } else {
    kit::SetToggle(*load_com, load_i, kit::kPanelClosed, kLoadName);
    Frame3->SetVisible(false);
    back_lab->SetVisible(false);
    Ena_Tru();
  }
}

void LoadWorkForm::load_text_GotFocus() {
  // Each focus restarts the box at "0", selected, so typing replaces it; a refused entry uses the
  // same reset.
  load_text->SetText("0");
  kit::SelectOnFocus(*load_text);
}

void LoadWorkForm::load_text_KeyPress(int& KeyAscii) {
  // Esc is swallowed, the buttons come back, every panel hides and the load toggle reads closed,
  // without storing anything.
  if (KeyAscii == kEsc) {
    KeyAscii = 0;
    Ena_Tru();
    HidePanels();
    kit::SetToggle(*load_com, load_i, kit::kPanelClosed, kLoadName);
  } else if (KeyAscii == kEnter) {
    KeyAscii = 0;
    // A refused load box shows 0 again, selected.
    const std::optional<float> load =
        TakeEntry(*load_text, Stored::Newtons, "载荷应大于零！", platform::vbInformation, "");
    if (!load) {
      load_text_GotFocus();
      return;
    }
    DropResults();
    pic2->Cls();
    if (Module3.SectionEntered) SectionDraw();
    if (Module3.LengthEntered) ColumnDraw();
    Module3.LoadEntered = -1;
    // The label is the text as typed; LoadDraw later labels from AxialLoad instead.
    DrawLoad(load_text->Text() + " kN");
    Frame3->SetVisible(false);
    kit::SetToggle(*load_com, load_i, kit::kPanelClosed, kLoadName);
    Module3.AxialLoad = *load;
    Ena_Tru();
    back_lab->SetVisible(false);
  }
}

void LoadWorkForm::AllDraw() {
  WorkForm::AllDraw();
  // The load is drawn last, over the column and section.
  if (Module3.LoadEntered == -1) LoadDraw();
}

void LoadWorkForm::IBeamShape() {
  namespace df = kit::draw_func;
  const float W = static_cast<float>(pic2->Width()), H = static_cast<float>(pic2->Height());
  // Section and axes share the origin at 7/16 of the width and half the height; a picture 1600
  // wide puts it at x = 700.
  df::DrawISection(*pic2, 7 * W / 16, H / 2, 1500, 1000, 90, 30, 80, 255, 0, 0);
  df::DrawAxes(*pic2, 7 * W / 16, H / 2, 0, 0, 0, W / 6, H / 4);
}

// AxialLoad is divided by 1000 for the kN label: 50000 gives 50.
void LoadWorkForm::LoadDraw() { DrawLoad(platform::Str(Module3.AxialLoad / 1000.0f) + " kN"); }

void LoadWorkForm::DrawLoad(const std::string& label) {
  namespace df = kit::draw_func;
  const float W = static_cast<float>(pic2->Width()), H = static_cast<float>(pic2->Height());
  // The label sits at a sixth of the height and the arrow head at a quarter, with the shaft
  // joining them; for H = 1200 that is 200 and 300.
  df::DrawText(*pic2, W / 6, H / 6, label, 12, 101, 16, 206);
  df::DrawArrowHead(*pic2, W / 6, H / 4, 270, 200, kLoadR, kLoadG, kLoadB);
  df::DrawLine(*pic2, W / 6, H / 4, W / 6, H / 6, 2, kLoadR, kLoadG, kLoadB);
}

void LoadWorkForm::RunKR81(std::int16_t section) {
  ColumnProblem& p = Module3;
  const std::int16_t mode = platform::CInt(p.CalcMode);
  // Optional values go through Num and CSng; Dim1, Dim2 and the five results are passed by
  // address, so KR81 writes them into Module3.
  KR81(mode, section, &p.Dim1, &p.Dim2, platform::CSng(Num(p.StressLimit)), platform::CSng(Num(p.LengthCoefficient)),
       p.ColumnLength, p.AxialLoad, platform::CSng(Num(p.LineConstantA)), platform::CSng(Num(p.LineConstantB)),
       platform::CSng(Num(p.ElasticModulus)), platform::CSng(Num(p.YieldStressValue)), p.Nst, &p.WorkingStress,
       &p.CheckSlenderness, &p.NwCheck, &p.NwDesign);
}

bool LoadWorkForm::Computable(std::int16_t section) const {
  const ColumnProblem& p = Module3;
  // Sizes are judged only after coefficient, length and load are all positive.
  return rules::Positive(platform::CSng(Num(p.LengthCoefficient))) && rules::Positive(p.ColumnLength) &&
         rules::Positive(p.AxialLoad) && SizesComputable(section);
}

bool LoadWorkForm::Accepted(const ProblemRecord& r, float mode) const {
  // A file of the other mode, any missing material value, or a coefficient that is not a support
  // coefficient refuses the record.
  if (r.calc_mode != mode) return false;
  if (!r.length_coefficient || !rules::SupportCoefficient(*r.length_coefficient)) return false;
  if (!rules::Positive(r.column_length) || !rules::Positive(r.axial_load)) return false;
  for (const std::optional<double>& v : {r.stress_limit, r.a, r.b, r.e, r.sigma_s})
    if (!v || !rules::Storable(*v)) return false;
  if (!rules::RequiredFactor(r.nst)) return false;
  // The section code must be among the kSections list entries before its own sizes are judged.
  return r.section_type && rules::SectionCode(*r.section_type, kSections) && SectionAccepted(r);
}

std::optional<LoadWorkForm::ProblemRecord> LoadWorkForm::ReadProblem(platform::CommonDialog& dialog,
                                                                     const std::string& ext, float mode,
                                                                     bool beam_name) const {
  try {
    namespace pf = problem_file;
    ProblemRecord r;
    r.path = OpenDialog(dialog, ext);
    platform::RecordReader in(r.path);
    r.calc_mode = pf::Single(in);
    r.section_type = pf::Optional(in);
    // A check file's sizes are drawn in mm; a design file's second is its
    // ratio.
    const bool sizes = beam_name;
    const std::optional<double> dim1 = pf::Optional(in);
    // With beam_name the sizes go through pf::Length; otherwise they are kept as read, the second
    // being a ratio.
    if (dim1) r.dim1 = sizes ? pf::Length(pf::Single(*dim1)) : pf::Single(*dim1);
    r.dim2 = sizes ? pf::Length(pf::Single(in)) : pf::Single(in);
    r.stress_limit = pf::Optional(in);
    r.length_coefficient = pf::Optional(in);
    r.column_length = pf::Length(pf::Single(in));
    r.axial_load = pf::Single(in);
    r.a = pf::Optional(in);
    r.b = pf::Optional(in);
    r.e = pf::Optional(in);
    r.sigma_s = pf::Optional(in);
    r.nst = pf::Single(in);
    if (beam_name) r.beam_name = pf::Text(in);
    // Extra data after the last field, or a refused record, raises error 13, so every failure goes
    // through the single catch below.
    if (!in.Eof() || !Accepted(r, mode)) throw RuntimeError(13, "类型不匹配");
    in.Close();
    return r;
  } catch (const RuntimeError& e) {
    FileFailed(e, kOpenFailed);
    return std::nullopt;
  }
}

void LoadWorkForm::TakeProblem(const ProblemRecord& r) {
  ColumnProblem& p = Module3;
  // Sizes and name are left for the caller.
  p.LastOpenPath = r.path;
  p.CalcMode = r.calc_mode;
  p.SectionType = r.section_type;
  p.StressLimit = r.stress_limit;
  p.LengthCoefficient = r.length_coefficient;
  p.ColumnLength = r.column_length;
  p.AxialLoad = r.axial_load;
  p.LineConstantA = r.a;
  p.LineConstantB = r.b;
  p.ElasticModulus = r.e;
  p.YieldStressValue = r.sigma_s;
  p.Nst = r.nst;
}

LoadWorkForm::ProblemRecord LoadWorkForm::Current(std::optional<float> dim1, float dim2) {
  const ColumnProblem& p = Module3;
  ProblemRecord r;
  r.calc_mode = p.CalcMode;
  r.section_type = p.SectionType;
  // The sizes come from the arguments, not from Module3.
  r.dim1 = dim1;
  r.dim2 = dim2;
  r.stress_limit = p.StressLimit;
  r.length_coefficient = p.LengthCoefficient;
  r.column_length = p.ColumnLength;
  r.axial_load = p.AxialLoad;
  r.a = p.LineConstantA;
  r.b = p.LineConstantB;
  r.e = p.ElasticModulus;
  r.sigma_s = p.YieldStressValue;
  r.nst = p.Nst;
  r.beam_name = p.BeamName;
  return r;
}

void LoadWorkForm::SaveProblem(const ProblemRecord& r, platform::CommonDialog& dialog, const std::string& ext,
                               float mode, bool beam_name) const {
  // A record that would not open again is refused before the save dialog appears.
  if (RefuseUnentered(Accepted(r, mode))) return;
  try {
    // LastSavePath is set before writing, so it changes even if WriteLine then throws.
    Module3.LastSavePath = SaveDialog(dialog, ext);
    using problem_file::Number;
    std::vector<std::string> fields = {Number(r.calc_mode),
                                       Number(r.section_type),
                                       r.dim1 ? Number(*r.dim1) : std::string(),
                                       Number(r.dim2),
                                       Number(r.stress_limit),
                                       Number(r.length_coefficient),
                                       Number(r.column_length),
                                       Number(r.axial_load),
                                       Number(r.a),
                                       Number(r.b),
                                       Number(r.e),
                                       Number(r.sigma_s),
                                       Number(r.nst)};
    if (beam_name) fields.push_back(problem_file::Quoted(r.beam_name));
    problem_file::WriteLine(Module3.LastSavePath, fields);
  } catch (const RuntimeError& e) {
    FileFailed(e, kSaveFailed);
  }
}

}  // namespace column
