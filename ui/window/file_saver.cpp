#include "ui/window/file_saver.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>

#include <cstring>
#include <exception>

#include "storage/file_error.h"
#include "ui/texts/failure_detail.h"
#include "ui/window/failure_report.h"

namespace nuvrel {
namespace {

// The reason a writer's FileError gives the user: the system's own words
// when it gave any, otherwise what could not be done. Its English text is
// never shown.
QString ReasonOf(const FileError& error) {
  if (error.error() != 0) return QString::fromLocal8Bit(std::strerror(error.error()));
  switch (error.kind()) {
    case FileErrorKind::Create:
      return QStringLiteral("ファイルを作れません");
    case FileErrorKind::Open:
      return QStringLiteral("ファイルを読めません");
    default:
      return QStringLiteral("ファイルに書き込めません");
  }
}

}  // namespace

QString FilterSuffix(const QString& filter) {
  static const QRegularExpression kPattern(QStringLiteral("\\(\\*\\.([^ )]+)"));
  return kPattern.match(filter).captured(1);
}

QString WithSuffix(const QString& path, const QStringList& filters, qsizetype chosen, FileSaver::TypedSuffix rule) {
  if (rule == FileSaver::TypedSuffix::Kept) {
    if (!QFileInfo(path).suffix().isEmpty()) return path;
  } else {
    for (const QString& filter : filters) {
      const QString suffix = FilterSuffix(filter);
      if (!suffix.isEmpty() && path.endsWith(u'.' + suffix, Qt::CaseInsensitive)) return path;
    }
  }
  const QString suffix = FilterSuffix(filters.value(chosen < 0 ? 0 : chosen));
  return suffix.isEmpty() ? path : path + u'.' + suffix;
}

QString FileSaver::SuggestedPath(const QString& fileName) const {
  const QString& folder = m_folder.isEmpty() ? m_startFolder : m_folder;
  return folder.isEmpty() ? fileName : QDir(folder).filePath(fileName);
}

std::optional<QString> FileSaver::Save(const Request& request, const Writer& writer) {
  QString filter = request.filters.value(0);
  QString path = QFileDialog::getSaveFileName(m_parent, request.title,
                                              SuggestedPath(request.fileName),
                                              request.filters.join(QStringLiteral(";;")), &filter);
  // The window gets the focus back before anything is written or said.
  if (m_parent != nullptr) m_parent->window()->activateWindow();
  if (path.isEmpty()) return std::nullopt;
  const qsizetype chosen = request.filters.indexOf(filter);
  path = WithSuffix(path, request.filters, chosen, request.typedSuffix);

  QString reason;
  bool written = false;
  try {
    written = writer(path, chosen < 0 ? 0 : chosen, &reason);
  } catch (const FileError& error) {
    reason = ReasonOf(error);
  } catch (...) {
    // Not the file's fault (a chart that cannot paint, memory): told as
    // what it is.
    ReportFailure(std::current_exception());
    return std::nullopt;
  }
  if (!written) {
    ReportFailure(std::make_exception_ptr(SaveError(path, reason)));
    return std::nullopt;
  }
  m_folder = QFileInfo(path).absolutePath();
  return path;
}

}  // namespace nuvrel
