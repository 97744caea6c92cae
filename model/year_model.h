#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "core/bills.h"
#include "core/household_profile.h"
#include "core/ledger_table.h"
#include "core/month_records.h"
#include "core/number_text.h"
#include "core/rate_settings.h"
#include "core/registration.h"
#include "core/year_target.h"
#include "model/reference_data.h"
#include "storage/ledger_session.h"

class QUndoStack;

namespace nuvrel {

// What kind of change the year went through, for those that follow it:
// the entry fields show the stored month again after most changes, but not
// after a reset, which touches the table alone. MonthOrder puts the rows of
// a ledger another program reordered back at their labels' positions.
// Rates is a rate changed from a chosen month; Target the year's target set
// or removed.
enum class LedgerChange { Registration, Reset, MonthOrder, Restore, Rates, Target, Undo, Redo, YearClosed, YearReopened };

// The year being kept, below the window: the ledger, each month's rates and
// bills, the rates in force and the year's target, over the session that
// reads and saves their files; beside them the household's profile and the
// figures the program ships with. Every edit is an operation here that computes the year afresh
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
  // The year's target; none when none is set or its file cannot be read.
  const std::optional<YearTarget>& Target() const { return m_session.Target(); }
  // What the household is like, as its profile beside the ledger says.
  const HouseholdProfile& Profile() const { return m_profile; }
  // The statistics and the saving measures, read when first needed.
  ReferenceData& Reference() { return m_reference; }
  // The CO2 of each month a target is measured against: a kept year's (the
  // latest copy of it that could be read) or households like ours; nothing
  // where that year is not kept. Throws as the statistics' read does.
  std::optional<std::array<long double, 12>> TargetBaseMonths(const TargetBase& base);
  // The target a kept year was closed with; nothing when it had none.
  // Throws FileError as LoadYearTarget does.
  static std::optional<YearTarget> KeptYearTarget(const ArchivedYear& year);
  // How the ledger's decimals are read and written.
  NumberFormat Format() const { return m_format; }
  void SetFormat(NumberFormat format) { m_format = format; }

  // Start-up: the rates the settings file holds. No step, nothing saved.
  void TakeRates(const RateTexts& rates);
  // Start-up, once the ledger is read: the year's target and the
  // household's profile beside it. A file that cannot be read counts as
  // none and is left as it is until the household sets another; each such
  // failure is announced once (readFailed).
  void ReadHouseholdFiles();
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
  // Makes the year hold `table`, `records` and `target`, as a backup kept
  // them ("以前の台帳への復元").
  void Restore(const LedgerTable& table, const MonthRecords& records, const std::optional<YearTarget>& target);
  // Makes the year what the dated backup `backup` (a path ListBackups
  // gives) kept: its ledger, its months' rates and bills, and its target,
  // none where none lay beside it. The year's files as they stand are kept
  // as a backup first (LedgerSession::KeepBackupOfTable), so that both can
  // be had back. Throws FileError, having changed nothing, when the backup
  // cannot be read whole (ReadBackupRecord) or the files cannot be kept.
  void RestoreBackup(const std::filesystem::path& backup);
  // Sets the year's target, or removes it ("目標の設定").
  void SetTarget(const std::optional<YearTarget>& target);
  // Saves the profile beside the ledger and announces it (profileChanged);
  // no step of the history. Throws FileError as the save does, having
  // changed nothing.
  void SetProfile(const HouseholdProfile& profile);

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
  // A file of the household's beside the ledger could not be read;
  // `note` says what the program does instead.
  void readFailed(const QString& note, std::exception_ptr failure);
  // The profile changed; so may a target against households like ours.
  void profileChanged();

 private:
  class Step;
  class StateStep;
  class CloseStep;
  // Everything one step puts back.
  struct State {
    LedgerTable table;
    MonthRecords records;
    RateSettings rates;
    std::optional<YearTarget> target;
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
  HouseholdProfile m_profile;
  ReferenceData m_reference;
  bool m_recording = false;
  bool m_saveFailureTold = false;
  bool m_backupFailureTold = false;
};

}  // namespace nuvrel
