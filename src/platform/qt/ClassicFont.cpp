#include "platform/qt/ClassicFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace pelk {

QFont ClassicFont(bool bold) {
  const QString designed = QStringLiteral("MS Sans Serif");
  QFont font = QApplication::font();
  if (QFontDatabase::hasFamily(designed)) font.setFamily(designed);
  font.setPointSizeF(8.25);
  font.setBold(bold);
  return font;
}

}  // namespace pelk
