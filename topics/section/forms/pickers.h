// The rolled-shape pickers: I_form (I-beams) and Cao_form (channels), shown
// modally, and angle_steel (equal angles), modeless. Each browses its table
// read-only through a data control, asks where the shape lies (and for the
// channel and the angle at what angle) and on OK appends the current size
// through the engine and draws it in red on the work form's picture.
#pragma once

#include <string>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/tables.h"
#include "topics/section/rolled_tables.h"

namespace section {

class RolledPicker : public platform::Form {
 public:
  // The answer when there is no current size to take.
  static constexpr const char* kNoRow = kNoShapeMessage;

  platform::Label* Label1;     // "…型号："
  platform::TextBox* name_box; // the size name, bound to the table
  platform::Frame* coord_frame;
  platform::TextBox* x_box;
  platform::TextBox* y_box;
  platform::TextBox* alfa_text;  // nullptr for the I-beam
  platform::DataControl* Data1;
  platform::CommandButton* ok_com;

  void Form_Load();
  // OK: the current size stored and drawn, the work form idle again, the
  // picker unloaded; refused with a message when there is no current size or
  // no slot left.
  void Ok_Click();
  // Esc: nothing stored, the work form idle again, the picker unloaded.
  void Cancel();

 protected:
  struct Design {
    double width, height;
    const char* name_caption;
    const char* frame_caption;
    const char* data_caption;
    const char* ok_caption;
    const char* angle_line1;  // nullptr: no angle box
    const char* angle_line2;
  };
  RolledPicker(const RolledTable& table, const Design& design);
  // The engine's store of the current row.
  virtual std::string Store(const FieldLookup& field, float X, float Y, float alpha, float cw, float ch) = 0;

 private:
  void BoxKey(platform::TextBox& box, platform::ControlBase& next);
  const RolledTable& table_;
};

class I_form : public RolledPicker {
 public:
  I_form();
  platform::TextBox*& No_text = name_box;
  platform::TextBox*& x_I_text = x_box;
  platform::TextBox*& y_I_text = y_box;
  platform::CommandButton*& v_com = ok_com;

 protected:
  std::string Store(const FieldLookup& field, float X, float Y, float alpha, float cw, float ch) override;
};

class Cao_form : public RolledPicker {
 public:
  Cao_form();
  platform::TextBox*& No_Cao_text = name_box;
  platform::TextBox*& X_Cao_text = x_box;
  platform::TextBox*& Y_Cao_text = y_box;
  platform::CommandButton*& ver_com = ok_com;

 protected:
  std::string Store(const FieldLookup& field, float X, float Y, float alpha, float cw, float ch) override;
};

class angle_steel : public RolledPicker {
 public:
  angle_steel();
  platform::TextBox*& No_ang1_text = name_box;
  platform::TextBox*& X_ang_text = x_box;
  platform::TextBox*& Y_ang_text = y_box;
  platform::CommandButton*& ver_com = ok_com;

 protected:
  std::string Store(const FieldLookup& field, float X, float Y, float alpha, float cw, float ch) override;
};

}  // namespace section
