#include <QLabel>
#include <optional>

#include "core/LogStatus.h"
#include "support/Form1Fixture.h"

namespace pelk {
namespace {

enum class Acad { Missing, File, Folder, Hidden };

struct LoadCase {
  const char* name;
  Acad acad;
  std::optional<std::string> revisionFile;
  std::vector<std::string> messages;  // newest first; "{App}" stands for the folder
  bool check, uninstall, run;
  Flag acadFound;
  std::int32_t installedRevision;
};

const char kFolderCheck[] =
    "Please position this application inside your AutoCAD folder where 'acad.exe' is located.\n\n"
    "Should be something like 'C:\\Program Files\\Autodesk\\AutoCAD 2012 - English', depending on "
    "your AutoCAD and Windows version.\n\nThen run this program again to continue.";

class Form1Load : public test::Form1Fixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Form1Load, FindsAutoCadAndTheInstalledRevision) {
  const LoadCase& c = GetParam();
  if (c.acad == Acad::File) dir.Write("acad.exe", "stand-in");
  if (c.acad == Acad::Folder) dir.MakeFolder("acad.exe");
  if (c.acad == Acad::Hidden) dir.Write(".acad.exe", "stand-in");
  if (c.revisionFile) dir.Write("Pelk/revision", *c.revisionFile);

  Form1& window = Load();

  EXPECT_FALSE(window.IsUnloaded());
  QStringList expected;
  for (const std::string& message : c.messages) {
    expected << QString::fromStdString(message).replace("{App}", QString::fromStdString(dir.path()));
  }
  EXPECT_EQ(StatusMessages(), expected);
  EXPECT_EQ(Enabled("Command_Check"), c.check);
  EXPECT_EQ(Enabled("Command_Uninstall"), c.uninstall);
  EXPECT_EQ(Enabled("Command_Run"), c.run);
  EXPECT_TRUE(Enabled("Command_Help"));
  EXPECT_TRUE(Enabled("Command_Info"));
  EXPECT_EQ(Text("Label_net"), " -");
  EXPECT_EQ(Text("Label_server"), " -");
  EXPECT_EQ(window.context().state.AcadFound, c.acadFound);
  EXPECT_EQ(window.context().state.InstalledRevision, c.installedRevision);
  if (c.acad == Acad::File) {
    EXPECT_TRUE(sys.boxes.shown().empty());
  } else {
    EXPECT_EQ(sys.boxes.shown(),
              std::vector<test::ShownBox>({{kFolderCheck, 64, "Pelk Launcher Folder Check"}}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, Form1Load,
    ::testing::Values(
        LoadCase{"no_acad_exe_revision_ignored", Acad::Missing, "junk", {"acad.exe not found in {App}"},
                 false, false, false, kFalse, 0},
        LoadCase{"acad_exe_is_a_folder", Acad::Folder, "12", {"acad.exe not found in {App}"},
                 false, false, false, kFalse, 0},
        LoadCase{"only_a_hidden_acad_exe", Acad::Hidden, std::nullopt, {"acad.exe not found in {App}"},
                 false, false, false, kFalse, 0},
        LoadCase{"not_installed", Acad::File, std::nullopt,
                 {"Pelk is not installed in this work station."}, true, false, true, kTrue, 0},
        LoadCase{"revision_12", Acad::File, "12\r\n", {"Pelk revision 0012 currently installed"},
                 true, true, true, kTrue, 12},
        LoadCase{"revision_with_blanks", Acad::File, " 7 ", {"Pelk revision 0007 currently installed"},
                 true, true, true, kTrue, 7},
        LoadCase{"revision_of_five_digits", Acad::File, "12345",
                 {"Pelk revision 12345 currently installed"}, true, true, true, kTrue, 12345},
        LoadCase{"revision_0_counts_as_installed_for_uninstall", Acad::File, "0\r\n",
                 {"Pelk revision 0000 currently installed"}, true, true, true, kTrue, 0},
        LoadCase{"only_the_first_of_several_lines", Acad::File, "12\r\n99\r\n",
                 {"Pelk revision 0012 currently installed"}, true, true, true, kTrue, 12}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadRevision {
  const char* name;
  const char* bytes;
  std::int32_t number;
};

class Form1LoadFailure : public test::Form1Fixture, public ::testing::WithParamInterface<BadRevision> {};

TEST_P(Form1LoadFailure, EndsInTheFormLoadErrorReportWithoutAStatusLine) {
  dir.Write("acad.exe", "stand-in");
  dir.Write("Pelk/revision", GetParam().bytes);

  Form1& window = Load();

  EXPECT_TRUE(window.IsUnloaded());
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(StatusMessages().isEmpty());
  ASSERT_EQ(sys.boxes.shown().size(), 1u);
  const test::ShownBox& report = sys.boxes.shown().front();
  EXPECT_EQ(report.title, "Form_Load");
  EXPECT_EQ(report.style, 16);
  const std::string head = "Error #" + std::to_string(GetParam().number) + "\n\n";
  EXPECT_EQ(report.text.substr(0, head.size()), head) << report.text;
  EXPECT_GT(report.text.size(), head.size()) << "the description says what failed";
  EXPECT_EQ(window.context().state.InstalledRevision, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Form1LoadFailure,
    ::testing::Values(BadRevision{"zero_bytes", "", 13}, BadRevision{"letters", "abc\r\n", 13},
                      BadRevision{"empty_first_line", "\r\n12\r\n", 13},
                      BadRevision{"page_markup", "<html>", 13},
                      BadRevision{"beyond_32_bits", "99999999999", 6}),
    [](const auto& info) { return std::string(info.param.name); });

class Form1StatusLog : public test::Form1Fixture {};

TEST_F(Form1StatusLog, PutsTheNewestTimeStampedLineOnTop) {
  dir.Write("acad.exe", "stand-in");
  Form1& window = Load();
  modVarious::LogStatus(window.context(), "second");
  modVarious::LogStatus(window.context(), "third");
  EXPECT_EQ(StatusMessages(),
            QStringList({"third", "second", "Pelk is not installed in this work station."}));
}

}  // namespace
}  // namespace pelk
