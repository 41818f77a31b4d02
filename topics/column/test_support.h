// Helpers of the column program's tests: a fixture with the services
// replaced and a fresh problem, and comparison of recorded drawing calls.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <QString>
#include <QWidget>

#include "platform/qt/picture.h"
#include "platform/qt/testing.h"
#include "topics/column/module3.h"

namespace column::testing {

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::EnsureApp();
    Module3 = ColumnProblem{};
  }
  void TearDown() override { platform::testing::UnloadAll(); }

  platform::testing::Services services;
};

// The calls of `log` from the last Cls on (the whole log when there is none).
inline std::vector<platform::DrawCall> SinceCls(const std::vector<platform::DrawCall>& log) {
  auto it = log.end();
  while (it != log.begin() && (it - 1)->kind != platform::DrawKind::Cls) --it;
  return {it, log.end()};
}

inline void ExpectSameCalls(const std::vector<platform::DrawCall>& got, const std::vector<platform::DrawCall>& want,
                            const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    const auto& g = got[i];
    const auto& w = want[i];
    SCOPED_TRACE(::testing::Message() << what << ", call " << i);
    EXPECT_EQ(g.kind, w.kind);
    EXPECT_NEAR(g.x1, w.x1, 1e-3);
    EXPECT_NEAR(g.y1, w.y1, 1e-3);
    EXPECT_NEAR(g.x2, w.x2, 1e-3);
    EXPECT_NEAR(g.y2, w.y2, 1e-3);
    EXPECT_NEAR(g.radius, w.radius, 1e-3);
    EXPECT_EQ(g.color, w.color);
    EXPECT_EQ(g.text, w.text);
    EXPECT_TRUE(g.pen == w.pen);
    if (g.kind == platform::DrawKind::Print) {
      EXPECT_EQ(g.font.size, w.font.size);
    }
  }
}

// Where the centre of a control lies in its window, in pixels.
inline QPoint CentreIn(const QWidget& window, const QWidget& control) {
  return control.mapTo(&window, control.rect().center());
}

}  // namespace column::testing
