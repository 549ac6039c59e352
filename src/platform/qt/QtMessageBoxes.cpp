/*
 * Shows a modal QMessageBox whose icon and buttons come from bits of style, and maps the button
 * pressed back to a box answer.
 */
#include "platform/qt/QtMessageBoxes.h"

#include <QMessageBox>

namespace pelk {
namespace {

QMessageBox::Icon IconOf(int style) {
  // The bits under 0x70 pick the icon; a value matching none of the cases gives a box without one.
  switch (style & 0x70) {
    case box::kCritical:
      return QMessageBox::Critical;
    case 32:
      return QMessageBox::Question;
    case box::kExclamation:
      return QMessageBox::Warning;
    case box::kInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int QtMessageBoxes::Show(const std::string& text, int style, const std::string& title) {
  // The low three bits pick the buttons: the yes/no pair only for kYesNo, a single OK button for
  // every other value.
  const bool yesNo = (style & 7) == box::kYesNo;
  // UTF-8 whatever the system's code page, as the rest of the platform layer.
  QMessageBox message(IconOf(style), QString::fromUtf8(title), QString::fromUtf8(text),
                      yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
  const int answer = message.exec();
  // Boxes other than yes/no report kOk however they were closed; in a yes/no box anything but Yes
  // counts as kNo.
  if (!yesNo) return box::kOk;
  return answer == QMessageBox::Yes ? box::kYes : box::kNo;
}

}  // namespace pelk
