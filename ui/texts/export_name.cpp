// The file names a saved chart or report is offered under, and the titles
// the documents carry.

#include "ui/texts/export_name.h"

namespace nuvrel {
namespace {

bool Refused(QChar c) {
  static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
  // A full-width space is legal, but a name with one is awkward to type
  // and to quote in a shell.
  return kRefused.contains(c) || c.category() == QChar::Other_Control || c == QChar(0x3000);
}

bool Trimmed(QChar c) { return c == u'_' || c == u'.'; }

}  // namespace

QString ExportFileName(const QString& prefix, const QString& title, const QString& suffix) {
  const QString raw = prefix.isEmpty() ? title : prefix + u'_' + title;
  QString stem;
  stem.reserve(raw.size());
  for (const QChar c : raw) {
    const QChar safe = Refused(c) ? QChar(u'_') : c;
    if (safe == u'_' && stem.endsWith(u'_')) continue;
    stem += safe;
  }
  qsizetype first = 0;
  qsizetype last = stem.size();
  while (first < last && Trimmed(stem[first])) ++first;
  while (last > first && Trimmed(stem[last - 1])) --last;
  stem = stem.mid(first, last - first);
  if (stem.isEmpty()) stem = QStringLiteral("グラフ");
  return suffix.isEmpty() ? stem : stem + u'.' + suffix;
}

QString ReportFileName(const QString& yearName) {
  return ExportFileName(yearName, QStringLiteral("年間レポート"), QStringLiteral("pdf"));
}

QString DocumentTitle(const QString& prefix, const QString& title) {
  return prefix.isEmpty() ? title : prefix + u' ' + title;
}

}  // namespace nuvrel
