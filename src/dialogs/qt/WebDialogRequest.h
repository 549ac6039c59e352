#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelk {

// What the launcher asks its web dialog program to show, passed as that
// program's arguments. The program then reads lines from its standard input
// and writes lines to its standard output, as the constants below name them.
struct WebDialogRequest {
  enum class Kind { Terms, Viewer };

  Kind kind = Kind::Viewer;
  QString caption;
  QString url;
  bool modal = true;
  // The owner's native window (0: none) and its place on the screen, over
  // which the dialog is centred.
  quint64 ownerWindow = 0;
  QRect ownerGeometry;
  // Terms only: the seconds left of its countdown when it comes up.
  int secondsLeft = 0;

  QStringList ToArguments() const;
  // Empty when arguments is not what ToArguments makes.
  static std::optional<WebDialogRequest> FromArguments(const QStringList& arguments);
};

namespace webdialog_line {
// Launcher to dialog: "count N", the terms countdown moved to N seconds left;
// "close", end the dialog as its close box does.
inline constexpr char kCount[] = "count ";
inline constexpr char kClose[] = "close";
// Dialog to launcher: "shown" once the window is up; "loaded 1" or "loaded 0"
// when the page has arrived or failed; "answer -1" or "answer 0" when a terms
// button hid the dialog. The dialog program ends after an answer or a close.
inline constexpr char kShown[] = "shown";
inline constexpr char kLoaded[] = "loaded ";
inline constexpr char kAnswer[] = "answer ";
}  // namespace webdialog_line

}  // namespace pelk
