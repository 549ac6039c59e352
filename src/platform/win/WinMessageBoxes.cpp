#include "platform/win/WinMessageBoxes.h"

#include <windows.h>

#include "platform/win/WideText.h"

namespace pelk {
namespace {

static_assert(box::kOkOnly == MB_OK && box::kYesNo == MB_YESNO && box::kCritical == MB_ICONERROR &&
              box::kExclamation == MB_ICONWARNING && box::kInformation == MB_ICONINFORMATION);
static_assert(box::kOk == IDOK && box::kCancel == IDCANCEL && box::kYes == IDYES && box::kNo == IDNO);

// The edit controls and the clipboard of Windows expect CR LF.
std::wstring WindowsLines(const std::string& text) {
  std::string lines;
  lines.reserve(text.size());
  for (char c : text) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return Widen(lines);
}

}  // namespace

int WinMessageBoxes::Show(const std::string& text, int style, const std::string& title) {
  // Task-modal: the launcher's other windows wait too, as they do for a Qt box.
  return ::MessageBoxW(nullptr, WindowsLines(text).c_str(), Widen(title).c_str(),
                       static_cast<UINT>(style) | MB_TASKMODAL | MB_SETFOREGROUND);
}

}  // namespace pelk
