#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "core/ledger_table.h"
#include "core/month_records.h"
#include "core/number_text.h"
#include "core/rate_settings.h"
#include "storage/ledger_session.h"

class QUndoStack;

namespace nuvrel {

// What kind of change the ledger went through, for those that follow it:
// the entry fields show the stored month again after most changes, but not
// after a reset, which touches the table alone. MonthOrder puts the rows of
// a ledger another program reordered back at their labels' positions.
// Rates is a rate changed on the settings tab from a chosen month.
enum class LedgerChange { Registration, Reset, MonthOrder, Restore, Rates, Undo, Redo, YearClosed, YearReopened };

// The ledger as the window edits it: the session's table, the one way to
// change it, and its undo history. Every change passes through here, is
// recorded as one step of the history (once recording has begun), and is
// announced by `changed`, which is all the charts, fields and pages follow.
class LedgerDocument : public QObject {
  Q_OBJECT

 public:
  // How many steps are kept; older ones are forgotten.
  static constexpr int kStepLimit = 200;

  explicit LedgerDocument(LedgerSession& session, QObject* parent = nullptr);
  ~LedgerDocument() override;

  LedgerSession& Session() { return m_session; }
  const LedgerSession& Session() const { return m_session; }
  const LedgerTable& Table() const { return m_session.Table(); }

  // Changes become steps of the history once start-up is over, and from
  // then on each is saved as soon as it is made.
  void StartRecording() { m_recording = true; }
  bool Recording() const { return m_recording; }

  // Makes the table hold `after`'s cells. `what` names the change as the
  // notices say it ("3月の登録"); a change that changes no cell is no step,
  // but is still announced.
  void Apply(LedgerChange change, const QString& what, const LedgerTable& after);
  // A rate's text on the settings tab, as one step changes it.
  struct RateChange {
    int number;  // 1 to 19
    std::string before;
    std::string after;
  };
  // The same with the months' records, and the rate text whose change it
  // was; the undo puts that text back in `SetRates`'s texts.
  void Apply(LedgerChange change, const QString& what, const LedgerTable& after, const MonthRecords& records,
             std::optional<RateChange> rate = std::nullopt);
  const MonthRecords& Records() const { return m_session.Records(); }
  // The settings' rate texts an undo of a rate change writes back to.
  void SetRates(RateTexts* rates) { m_rates = rates; }
  // Closes the year as LedgerSession::CloseYear does and starts the next
  // from `nextYear`. The closed year's steps are not carried into the new
  // one: the history starts afresh with the close as its first step, whose
  // undo reopens the year (LedgerSession::ReopenYear) and whose redo closes
  // it again under the same name. Steps of the new year are undone first.
  std::filesystem::path CloseYear(int year, const LedgerTable& nextYear, LedgerSession::ArchiveCollision collision);

  bool CanUndo() const;
  bool CanRedo() const;
  // The step an undo or redo would take back or forward ("3月の登録"), or
  // nothing.
  QString UndoText() const;
  QString RedoText() const;
  // A close's files are changed before the history moves: when that throws,
  // the step stays where it was and the table as it was.
  void Undo();
  void Redo();

 signals:
  // The table changed; `change` says how.
  void changed(LedgerChange change);
  // Something worth a word to the user: a step taken back or forward.
  void notice(const QString& text);
  // What undo and redo would do changed.
  void historyChanged();
  // A change could not be saved (or its backup kept). The change stays, the
  // next change and the end of the session try again, and until a save
  // goes well no further failure of the same kind is announced.
  void saveFailed(std::exception_ptr failure);

 private:
  class Step;
  class TableStep;
  struct State {
    LedgerTable table;
    MonthRecords records;
    std::optional<RateChange> rate;  // the rate text this state puts
  };
  void Put(const State& state);
  class CloseStep;
  // The close the next undo or redo would take back or do again, or null.
  const CloseStep* CloseStepAt(int index) const;

  // The table as it now stands, to the ledger file.
  void Save();
  // Announces `changed`, then saves: those who follow the change see it
  // even when it cannot be saved.
  void Changed(LedgerChange change);

  LedgerSession& m_session;
  QUndoStack* m_stack;
  RateTexts* m_rates = nullptr;
  bool m_recording = false;
  bool m_saveFailureTold = false;
  bool m_backupFailureTold = false;
};

}  // namespace nuvrel
