/*
 * Turns a WebDialogRequest into the web dialog program's ten arguments and back, in one fixed
 * order: kind, caption, url, modality, owner window, owner x, y, width, height, seconds left.
 */
#include "dialogs/qt/WebDialogRequest.h"

namespace pelk {
namespace {

// Must equal the number of entries ToArguments lists; FromArguments refuses any other count.
constexpr int kArgumentCount = 10;

// Both directions use these words, so what ToArguments writes FromArguments reads.
QString KindName(WebDialogRequest::Kind kind) {
  return kind == WebDialogRequest::Kind::Terms ? QStringLiteral("terms") : QStringLiteral("viewer");
}

}  // namespace

QStringList WebDialogRequest::ToArguments() const {
  return {KindName(kind),
          caption,
          url,
          modal ? QStringLiteral("modal") : QStringLiteral("modeless"),
          QString::number(ownerWindow),
          QString::number(ownerGeometry.x()),
          QString::number(ownerGeometry.y()),
          QString::number(ownerGeometry.width()),
          QString::number(ownerGeometry.height()),
          QString::number(secondsLeft)};
}

std::optional<WebDialogRequest> WebDialogRequest::FromArguments(const QStringList& arguments) {
  if (arguments.size() != kArgumentCount) return std::nullopt;
  WebDialogRequest request;
  // Only "terms" changes the kind; "viewer" keeps the default Kind::Viewer, and any other word
  // fails.
  if (arguments[0] == KindName(Kind::Terms)) {
    request.kind = Kind::Terms;
  } else if (arguments[0] != KindName(Kind::Viewer)) {
    return std::nullopt;
  }
  request.caption = arguments[1];
  request.url = arguments[2];
  // Any word but "modal" reads as modeless, so this field never fails the request.
  request.modal = arguments[3] == QLatin1String("modal");
  // One flag per number; a single bad one, such as an x of "abc", rejects the whole request.
  bool ok[6] = {};
  request.ownerWindow = arguments[4].toULongLong(&ok[0]);
  request.ownerGeometry = QRect(arguments[5].toInt(&ok[1]), arguments[6].toInt(&ok[2]), arguments[7].toInt(&ok[3]),
                                arguments[8].toInt(&ok[4]));
  request.secondsLeft = arguments[9].toInt(&ok[5]);
  for (bool converted : ok) {
    if (!converted) return std::nullopt;
  }
  return request;
}

}  // namespace pelk
