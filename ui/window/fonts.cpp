/*
 * Narrows a wanted list of font families to the installed ones, remembering the answer per list,
 * and builds the window font from it.
 */
#include "ui/window/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>

namespace nuvrel {

QStringList InstalledFamilies(const QStringList& wanted) {
  // Asked for every chart font; the answer holds for the program's life.
  static QHash<QStringList, QStringList> known;
  if (const auto found = known.constFind(wanted); found != known.cend()) return *found;
  // This inserts an empty entry and refers into the hash, so what is filled in below is what later
  // calls find.
  QStringList& installed = known[wanted];
  for (const QString& family : wanted) {
    if (QFontDatabase::hasFamily(family)) installed << family;
  }
  if (installed.isEmpty()) installed = wanted;
  return installed;
}

QFont WindowFont() {
  QFont font = QApplication::font();
  font.setFamilies(InstalledFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")}));
  font.setPixelSize(12);
  return font;
}

}  // namespace nuvrel
