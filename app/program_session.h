#pragma once

#include <QString>

#include <exception>
#include <memory>

#include "core/rate_settings.h"
#include "storage/ledger_session.h"
#include "ui/window/main_window.h"

namespace nuvrel {

// The ledger and its files over one run of the program, owned by the
// application: read before the window exists, handed to it, and saved once
// the window has closed. A failure while reading is reported at once, and
// start-up stops there; the window then shows what was read.
class ProgramSession {
 public:
  explicit ProgramSession(SessionFiles files = {});
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  LedgerSession& Session() { return m_session; }
  // How far start-up got, for the window.
  const SessionStart& Start() const { return m_start; }

  // Saves both files as start-up allows, at most once, and answers the
  // first failure (null when both saves went well or none was due). A
  // backup of the ledger that could not be kept never stops the save; it is
  // answered when the saves themselves went well.
  std::exception_ptr Save(const RateTexts& rates, const WindowGeometry& geometry);

  // The window over this session, opening its save dialogs where the user
  // last saved.
  std::unique_ptr<MainWindow> CreateWindow(NumberFormat format);
  // After the window has closed: its files saved (Save) and its save
  // folder kept for the next run.
  std::exception_ptr End(const MainWindow& window);

 private:
  void Open();

  LedgerSession m_session;
  RateSettings m_rates;
  SessionStart m_start;
  bool m_saved = false;
};

// The folder the save dialogs open in, from the user's own settings of the
// program (apart from nuvl.ini: where files are saved is the user's, not
// the ledger's); and back there when it changed.
QString StoredSaveFolder();
void StoreSaveFolder(const QString& folder);

}  // namespace nuvrel
