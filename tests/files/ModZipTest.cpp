/*
 * Checks modZip::ExtractArchive against real zip archives in a temporary folder. Each case builds
 * a package with test::MakeZip and extracts it into the app subfolder. It then checks the unpacked
 * files, the archive path left in the caller's string, the progress reports and the pauses
 * recorded by the test services. The archive path is passed by non-const reference because the
 * function may append a ".ZIP" ending to it, so several tests inspect that string afterwards.
 */
#include <gtest/gtest.h>

#include "files/modZip.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "support/TempDir.h"
#include "support/TestServices.h"
#include "support/ZipMaker.h"

namespace pelk {
namespace {

using Pauses = std::vector<int>;

class ExtractArchive : public ::testing::Test {
 protected:
  // Every extraction gets an existing target folder.
  void SetUp() override { app_.MakeFolder("app"); }

  void MakePackage(const std::string& fileName) const {
    // The package holds one file inside a Pelk folder, so reading app/Pelk/revision afterwards
    // shows that the archive was unpacked with its inner folder kept.
    test::MakeZip(app_.Native(fileName), {test::File("Pelk/revision", "12\r\n")});
  }
  // archivePath stays a non-const reference because ExtractArchive may rewrite it.
  void Extract(std::string& archivePath, const std::string& target) {
    modZip::ExtractArchive(ZipExtractor::Default(), services_.pause, archivePath, target,
                           [this](std::uint64_t written, std::uint64_t total) {
                             // Reports are kept in call order as (entries written so far, total
                             // entries).
                             progress_.emplace_back(written, total);
                           });
  }
  // Has a trailing backslash; AcceptsATargetWithoutTrailingBackslash covers the other form.
  std::string Target() const { return app_.path() + "\\app\\"; }

  test::TempDir app_;
  test::TestServices services_;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress_;
};

// The parameter is the archive file name with its ".zip" ending written in varying case.
class ArchiveEnding : public ExtractArchive, public ::testing::WithParamInterface<const char*> {};

TEST_P(ArchiveEnding, InAnyCaseKeepsTheName) {
  MakePackage(GetParam());
  std::string archive = app_.path() + "\\" + GetParam();

  Extract(archive, Target());

  // A name that already ends in .zip, in any case, is left unchanged.
  EXPECT_EQ(archive, app_.path() + "\\" + GetParam());
  EXPECT_EQ(app_.Read("app/Pelk/revision"), "12\r\n");
  // A successful extraction records one pause of 1000.
  EXPECT_EQ(services_.pause.pauses, Pauses{1000});
}

INSTANTIATE_TEST_SUITE_P(Names, ArchiveEnding, ::testing::Values("Pelk.zip", "Pelk.ZIP", "Pelk.Zip", "Pelk.zIp"));

TEST_F(ExtractArchive, TellsOfEachEntryAsItIsWritten) {
  test::MakeZip(app_.Native("Pelk.zip"), {test::Folder("Pelk/"), test::File("Pelk/revision", "12\r\n"),
                                          test::File("Pelk/Pelk.lsp", "(princ)\r\n")});
  std::string archive = app_.path() + "\\Pelk.zip";

  Extract(archive, Target());

  using Told = std::pair<std::uint64_t, std::uint64_t>;
  // The folder entry counts too, so three entries give {1, 3}, {2, 3}, {3, 3}.
  EXPECT_EQ(progress_, (std::vector<Told>{{1, 3}, {2, 3}, {3, 3}}));
}

TEST_F(ExtractArchive, AppendsTheEndingInCapitalsToTheCallersPath) {
  MakePackage("Pelk.ZIP");
  // The path has no ending, so ".ZIP" is appended in capitals, and the file made as Pelk.ZIP is
  // then found.
  std::string archive = app_.path() + "\\Pelk";

  Extract(archive, Target());

  EXPECT_EQ(archive, app_.path() + "\\Pelk.ZIP");
  EXPECT_EQ(app_.Read("app/Pelk/revision"), "12\r\n");
}

// A file named exactly Pelk exists but is not looked for. The call fails with kObjectNotSet, names
// Pelk.ZIP, still rewrites the path, and records no pause.
TEST_F(ExtractArchive, LooksOnlyForTheNameWithTheEndingAppended) {
  MakePackage("Pelk");
  std::string archive = app_.path() + "\\Pelk";

  try {
    Extract(archive, Target());
    FAIL() << "no failure";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), err::kObjectNotSet);
    EXPECT_NE(error.description().find("Pelk.ZIP"), std::string::npos) << error.description();
  }
  EXPECT_EQ(archive, app_.path() + "\\Pelk.ZIP");
  EXPECT_TRUE(services_.pause.pauses.empty());
}

TEST_F(ExtractArchive, AcceptsATargetWithoutTrailingBackslash) {
  MakePackage("Pelk.zip");
  std::string archive = app_.path() + "\\Pelk.zip";

  Extract(archive, app_.path() + "\\app");

  EXPECT_EQ(app_.Read("app/Pelk/revision"), "12\r\n");
}

// An empty archive path and an empty target are each a no-op: nothing is thrown, changed or
// paused.
TEST_F(ExtractArchive, DoesNothingForAnEmptyArgument) {
  MakePackage("Pelk.zip");
  std::string noArchive;
  std::string archive = app_.path() + "\\Pelk.zip";

  Extract(noArchive, Target());
  Extract(archive, "");

  EXPECT_EQ(noArchive, "");
  EXPECT_EQ(archive, app_.path() + "\\Pelk.zip");
  EXPECT_FALSE(app_.Exists("app/Pelk"));
  EXPECT_TRUE(services_.pause.pauses.empty());
}

// A file that is not a zip throws RuntimeError, and the pause comes only after a successful
// extraction.
TEST_F(ExtractArchive, DoesNotPauseAfterAFailure) {
  app_.Write("Pelk.zip", "not an archive");
  std::string archive = app_.path() + "\\Pelk.zip";

  EXPECT_THROW(Extract(archive, Target()), RuntimeError);
  EXPECT_TRUE(services_.pause.pauses.empty());
}

}  // namespace
}  // namespace pelk
