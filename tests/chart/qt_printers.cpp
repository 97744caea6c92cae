/*
 * Lets GoogleTest print Qt rectangles and strings readably in failures, through PrintTo overloads
 * placed in Qt's namespace, where argument-dependent lookup finds them.
 */
#include "tests/chart/qt_printers.h"

QT_BEGIN_NAMESPACE
void PrintTo(const QRect& rect, std::ostream* os) {
  *os << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ")";
}
void PrintTo(const QRectF& rect, std::ostream* os) {
  *os << "QRectF(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ")";
}
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE
