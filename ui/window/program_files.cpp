#include "ui/window/program_files.h"

#include <QDir>
#include <QFileInfo>

namespace nuvrel {

QString UserManualPath() {
  for (const char* candidate : {NUVREL_MANUAL_INSTALL_PATH, NUVREL_MANUAL_SOURCE_PATH}) {
    const QString path = QString::fromUtf8(candidate);
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

QIcon ProgramIcon() {
  const QString name = QString::fromLatin1(kDesktopId);
  QIcon icon = QIcon::fromTheme(name);
  if (!icon.isNull()) return icon;
  const QDir sources(QString::fromUtf8(NUVREL_ICON_SOURCE_DIR));
  for (const QString& file : sources.entryList({name + QStringLiteral("-*.png")}, QDir::Files)) {
    icon.addFile(sources.filePath(file));
  }
  return icon;
}

QString LicenceText() {
  // No licence has been chosen for the program yet; saying so is better
  // than naming one nobody granted.
  return QStringLiteral("まだ定められていません（配布条件は開発者にお問い合わせください）");
}

}  // namespace nuvrel
