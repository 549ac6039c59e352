/*
 * Checks that QtPause::Sleep blocks for its full time while timers keep firing, and that a click
 * queued during the pause is discarded rather than delivered afterwards, while the same click
 * queued after the pause is handled.
 */
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/qt/QtPause.h"
#include "support/QueuedInput.h"

namespace pelk {
namespace {

using test::QueueClick;

TEST(QtPause, LastsItsTimeWithTimersGoingAndDropsTheClicksMadeMeanwhile) {
  QPushButton button("About");
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
  tick.start(10);
  // The click is queued 20 ms in, well inside the 200 ms pause.
  QTimer::singleShot(20, [&button] { QueueClick(&button); });
  QElapsedTimer clock;
  clock.start();

  QtPause().Sleep(200);

  EXPECT_GE(clock.elapsed(), 200);
  EXPECT_GE(ticks, 2) << "the window's own events go on";
  QTest::qWait(20);
  EXPECT_EQ(clicks, 0) << "dropped, not kept for later";

  QueueClick(&button);
  QTest::qWait(20);
  EXPECT_EQ(clicks, 1) << "the same click after the pause is acted on";
}

}  // namespace
}  // namespace pelk
