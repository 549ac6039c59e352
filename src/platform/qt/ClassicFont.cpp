#include "platform/qt/ClassicFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace pelk {

QFont ClassicFont(bool bold) {
  // The designed family first, then families of about its width, so that the
  // captions fit the designed sizes.
  static const QStringList kFamilies{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                                     QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
  // One look at the installed families; asking for each by name would
  // resolve aliases through fontconfig every time.
  static const QStringList kInstalled = QFontDatabase::families();
  QFont font = QApplication::font();
  for (const QString& family : kFamilies) {
    if (kInstalled.contains(family)) {
      font.setFamily(family);
      break;
    }
  }
  font.setPointSizeF(8.25);
  font.setBold(bold);
  return font;
}

}  // namespace pelk
