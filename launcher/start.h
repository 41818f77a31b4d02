// The launcher's menu: the suite's title with its shadow, the twelve topic
// buttons in four columns and three rows, and the quit button one row below
// them. A topic button starts its program as a process of its own, in the
// program's folder; the quit button leaves through the exit screen. One
// button at a time lights under the pointer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/qt/color.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace launcher {

// A topic of the menu: its button's caption and caption size, and the program
// it starts, written relative to the launcher's folder.
struct Topic {
  const char* caption;
  double font_size;
  const char* program;
};
inline constexpr int kTopicCount = 12;
extern const std::array<Topic, kTopicCount> kTopics;

// The folder a program path stands in: "\..\dvq1\dvq1.EXE" -> "\..\dvq1".
std::string FolderOf(const std::string& program);

class start : public platform::Form {
 public:
  start();

  platform::Label* title1;  // "Vantro"
  platform::Label* title2;  // its shadow
  // C1_com .. C12_com are C_com[0] .. C_com[11].
  std::array<platform::CommandButton*, kTopicCount> C_com{};
  platform::CommandButton* Quit_com;

  // 1 while a button is lit by the pointer.
  std::int16_t sta_i = 0;

  void Form_Load();
  // Topic button n (1 to 12).
  void C_com_Click(int n);
  // The pointer over a button at (x, y) relative to it; one body for all
  // thirteen buttons.
  void Button_MouseMove(platform::CommandButton& button, double x, double y);
  void Form_MouseMove(int button, int shift, double x, double y);
  void Quit_com_Click();

  static constexpr platform::Color kTitle = 0x0080FFFF;
  static constexpr platform::Color kTitleShadow = 0x000000FF;
  static constexpr platform::Color kCaption = platform::RGB(255, 255, 255);
  static constexpr platform::Color kLit = platform::RGB(231, 70, 7);
  // The buttons' design size, in twips.
  static constexpr double kButtonWidth = 2400;
  static constexpr double kButtonHeight = 900;
  static constexpr double kQuitWidth = 2400;
  static constexpr double kQuitHeight = 720;
};

}  // namespace launcher
