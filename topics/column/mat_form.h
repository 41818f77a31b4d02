// The material dialog of the three work forms: elastic modulus E, the
// straight-line constants a and b, the proportional limit σp (the allowable
// stress [σ] in the check and design tasks), the yield stress σs and the
// required stability safety factor Nst, with a list of preset materials.
// Confirming stores the values into the problem's material and sets
// MaterialEntered; cancelling stores nothing. The dialog goes back to the
// work form that showed it.
#pragma once

#include <string>

#include <QPointer>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace column {

class WorkForm;

// The refusal of a required stability safety factor below 1: with one, a
// load above the critical load could pass the check.
inline constexpr const char* kNstBelowOne = "许用稳定安全因数应不小于1！";

// One preset: E in GPa, a, b, σp, σs in MPa.
struct MaterialPreset {
  const char* name;
  double e, a, b, sigma_p, sigma_s;
};
inline constexpr int kMaterialPresetCount = 8;
extern const MaterialPreset MaterialPresets[kMaterialPresetCount];

class mat_form : public platform::Form {
 public:
  mat_form();

  platform::Label* Label4;  // heading "压杆材料："
  platform::Label* Label5;  // its shadow
  platform::ComboBox* mat_combo;
  platform::Label* Label1;  // E
  platform::Label* Label2;  // a
  platform::Label* Label3;  // b
  platform::Label* sigma_p_lab;
  platform::Label* sigma_s_lab;
  platform::Label* Label8;  // σ of sigma_p_lab
  platform::Label* Label7;  // σ of sigma_s_lab
  platform::Label* Safe_Lab;
  platform::Label* sym_lab1;                      // "GPa"
  platform::ControlArray<platform::Label> sym_lab2;  // "MPa" of a, b, σp, σs
  platform::ControlArray<platform::TextBox> val_text;  // E, a, b, σp, σs, Nst
  platform::CommandButton* cancel_com;
  platform::CommandButton* verify_com;

  void Form_Load();
  void mat_combo_Click();
  void val_text_GotFocus(int Index);
  void val_text_KeyPress(int Index, int& KeyAscii);
  void verify_com_Click();
  void cancel_com_Click();

  // What the work forms' material buttons do before showing the dialog: the
  // critical-force form hides the Nst line; the check and design forms call
  // σp's line the allowable stress and keep the Nst line, which then must be
  // at least 1.
  void CriticalForceLines();
  void AllowableStressLines();
  // The problem's material in the boxes, in the dialog's units, and "缺省"
  // in the list: what the material button shows once a material is entered
  // (typed, or read from a problem file).
  void ShowEnteredMaterial();

  // Shows the dialog without waiting, for `owner`, which it goes back to.
  void ShowFor(WorkForm& owner);

  // The work form the dialog goes back to (nullptr when there is none).
  WorkForm* Owner() const { return owner_; }

 private:
  // Back to the owner: enabled, material button closed, panel buttons
  // enabled; `show` also shows it.
  void ReturnToOwner(bool show);

  QPointer<WorkForm> owner_;
  // Whether the Nst line is shown (the check and design tasks).
  bool nst_asked_ = false;
};

// Loads the dialog (hidden) for a work form's load; it takes its size and
// place from that form's pic2 and mat_com. A loaded dialog stays as it is.
void LoadMatForm(WorkForm& owner);

}  // namespace column
