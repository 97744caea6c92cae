#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "core/bills.h"
#include "core/ledger_table.h"
#include "core/month_records.h"
#include "core/number_text.h"
#include "core/rate_settings.h"
#include "core/registration.h"
#include "storage/ledger_session.h"

class QUndoStack;

namespace nuvrel {

// What kind of change the year went through, for those that follow it:
// the entry fields show the stored month again after most changes, but not
// after a reset, which touches the table alone. MonthOrder puts the rows of
// a ledger another program reordered back at their labels' positions.
// Rates is a rate changed from a chosen month.
enum class LedgerChange { Registration, Reset, MonthOrder, Restore, Rates, Undo, Redo, YearClosed, YearReopened };

// The year being kept, below the window: the ledger, each month's rates and
// bills, and the rates in force, over the session that reads and saves
// their files. Every edit is an operation here that computes the year afresh
// into a copy and changes nothing when it fails; once start-up is over each
// is one step of the history and is saved at once, with every file it
// changed, as one step (LedgerSession::SaveRecord). `changed` is all that
// the grid, the fields, the charts and the pages follow; no widget holds a
// figure or a rate of its own.
class YearModel : public QObject {
  Q_OBJECT

 public:
  // How many steps are kept; older ones are forgotten.
  static constexpr int kStepLimit = 200;

  explicit YearModel(LedgerSession& session, QObject* parent = nullptr);
  ~YearModel() override;

  LedgerSession& Session() { return m_session; }
  const LedgerSession& Session() const { return m_session; }
  const LedgerTable& Table() const { return m_session.Table(); }
  const MonthRecords& Records() const { return m_session.Records(); }
  // The rates in force: what the settings file keeps, and what a month
  // without rates of its own is computed with.
  const RateTexts& Rates() const { return m_rates; }
  // How the ledger's decimals are read and written.
  NumberFormat Format() const { return m_format; }
  void SetFormat(NumberFormat format) { m_format = format; }

  // Start-up: the rates the settings file holds. No step, nothing saved.
  void TakeRates(const RateTexts& rates);
  // Changes become steps of the history once start-up is over, and from
  // then on each is saved as soon as it is made.
  void StartRecording() { m_recording = true; }
  bool Recording() const { return m_recording; }

  // The operations. Each throws as the calculation does (ConversionError,
  // RangeError), having changed nothing.
  //
  // Writes the month's quantities and computes the year ("3月の登録"); no
  // month computes the year alone ("再計算"). The month keeps the rates it
  // is computed with; every other month keeps its own. Before recording
  // begins (the start's registration) a month that keeps its stored figures
  // is not computed, and while any month does, neither are the totals: the
  // year stands as its file holds it.
  void Register(std::optional<int> month, const MonthQuantities& quantities);
  // The month's bills from its slips ("3月の請求額").
  void EnterBills(int month, const MonthBills& bills);
  // Whether a change of rate must ask from which month it applies: only
  // when some month holds a quantity.
  bool RateChangeNeedsMonth() const;
  // Rate `number` (1 to 19) is `text` from month `first` on (1: the whole
  // year); the months before keep what they were computed with. Saved with
  // the settings file as one step. A text equal to the one in force changes
  // nothing.
  void ChangeRate(int number, const std::string& text, int first);
  // Every quantity and result 0; the bills go, the rates stay.
  void Reset();
  // The rows of a ledger another program reordered, back in month order.
  void PutRowsInMonthOrder();
  // Makes the year hold `table` and `records` ("以前の台帳への復元").
  void Restore(const LedgerTable& table, const MonthRecords& records);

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
  // The year changed; `change` says how.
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
  class StateStep;
  class CloseStep;
  // Everything one step puts back.
  struct State {
    LedgerTable table;
    MonthRecords records;
    RateSettings rates;
  };
  State Now() const;
  void Apply(LedgerChange change, const QString& what, State after);
  void Put(const State& state);
  // The close the next undo or redo would take back or do again, or null.
  const CloseStep* CloseStepAt(int index) const;

  // The year as it now stands, to its files; the settings file too when
  // `withRates`.
  void Save(bool withRates);
  // Announces `changed`, then saves: those who follow the change see it
  // even when it cannot be saved.
  void Changed(LedgerChange change, bool withRates);

  LedgerSession& m_session;
  QUndoStack* m_stack;
  RateSettings m_rates;
  NumberFormat m_format;
  bool m_recording = false;
  bool m_saveFailureTold = false;
  bool m_backupFailureTold = false;
};

}  // namespace nuvrel
