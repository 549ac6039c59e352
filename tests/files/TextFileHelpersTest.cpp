/*
 * Tests two modFile helpers in a temporary folder. DeleteFileIfBlank removes a file holding only
 * blanks, CR LF pairs and lone CRs, and answers kTrue, but keeps a file that has a tab, a lone LF
 * or any text. WriteTextFile writes the given text followed by CR LF, creating or replacing the
 * file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "files/DeleteFileIfBlank.h"
#include "files/TreeListing.h"
#include "files/WriteTextFile.h"
#include "platform/RuntimeError.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test::TreeListing;

// Each case gives a test name, the bytes written to acad.lsp and the expected Flag.
struct BlankCase {
  const char* name;
  const char* bytes;
  Flag result;
};
// Makes gtest print the case name rather than the raw bytes.
void PrintTo(const BlankCase& c, std::ostream* out) { *out << c.name; }

class BlankTest : public ::testing::TestWithParam<BlankCase> {
 protected:
  test::TempDir dir_;
};

TEST_P(BlankTest, DeletesOnlyFilesOfBlanksAndLineBreaks) {
  const BlankCase& c = GetParam();
  dir_.Write("acad.lsp", c.bytes);

  EXPECT_EQ(modFile::DeleteFileIfBlank(FileSystem::Default(), dir_.path() + "\\acad.lsp"), c.result);

  // kTrue means the file was removed, so the folder is left empty.
  if (c.result == kTrue) {
    EXPECT_THAT(TreeListing(dir_, ""), IsEmpty());
  } else {
    // A kFalse answer must leave the bytes untouched.
    EXPECT_EQ(dir_.Read("acad.lsp"), c.bytes);
  }
}

// Test names come from the name field, so each one must be unique and usable as an identifier.
INSTANTIATE_TEST_SUITE_P(
    Files, BlankTest,
    ::testing::Values(BlankCase{"empty_file", "", kTrue},
                      BlankCase{"one_empty_line", "\r\n", kTrue},
                      BlankCase{"blanks_and_empty_lines", "  \r\n\r\n \r   ", kTrue},
                      BlankCase{"single_tab", "\t", kFalse},
                      BlankCase{"tab_among_blanks", "  \r\n \t \r\n", kFalse},
                      BlankCase{"lone_lf_is_no_line_break", " \n ", kFalse},
                      BlankCase{"text_after_blank_lines", "\r\n\r\n  ;", kFalse}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeleteFileIfBlank, MissingFileOrFolderIsLeftAlone) {
  test::TempDir dir;
  dir.MakeFolder("acad.lsp");
  // A missing path and a folder that carries the file's name both answer kFalse, and the folder
  // stays.
  EXPECT_EQ(modFile::DeleteFileIfBlank(FileSystem::Default(), dir.path() + "\\gone.lsp"), kFalse);
  EXPECT_EQ(modFile::DeleteFileIfBlank(FileSystem::Default(), dir.path() + "\\acad.lsp"), kFalse);
  EXPECT_THAT(TreeListing(dir, ""), ElementsAre("acad.lsp/"));
}

TEST(WriteTextFile, CreatesOrReplacesTheFileWithOneCrLfLine) {
  test::TempDir dir;
  const std::string path = dir.path() + "\\acad.lsp";
  modFile::WriteTextFile(FileSystem::Default(), "(a)", path);
  EXPECT_EQ(dir.Read("acad.lsp"), "(a)\r\n");

  // Writing an empty text replaces the file rather than appending to it, leaving a single entry
  // that holds only CR LF.
  modFile::WriteTextFile(FileSystem::Default(), "", path);
  EXPECT_THAT(TreeListing(dir, ""), ElementsAre("acad.lsp"));
  EXPECT_EQ(dir.Read("acad.lsp"), "\r\n");
}

TEST(WriteTextFile, MissingFolderIsNotCreated) {
  test::TempDir dir;
  // A missing parent folder throws and is not created.
  EXPECT_THROW(modFile::WriteTextFile(FileSystem::Default(), "(a)", dir.path() + "\\Gone\\acad.lsp"),
               RuntimeError);
  EXPECT_THAT(TreeListing(dir, ""), IsEmpty());
}

}  // namespace
}  // namespace pelk
