#include "app/startup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/application.h"
#include "storage/file_locations.h"
#include "storage/settings_file.h"
#include "ui/window/fonts.h"
#include "ui/window/program_files.h"
#include "ui/widgets/banner_view.h"
#include "ui/widgets/deferred_icon_style.h"

namespace nuvrel {
namespace {

QtMessageHandler g_qtMessages = nullptr;

// Qt aborts when it finds no window system to open the window on (no
// display to reach, no platform plugin that loads): a core dump and a hint
// to reinstall, for what is the session's state and no fault of the
// program. The ledger has not been opened nor any file written yet, so the
// program says so and ends with a failure status instead.
void WhileTheApplicationIsMade(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  g_qtMessages(type, context, message);
  if (type != QtFatalMsg) return;
  std::fputs(
      "nuvrel: the window cannot be shown: no window system could be reached; "
      "the ledger was left as it is\n",
      stderr);
  std::_Exit(1);
}

}  // namespace

void PrepareApplication() {
  g_qtMessages = qInstallMessageHandler(WhileTheApplicationIsMade);
  bool wanted = false;
  try {
    wanted = BannerWanted(ReadBannerHost(SettingsFilePath()));
  } catch (...) {
    // The window's start-up finds the settings file again and reports what
    // is wrong with it; without a host there is no banner to prepare for.
  }
  if (wanted) QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void EnterStartFolder(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data-home") != 0) continue;
    const std::filesystem::path folder = DataFolder(UserFoldersFromEnvironment());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) std::filesystem::current_path(folder, error);
    if (error) {
      const std::string why = error.message();
      std::fprintf(stderr, "nuvrel: cannot use %s (%s); the ledger stays in the current folder\n",
                   folder.c_str(), why.c_str());
    }
    return;
  }
}

QTranslator* LoadQtTranslations(QCoreApplication& app, const QLocale& locale) {
  auto* translator = new QTranslator(&app);
  // "qt_<language>" names the catalogues of every Qt module, qtbase among
  // them, and the locale's languages are tried in order of preference.
  if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}

void SetUpApplication(Application& app) {
  // The window system is there: a fatal message from now on is a fault to
  // be looked into, with Qt's own abort.
  if (g_qtMessages != nullptr) qInstallMessageHandler(std::exchange(g_qtMessages, nullptr));
  app.setApplicationVersion(QStringLiteral(NUVREL_VERSION));
  // Matches the window to its desktop file (on Wayland, its app id).
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
  QApplication::setStyle(new DeferredIconStyle);
  app.setFont(WindowFont());
  LoadQtTranslations(app, QLocale());
}

}  // namespace nuvrel
