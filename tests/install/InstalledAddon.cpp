/*
 * Writes a fixed installed-revision layout into a test AutoCAD folder, with CRLF line ends
 * throughout, so install tests begin from known files.
 */
#include "InstalledAddon.h"

namespace pelk::test {

void LayOutInstalledAddon(const TempDir& autocad, int revision, const std::string& userScriptLines) {
  autocad.Write("acad.exe", "stand-in");
  autocad.Write("Pelk/revision", std::to_string(revision) + "\r\n");
  autocad.Write("Pelk/Pelk.lsp", "(princ \"Pelk loaded\")\r\n");
  autocad.Write("Pelk/tools/draw.lsp", "(defun c:draw1 () (princ))\r\n");
  autocad.Write("Pelk/tools/icons/draw.bmp", "BM");
  // Backslash paths from the AutoCAD folder, folders ending in a backslash, each file listed
  // before the folder holding it.
  autocad.Write("Pelk/files",
                "\\Pelk\\tools\\icons\\draw.bmp\r\n\\Pelk\\tools\\icons\\\r\n"
                "\\Pelk\\tools\\draw.lsp\r\n\\Pelk\\tools\\\r\n"
                "\\Pelk\\Pelk.lsp\r\n\\Pelk\\revision\r\n");
  autocad.Write("Support/Pelk.lsp", "(princ \"Pelk loaded\")\r\n");
  autocad.Write("Support/acad.lsp", userScriptLines + kLoadLine + "\r\n");
}

}  // namespace pelk::test
