/*
 * Tests the Windows name checks. WhyWindowsRefuses judges a single name, and WhyWindowsRefusesPath
 * judges a "/"-separated path and says which part is refused and why. WindowsReadsAsAnother is
 * true only for names Windows resolves to some other file.
 */
#include <gtest/gtest.h>

#include "files/WindowsNames.h"

namespace pelk {
namespace {

TEST(WindowsNamesTest, RefusesWhatWindowsCannotHoldOrReadsAsAnother) {
  // Each good name only resembles a refused shape: a device word inside a longer name, or a tilde
  // that does not form a short name ("a~1b", "a~1.lisp", a lone "~").
  for (const char* good : {"Pelk.lsp", "grid-2.lsp", "CONSOLE.lsp", "a b.txt", ".hidden", "a~1b.lsp",
                           "longer~12.lsp", "a~1.lisp", "~"}) {
    EXPECT_FALSE(WhyWindowsRefuses(good)) << good;
  }
  // Each bad name has a reserved character, a trailing dot or blank, a device name in any case or
  // with an extension, or a short-name shape such as "PELK-L~1.EXE".
  for (const char* bad : {"a:b", "a*b", "a?b", "a<b", "a|b", "a\"b", "a\\b", "trailing.", "trailing ", "con",
                          "Nul.txt", "LPT1.lsp", "COM9", "PELK-L~1.EXE", "suppor~1", "A~12345.dll"}) {
    EXPECT_TRUE(WhyWindowsRefuses(bad)) << bad;
  }
  // 256 characters are refused, and so is a control character such as a tab.
  EXPECT_TRUE(WhyWindowsRefuses(std::string(256, 'a')));
  EXPECT_TRUE(WhyWindowsRefuses(std::string("tab\there")));
}

TEST(WindowsNamesTest, NamesThePartOfAPathThatIsRefused) {
  EXPECT_FALSE(WhyWindowsRefusesPath("Pelk/sub/a.lsp"));
  EXPECT_EQ(WhyWindowsRefusesPath("Support/acad.lsp:x"),
            "the name acad.lsp:x holds the character :, which Windows reserves");
  EXPECT_EQ(WhyWindowsRefusesPath("Pelk/sub./a.lsp"), "the name sub. ends in a blank or a dot");
  // An empty part between two slashes is refused.
  EXPECT_TRUE(WhyWindowsRefusesPath("Pelk//a.lsp"));
}

// Only what reaches another file counts: a stream, a dropped trailing blank
// or dot, a short name; other names Windows cannot hold reach nothing.
TEST(WindowsNamesTest, TellsTheNamesWindowsTakesForOthers) {
  for (const char* other : {"acad.exe.", "Support/acad.lsp:x", "Support /acad.lsp", "PELK-L~1.EXE/x"}) {
    EXPECT_TRUE(WindowsReadsAsAnother(other)) << other;
  }
  // A name Windows refuses outright, such as CON, a*b or a newline, reaches no other file, so it
  // answers false.
  for (const char* itself : {"Pelk/a.lsp", "Pelk/a\nb.lsp", "Pelk/CON", "Pelk/a*b", ""}) {
    EXPECT_FALSE(WindowsReadsAsAnother(itself)) << itself;
  }
}

}  // namespace
}  // namespace pelk
