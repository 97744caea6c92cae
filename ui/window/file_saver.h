#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace nuvrel {

// Every save the user starts (a chart's picture, the year's report, the
// workbook) goes through here: the save dialog, opened in the folder last
// saved into; the writing; and a failure told once through the program's
// failure message, naming the file.
class FileSaver {
 public:
  // How a name typed with a suffix of its own is taken.
  enum class TypedSuffix {
    // Only a suffix one of the filters names counts; any other name gets
    // the chosen filter's suffix after it.
    OnlyTheFilters,
    // Any suffix stays, for a writer that chooses its format by it; a name
    // without one gets the chosen filter's.
    Kept,
  };

  struct Request {
    QString title;
    // The name suggested, without a folder.
    QString fileName;
    // "PDF 文書 (*.pdf)" and the like, each naming one suffix; the first is
    // chosen at first.
    QStringList filters;
    TypedSuffix typedSuffix = TypedSuffix::OnlyTheFilters;
  };

  // Writes the file the user chose at `path`, given the position of the
  // filter chosen in the request's list. Answers false with a reason in the
  // user's words, or throws a FileError.
  using Writer = std::function<bool(const QString& path, qsizetype filter, QString* reason)>;

  // Dialogs open over `parent`'s window.
  explicit FileSaver(QWidget* parent = nullptr) : m_parent(parent) {}

  // The folder last saved into; empty until a save or SetFolder.
  const QString& Folder() const { return m_folder; }
  void SetFolder(const QString& folder) { m_folder = folder; }
  // Where the dialogs open while no folder is remembered.
  void SetStartFolder(const QString& folder) { m_startFolder = folder; }
  // Where the dialog's suggestion points: `fileName` in the remembered
  // folder, or in the start folder while none is, or alone when there is
  // neither (the dialog then opens where the program runs).
  QString SuggestedPath(const QString& fileName) const;

  // Asks where to save, writes there and remembers the folder. Answers the
  // path written; nothing when the user gave up or the save failed, which
  // has then been reported.
  std::optional<QString> Save(const Request& request, const Writer& writer);

 private:
  QWidget* m_parent;
  QString m_folder;
  QString m_startFolder;
};

// The suffix a filter names ("pdf" for "PDF 文書 (*.pdf)"), empty for none.
QString FilterSuffix(const QString& filter);

// `path` with the chosen filter's suffix added unless the user typed one
// that counts under `rule`.
QString WithSuffix(const QString& path, const QStringList& filters, qsizetype chosen, FileSaver::TypedSuffix rule);

}  // namespace nuvrel
