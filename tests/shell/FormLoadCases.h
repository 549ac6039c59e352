/*
 * Holds the start-up handler's cases, shared by the windowless test and the Qt window test so that
 * both check the same outcomes. Before the handler runs, LayOut turns a LoadCase into files in a
 * temporary folder. The test then compares status messages, button states, AcadFound and
 * InstalledRevision with the row. kBadRevisions lists revision file contents that the handler must
 * reject, each with the error number its report must begin with.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Flag.h"
#include "support/TempDir.h"

// The load handler's cases, run by the handler alone and by the real window.
namespace pelk::test {

// How acad.exe appears in the folder: absent, as a regular file, as a folder of that name, or only
// as a dot-prefixed file. In the tables below, only File counts as found.
enum class Acad { Missing, File, Folder, Hidden };

// check, uninstall and run are the expected enabled states of the three buttons, and acadFound and
// installedRevision are the state the handler must store. Rows without a usable acad.exe still
// carry a revisionFile, to show that the file is not read then.
struct LoadCase {
  const char* name;
  Acad acad;
  std::optional<std::string> revisionFile;
  std::vector<std::string> messages;  // newest first; "{App}" stands for the folder
  bool check, uninstall, run;
  Flag acadFound;
  std::int32_t installedRevision;
};
inline void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

// Lays the case's AutoCAD folder out in app.
inline void LayOut(const TempDir& app, const LoadCase& c) {
  // acad holds one value, so at most one of these three writes happens; Missing writes nothing.
  if (c.acad == Acad::File) app.Write("acad.exe", "stand-in");
  if (c.acad == Acad::Folder) app.MakeFolder("acad.exe");
  if (c.acad == Acad::Hidden) app.Write(".acad.exe", "stand-in");
  // The revision file sits at Pelk/revision under the folder. nullopt leaves it absent, which the
  // rows treat as not installed.
  if (c.revisionFile) app.Write("Pelk/revision", *c.revisionFile);
}

// Text of the box shown when acad.exe is not found as a plain file. The tests expect it character
// for character, so the handler's wording and this text must change together.
inline const char kFolderCheck[] =
    "Please position this application inside your AutoCAD folder where 'acad.exe' is located.\n\n"
    "Should be something like 'C:\\Program Files\\Autodesk\\AutoCAD 2012 - English', depending on "
    "your AutoCAD and Windows version.\n\nThen run this program again to continue.";

// The revision rows show how the file is read. Only the first line counts, and blanks and CRLF
// around the number are ignored. The number is shown padded to four digits: "7" becomes 0007,
// while 12345 keeps all five. A revision of 0 still enables Uninstall, unlike a missing file,
// though InstalledRevision is 0 in both.
inline const LoadCase kLoadCases[] = {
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
             {"Pelk revision 0012 currently installed"}, true, true, true, kTrue, 12},
};

// A revision file the handler must reject: bytes is its whole content, and number is the error
// number expected at the head of the report.
struct BadRevision {
  const char* name;
  const char* bytes;
  std::int32_t number;
};
inline void PrintTo(const BadRevision& c, std::ostream* out) { *out << c.name; }

// An empty file, letters, a blank first line and markup all share one error number. A value too
// large for 32 bits expects a different one.
inline const BadRevision kBadRevisions[] = {
    BadRevision{"zero_bytes", "", 13},
    BadRevision{"letters", "abc\r\n", 13},
    BadRevision{"empty_first_line", "\r\n12\r\n", 13},
    BadRevision{"page_markup", "<html>", 13},
    BadRevision{"beyond_32_bits", "99999999999", 6},
};

}  // namespace pelk::test
