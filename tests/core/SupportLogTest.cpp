/*
 * Tests the launcher's support log in a temporary application folder, with a clock that never
 * moves. Each message is stamped and appended with CR LF line ends. A log that has reached
 * kSupportLogLimit is renamed over the older log before the next write. A symbolic link at either
 * log name is never written through, and a failed write yields one failure notice, taken once.
 * Further tests route status lines through LogStatus and message boxes through LoggedMessageBoxes
 * into the same log.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Layout.h"
#include "core/LogStatus.h"
#include "core/LoggedMessageBoxes.h"
#include "core/SupportLog.h"
#include "support/RecordingWindow.h"
#include "support/SymbolicLink.h"
#include "support/TempDir.h"
#include "support/TestServices.h"

namespace pelk {
namespace {

class FixedClock : public Clock {
 public:
  // Every stamp is the same, so expected log text can be written out in full. As the expected
  // stamps show, the fields run hour, minute, second, then year, month, day.
  LocalTime Now() override { return {14, 5, 9, 2026, 12, 3}; }
};

const char kLogName[] = "Pelk-launcher.log";
const char kOlderLogName[] = "Pelk-launcher.log.1";

class SupportLogTest : public ::testing::Test {
 protected:
  test::TempDir app;
  FixedClock clock;
  // Members initialise in declaration order, so app and clock exist before log is built on them,
  // and the log writes into app's folder.
  SupportLog log{FileSystem::Default(), clock, app.path()};
};

TEST_F(SupportLogTest, StampsEachMessageAndIndentsItsFurtherLines) {
  log.Write("Pelk is not installed in this work station.");
  log.Write("Box \"Server Check\": Pelk revision 0005 available for download.\n\nDo you want to install now?");

  // A message is stamped once and each further line is indented four spaces. The blank line inside
  // the second message leaves no line of its own.
  EXPECT_EQ(app.Read(kLogName),
            "2026-12-03 14:05:09 - Pelk is not installed in this work station.\r\n"
            "2026-12-03 14:05:09 - Box \"Server Check\": Pelk revision 0005 available for download.\r\n"
            "    Do you want to install now?\r\n");
  // A successful write leaves no failure notice to take.
  EXPECT_FALSE(log.TakeFailureNotice());
}

TEST_F(SupportLogTest, AppendsToWhatEarlierRunsWrote) {
  app.Write(kLogName, "2026-12-02 09:00:00 - earlier run\r\n");
  log.Write("this run");
  EXPECT_EQ(app.Read(kLogName), "2026-12-02 09:00:00 - earlier run\r\n2026-12-03 14:05:09 - this run\r\n");
}

TEST_F(SupportLogTest, AFullLogMovesToTheOlderOneReplacingItAndANewOneStarts) {
  // A log of exactly kSupportLogLimit bytes counts as full. It replaces the older log, whose own
  // contents are lost, and the new message starts a fresh log.
  const std::string full(kSupportLogLimit, 'x');
  app.Write(kLogName, full);
  app.Write(kOlderLogName, "the oldest lines");

  log.Write("after the turn");

  EXPECT_EQ(app.Read(kOlderLogName), full);
  EXPECT_EQ(app.Read(kLogName), "2026-12-03 14:05:09 - after the turn\r\n");
}

TEST_F(SupportLogTest, ALogJustBelowTheLimitIsAppendedTo) {
  app.Write(kLogName, std::string(kSupportLogLimit - 1, 'x'));
  log.Write("one more");
  EXPECT_FALSE(app.Exists(kOlderLogName));
  // One byte below the limit there is no turn, even though this write takes the log past the
  // limit. The turn depends on the size before writing, so the log can exceed the limit by one
  // message.
  EXPECT_EQ(app.Read(kLogName).size(), kSupportLogLimit - 1 + std::string("2026-12-03 14:05:09 - one more\r\n").size());
}

// The first failed write produces a notice naming the log file's path. The second failed write
// adds no further notice.
TEST_F(SupportLogTest, ALinkPlantedAtItsNameIsNeverWrittenThroughAndTheFailureIsToldOnce) {
  PELK_SKIP_WITHOUT_SYMBOLIC_LINKS();
  test::TempDir elsewhere;
  elsewhere.Write("target", "not the launcher's");
  test::MakeSymbolicLink(elsewhere.Native("target"), app.Native(kLogName));

  log.Write("first");
  // The notice is taken between the two writes, so the last check shows that the second failure
  // raises no new one.
  const std::optional<std::string> notice = log.TakeFailureNotice();
  log.Write("second");

  EXPECT_EQ(elsewhere.Read("target"), "not the launcher's");
  ASSERT_TRUE(notice);
  EXPECT_NE(notice->find("The log could not be written, the launcher goes on without it:"), std::string::npos)
      << *notice;
  EXPECT_NE(notice->find(layout::SupportLogFile(app.path())), std::string::npos) << *notice;
  EXPECT_FALSE(log.TakeFailureNotice()) << "told once only";
}

// When the full log is turned, a link at the older log's name is replaced by the renamed file
// rather than followed, and this counts as no failure.
TEST_F(SupportLogTest, ALinkPlantedAtTheOlderLogsNameIsReplacedNotFollowed) {
  PELK_SKIP_WITHOUT_SYMBOLIC_LINKS();
  test::TempDir elsewhere;
  elsewhere.Write("target", "not the launcher's");
  test::MakeSymbolicLink(elsewhere.Native("target"), app.Native(kOlderLogName));
  app.Write(kLogName, std::string(kSupportLogLimit, 'x'));

  log.Write("after the turn");

  EXPECT_EQ(elsewhere.Read("target"), "not the launcher's");
  EXPECT_EQ(app.Read(kOlderLogName), std::string(kSupportLogLimit, 'x'));
  EXPECT_FALSE(log.TakeFailureNotice());
}

// LogStatus writes the line to the log held by the context and also shows it as a status message
// in the window.
TEST_F(SupportLogTest, StatusLinesGoToTheLog) {
  test::TestServices sys;
  test::RecordingWindow window;
  LauncherContext ctx{app.path(), {}, {}, window, sys.services, &log};
  modVarious::LogStatus(ctx, "Checking internet connection ...");
  EXPECT_EQ(app.Read(kLogName), "2026-12-03 14:05:09 - Checking internet connection ...\r\n");
  EXPECT_EQ(window.StatusMessages(), std::vector<std::string>{"Checking internet connection ..."});
}

TEST_F(SupportLogTest, ALogThatFailsSaysSoInOneStatusLineAndTheHandlerGoesOn) {
  PELK_SKIP_WITHOUT_SYMBOLIC_LINKS();
  test::TestServices sys;
  test::RecordingWindow window;
  LauncherContext ctx{app.path(), {}, {}, window, sys.services, &log};
  test::TempDir elsewhere;
  test::MakeSymbolicLink(elsewhere.Native("target"), app.Native(kLogName));

  modVarious::LogStatus(ctx, "Getting server revision number ...");
  modVarious::LogStatus(ctx, "Pelk revision 0005 currently available.");

  const std::vector<std::string> messages = window.StatusMessages();
  // StatusMessages lists the newest first: the first message, then the failure notice its write
  // caused, then the second message. The second write adds no second notice.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "Pelk revision 0005 currently available.");
  EXPECT_EQ(messages[1].rfind("The log could not be written, the launcher goes on without it:", 0), 0u)
      << messages[1];
  EXPECT_EQ(messages[2], "Getting server revision number ...");
  // The link's target never comes into existence, so nothing created it through the link.
  EXPECT_FALSE(elsewhere.Exists("target")) << "nothing was written through the link";
}

TEST_F(SupportLogTest, BoxesGoToTheLogWithTheirTitleAndTheAnswerToAQuestion) {
  test::ScriptedMessageBoxes shown;
  LoggedMessageBoxes boxes(shown, log);
  // The answers are queued in the order the two boxes will ask for them.
  shown.Answer(box::kOk);
  shown.Answer(box::kNo);

  // Style values are combined by addition, here the exclamation style with yes/no buttons.
  EXPECT_EQ(boxes.Show("Your Internet line is blocked!\nPlease try again later.", box::kExclamation, "PC Offline"),
            box::kOk);
  EXPECT_EQ(boxes.Show("Are you sure you like to uninstall Pelk from your system?",
                       box::kExclamation + box::kYesNo, "Pelk Launcher"),
            box::kNo);

  EXPECT_EQ(shown.shown().size(), 2u);
  // Each box's log line names its title, and a box's further lines are indented like any message.
  // Only the yes/no question adds an "Answered" line; the OK box does not.
  EXPECT_EQ(app.Read(kLogName),
            "2026-12-03 14:05:09 - Box \"PC Offline\": Your Internet line is blocked!\r\n"
            "    Please try again later.\r\n"
            "2026-12-03 14:05:09 - Box \"Pelk Launcher\": Are you sure you like to uninstall Pelk from your "
            "system?\r\n"
            "2026-12-03 14:05:09 - Answered No\r\n");
}

}  // namespace
}  // namespace pelk
