#include "chart/export_folder.h"

#include <QDir>

namespace nuvrel {
namespace {

QString& Folder() {
  static QString folder;
  return folder;
}

}  // namespace

const QString& ExportFolder() { return Folder(); }

void SetExportFolder(const QString& folder) { Folder() = folder; }

QString InExportFolder(const QString& fileName, const QString& fallback) {
  const QString& folder = Folder().isEmpty() ? fallback : Folder();
  return folder.isEmpty() ? fileName : QDir(folder).filePath(fileName);
}

}  // namespace nuvrel
