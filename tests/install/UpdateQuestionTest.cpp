// What the install and update questions tell besides the revisions: the
// package's size as the server announces it, and the first lines of the
// release notes, which are the server's text and shown with care.
#include <gtest/gtest.h>

#include <functional>

#include "HandlerRun.h"
#include "InstalledAddon.h"
#include "PublishedPackage.h"
#include "install/CommandCheck.h"

namespace pelk {
namespace {

// Both the HEAD request for the package size and any full download are counted on this path.
const char kPackagePath[] = "/vault/repository/Pelk/Pelk.zip";

struct QuestionCase {
  const char* name;
  // 0 stands for a folder without the add-on, which turns the question into the install question.
  int installed;
  std::function<void(test::UpdateServer&)> publish;
  // Starts right after the question's last character, with its own blank lines.
  std::string details;  // what follows the question itself
};

// Twelve lines, more than the question shows: only the first eight appear, followed by "...".
std::string TwelveLines() {
  std::string notes;
  for (int i = 1; i <= 12; ++i) notes += "Change " + std::to_string(i) + "\r\n";
  return notes;
}

class UpdateQuestionTest : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(UpdateQuestionTest, AddsTheSizeAndTheNotesBelowTheQuestion) {
  test::TempDir app;
  if (GetParam().installed != 0) {
    test::LayOutInstalledAddon(app, GetParam().installed);
  } else {
    // The bare AutoCAD folder for a first install: acad.exe and an empty Support folder.
    app.Write("acad.exe", "stand-in");
    app.MakeFolder("Support");
  }
  test::UpdateServer update;
  update.PublishRevisionText("5");
  // 1536 bytes appear in the question as "1.5 KB" (1536 / 1024 = 1.5).
  update.folder.Write("Pelk.zip", std::string(1536, 'P'));
  GetParam().publish(update);
  test::HandlerRun run(app.path(), update.addresses());
  // Set by hand here, so Command_Check_Click compares it with the server's 5 and shows it as
  // "0003".
  run.ctx.state.InstalledRevision = GetParam().installed;
  // No, so the check ends at the question and nothing is downloaded.
  run.sys.boxes.Answer(box::kNo);

  Command_Check_Click(run.ctx);

  const std::string question = GetParam().installed != 0
                                   ? "Pelk update available.\nInstalled: 0003\nServer   : 0005\n\nDo you want to update now?"
                                   : "Pelk revision 0005 available for download.\n\nDo you want to install now?";
  EXPECT_EQ(run.sys.boxes.shown(),
            std::vector<test::ShownBox>({{question + GetParam().details, 68, "Server Check"}}));
  EXPECT_EQ(update.RequestsFor(kPackagePath, "HEAD"), 1);
  // Counts requests of every method; a total of 1 equal to the HEAD count means no GET was sent.
  EXPECT_EQ(update.RequestsFor(kPackagePath), 1) << "the size alone was asked for";
}

INSTANTIATE_TEST_SUITE_P(
    Servers, UpdateQuestionTest,
    ::testing::Values(
        QuestionCase{"size_without_notes", 3, [](test::UpdateServer&) {}, "\n\nDownload: 1.5 KB"},
        QuestionCase{"size_not_announced", 3,
                     [](test::UpdateServer& update) {
                       // This way of serving the package makes the question say "size unknown"
                       // instead of a size.
                       update.server.ServePaced(kPackagePath, std::string(1536, 'P'), 100000, false);
                     },
                     "\n\nDownload: size unknown"},
        QuestionCase{"notes_of_a_first_install", 0,
                     [](test::UpdateServer& update) {
                       update.folder.Write("notes.txt", "Faster start.\r\nNew command PELKX.\r\n\r\n");
                     },
                     "\n\nDownload: 1.5 KB\n\nWhat is new:\nFaster start.\nNew command PELKX."},
        QuestionCase{"notes_with_control_characters_and_a_long_line", 3,
                     [](test::UpdateServer& update) {
                       // Trace: ESC, BEL and DEL are dropped and the tab becomes a space, giving
                       // "[31mRed and plain"; the 130-character line is cut to 97 characters
                       // followed by "...".
                       update.folder.Write("notes.txt", "\x1b[31mRed\x07\tand\x7f plain\r\n" + std::string(130, 'x'));
                     },
                     "\n\nDownload: 1.5 KB\n\nWhat is new:\n[31mRed and plain\n" + std::string(97, 'x') + "..."},
        QuestionCase{"notes_longer_than_shown", 3,
                     [](test::UpdateServer& update) { update.folder.Write("notes.txt", TwelveLines()); },
                     "\n\nDownload: 1.5 KB\n\nWhat is new:\nChange 1\nChange 2\nChange 3\nChange 4\nChange 5\n"
                     "Change 6\nChange 7\nChange 8\n..."},
        QuestionCase{"notes_without_a_printable_character", 3,
                     [](test::UpdateServer& update) { update.folder.Write("notes.txt", "\r\n\t\r\n\x01"); },
                     "\n\nDownload: 1.5 KB"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the start of the notes is fetched, however large the file.
TEST(UpdateQuestionNotesTest, FetchesOnlyTheStartOfHugeNotes) {
  test::TempDir app;
  test::LayOutInstalledAddon(app, 3);
  test::UpdateServer update;
  update.PublishRevisionText("5");
  update.folder.Write("Pelk.zip", "PK");
  // 64 MiB of a repeated line; sent counts the bytes that actually went out.
  const loopback::SentBytes sent =
      update.server.ServeStream("/vault/repository/Pelk/notes.txt", 64 * 1024 * 1024, "A note line\r\n");
  test::HandlerRun run(app.path(), update.addresses());
  run.ctx.state.InstalledRevision = 3;
  run.sys.boxes.Answer(box::kNo);

  Command_Check_Click(run.ctx);

  ASSERT_EQ(run.sys.boxes.shown().size(), 1u);
  EXPECT_TRUE(run.sys.boxes.shown()[0].text.ends_with("\n\nWhat is new:\nA note line\nA note line\nA note line\n"
                                                      "A note line\nA note line\nA note line\nA note line\n"
                                                      "A note line\n..."))
      << run.sys.boxes.shown()[0].text;
  // The eight lines shown fit in the first bytes, so well under 8 MiB of the 64 MiB may leave the
  // server.
  EXPECT_LT(sent->load(), 8u * 1024 * 1024) << "the rest of the notes stayed on the server";
}

}  // namespace
}  // namespace pelk
