// The load panel of the frame editor: one member load at a time (member,
// kind, direction, value, one or two positions from node 1), browsed with
// "<<" and ">>", added with "增加" … "确定", deleted with "删除". Every stored
// change is drawn at once on the lit member. The panel is in new-load mode
// while NewLoad_Com reads "确定"; then CurrentLoad is the scratch slot after
// the list and a commit copies NewLoadDraft into the list.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/qt/controls.h"
#include "platform/qt/picture.h"
#include "topics/frame/frame_edit.h"

namespace frame {

class Stiff_Frame;

inline constexpr const char* kLoadChanged = "载荷已被更改，存储吗?";
inline constexpr const char* kDeleteLoad = "确定删除此载荷吗？";
inline constexpr const char* kZeroLoad = "载荷值不能为零";
inline constexpr const char* kBadLoadMember = "载荷作用杆件号有误";

class LoadPanel {
 public:
  // Builds the panel inside the form's Load_Frame and wires Load_Com to it.
  explicit LoadPanel(Stiff_Frame& form);

  platform::PictureBox* Picture5;
  platform::Label* Cur_Load_label;
  platform::Label* LoadPole_label;
  platform::TextBox* LoadPole_Text;
  platform::Label* Label19;
  platform::ComboBox* Load_Combo;
  platform::Label* ValLoad_Label1;
  platform::TextBox* ValLoad_Text;
  platform::Label* ValLoad_Label2;
  platform::Label* Load_Dir_Lab;
  platform::ComboBox* Load_Dir_Combo;
  platform::Label* X1Load_Label1;
  platform::Label* X1Load_Label2;
  platform::TextBox* X1Load_Text;
  platform::Label* X1Load_Label3;
  platform::Label* X2Load_Label1;
  platform::Label* X2Load_label2;
  platform::TextBox* X2Load_Text;
  platform::Label* X2Load_Label3;
  platform::CommandButton* NewLoad_Com;
  platform::CommandButton* DelLoad_Com;
  platform::CommandButton* LoadP_Com;
  platform::CommandButton* LoadN_Com;
  platform::CommandButton* LoadRec_Com;

  // The two words the direction box offers now, with their signs.
  const DirectionList& Words() const { return words_; }
  bool Adding() const;

  void Load_Com_Click();
  // Fills the panel from load n: 0 no load, 1..LoadCount a load, above that
  // the new load (laid out by the kind in its scratch slot).
  void ShowLoad(int n);
  // The boxes written back into load CurrentLoad, when it is one. False,
  // with nothing stored, when a box held a number too large to store, the
  // value is 0 (ValueTaken) or the member box names no member slot (1 to 50).
  bool StoreLoad();
  // 0 when NewLoadDraft may be added; 1 after saying why not.
  int CheckNewLoad();
  // Whether a load value, new or edited, may be stored: not when it is 0 as
  // the solver reads it (LoadValueOk), after "载荷值不能为零" with the value
  // box refocused.
  bool ValueTaken(double value);
  // The member typed in the member box, when it is 1 to 50; otherwise none,
  // after "载荷作用杆件号有误" with the box refocused. A member that does not
  // exist (yet) is the calculation's refusal.
  std::optional<std::int16_t> TypedMember();
  void LoadN_Com_Click();
  void LoadP_Com_Click();
  void NewLoad_Com_Click();
  void DelLoad_Com_Click();
  void LoadRec_Com_Click();

  // LayoutButtons' part: the member box gets the member of load CurrentLoad.
  void ShowMemberOfCurrentLoad();
  // Esc on the form itself while the panel is shown.
  void FormEscape();

 private:
  void LoadPole_Text_Change();
  void LoadPole_Text_KeyPress(int& key);
  void Load_Combo_Change();
  void Load_Combo_Click();
  void Load_Combo_KeyPress(int& key);
  void Load_Dir_Combo_Click();
  void ValLoad_Text_KeyPress(int& key);
  void X1Load_Text_KeyPress(int& key);
  void X2Load_Text_KeyPress(int& key);
  // Esc in a box or button of the panel: the table first, then the panel.
  bool Escape(int key);
  // A key in a box of the panel: Esc as above, taken; true, with the key
  // taken, for Enter; false for any other key, which goes on.
  bool EnterKey(int& key);
  // Before a step: the question when a box was changed, the boxes stored
  // on OK. False when a box refused its number (the step is not taken).
  bool StoreIfWanted();
  // Load CurrentLoad shown and drawn.
  void ShowCurrent();

  // The first record of the list (0 when there is none) shown in browse mode.
  void BackToBrowse();
  // Boxes and labels for a kind: one position for a point load, two for a
  // distributed one; the unit.
  void LayoutForKind(int kind);
  // The direction list refilled for a member and kind, showing `word`
  // (0 the first entry, 1 the second).
  void FillDirections(int member, int kind, int word);
  // The load the panel writes into: the shown load, the scratch slot in
  // new-load mode, nullptr in browse mode without a load.
  MemberLoad* Target();
  // The member named in the member box while a new load is entered.
  void TakeTypedMember(int word);
  // The sign the direction box names, or `otherwise`.
  std::int16_t ChosenSign(std::int16_t otherwise) const;

  Stiff_Frame& f_;
  DirectionList words_;
};

}  // namespace frame
