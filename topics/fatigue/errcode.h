// The two small modal boxes the work forms report in: err_input for a
// refused entry, err_operate for an action out of order. Each showing loads
// the box afresh; its button (or Enter, Space, Esc) unloads it.
#pragma once

#include <string>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace fatigue {

class err_input : public platform::Form {
 public:
  err_input();
  platform::CommandButton* ver_com2;  // "重新输入"
  platform::Label* Lab1;              // "输入错误"
  platform::Label* msg_lab;           // the message
  void Form_Load();
  void ver_com2_Click();
};

class err_operate : public platform::Form {
 public:
  err_operate();
  platform::CommandButton* err_com;  // "确定"
  platform::Label* Label1;           // "操作错误"
  platform::Label* title_lab2;       // the message's yellow copy
  platform::Label* title_lab;        // the message
  void Form_Load();
  void err_com_Click();
};

namespace errcode {

// Shows the message in the box, modal; returns once the box is closed.
void ShowInputError(const std::string& message);
void ShowOperateError(const std::string& message);

}  // namespace errcode
}  // namespace fatigue
