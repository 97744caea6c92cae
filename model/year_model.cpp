#include "model/year_model.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

#include "core/target_months.h"
#include "storage/household_profile_file.h"
#include "storage/year_target_file.h"

namespace nuvrel {

// A step of the history, which says what an undo or redo of it did. Pushing
// a step runs its redo once; the change is then already made.
class YearModel::Step : public QUndoCommand {
 public:
  Step(YearModel& model, const QString& what, LedgerChange back, LedgerChange forward)
      : QUndoCommand(what), m_model(model), m_back(back), m_forward(forward) {}

  void undo() override {
    const bool rates = Back();
    emit m_model.notice(text() + QStringLiteral("を取り消しました"));
    m_model.Changed(m_back, rates);
  }

  void redo() override {
    if (m_recorded) {
      m_recorded = false;
      return;
    }
    const bool rates = Forward();
    emit m_model.notice(text() + QStringLiteral("をやり直しました"));
    m_model.Changed(m_forward, rates);
  }

 protected:
  // Each says whether the rates in force changed.
  virtual bool Back() { return false; }
  virtual bool Forward() { return false; }
  YearModel& Model() { return m_model; }

 private:
  YearModel& m_model;
  const LedgerChange m_back;
  const LedgerChange m_forward;
  bool m_recorded = true;
};

// One change of the year: the table, the records and the rates before and
// after it. A table is 204 short texts, so two copies a step cost little
// and restore it byte for byte.
class YearModel::StateStep : public Step {
 public:
  StateStep(YearModel& model, const QString& what, State before, State after)
      : Step(model, what, LedgerChange::Undo, LedgerChange::Redo),
        m_before(std::move(before)),
        m_after(std::move(after)),
        m_rates(!SameRateTexts(m_before.rates, m_after.rates)) {}

 private:
  bool Back() override {
    Model().Put(m_before);
    return m_rates;
  }
  bool Forward() override {
    Model().Put(m_after);
    return m_rates;
  }

  const State m_before;
  const State m_after;
  const bool m_rates;
};

// A year's close: its files are changed by Undo and Redo before the stack
// moves, so that a failure leaves the step where it was; the step itself
// only tells the window.
class YearModel::CloseStep : public Step {
 public:
  CloseStep(YearModel& model, ArchivedYear archive, const LedgerTable& nextYear)
      : Step(model, QStringLiteral("年の締め"), LedgerChange::YearReopened, LedgerChange::YearClosed),
        m_archive(std::move(archive)),
        m_next(nextYear) {}

  const ArchivedYear& Archive() const { return m_archive; }
  const LedgerTable& NextYear() const { return m_next; }

 private:
  const ArchivedYear m_archive;
  const LedgerTable m_next;
};

YearModel::YearModel(LedgerSession& session, QObject* parent)
    : QObject(parent), m_session(session), m_stack(new QUndoStack(this)) {
  m_stack->setUndoLimit(kStepLimit);
  connect(m_stack, &QUndoStack::indexChanged, this, &YearModel::historyChanged);
  connect(m_stack, &QUndoStack::cleanChanged, this, &YearModel::historyChanged);
}

YearModel::~YearModel() = default;

void YearModel::TakeRates(const RateTexts& rates) {
  for (int number = 1; number <= kRateCount; ++number) m_rates.SetText(number, rates.Text(number));
}

void YearModel::ReadHouseholdFiles() {
  try {
    m_session.ReadTarget();
  } catch (...) {
    emit readFailed(QStringLiteral("%1 を読めないため、今年の目標はないものとしています。ファイルはそのままです。")
                        .arg(QString::fromUtf8(kYearTargetFileName)),
                    std::current_exception());
  }
  m_profile = HouseholdProfile();
  try {
    m_profile = LoadHouseholdProfile(HouseholdProfilePath(m_session.Files().ledger));
  } catch (...) {
    emit readFailed(QStringLiteral("%1 を読めないため、世帯の情報はないものとしています。ファイルはそのままです。")
                        .arg(QString::fromUtf8(kHouseholdProfileFileName)),
                    std::current_exception());
  }
}

void YearModel::SetProfile(const HouseholdProfile& profile) {
  if (profile == m_profile) return;
  // What was not saved is not shown: the profile on disk is the one in force.
  SaveHouseholdProfile(HouseholdProfilePath(m_session.Files().ledger), profile);
  m_profile = profile;
  emit profileChanged();
}

std::optional<std::array<long double, 12>> YearModel::TargetBaseMonths(const TargetBase& base) {
  if (base.kind == TargetBaseKind::KeptYear) {
    // The latest copy kept of the year, as it was saved.
    const std::vector<LedgerSession::PastYear>& years = m_session.PastYears();
    for (auto past = years.rbegin(); past != years.rend(); ++past) {
      if (past->where.year == base.year && past->table) return Co2Months(*past->table, m_format);
    }
    return std::nullopt;
  }
  return HouseholdMonths(HouseholdLikeOurs(m_reference.Statistics(), m_profile));
}

std::optional<YearTarget> YearModel::KeptYearTarget(const ArchivedYear& year) {
  return LoadYearTarget(YearTargetPath(year.file));
}

YearModel::State YearModel::Now() const {
  return State{m_session.Table(), m_session.Records(), m_rates, m_session.Target()};
}

void YearModel::Apply(LedgerChange change, const QString& what, State after) {
  State before = Now();
  const bool rates = !SameRateTexts(before.rates, after.rates);
  const bool same = before.table.HasSameCells(after.table) && before.records == after.records && !rates &&
                    before.target == after.target;
  Put(after);
  // What Put gave the table, its lines' bytes included, is what an undo
  // comes back to.
  after.table.ReplaceCells(m_session.Table());
  if (m_recording && !same) m_stack->push(new StateStep(*this, what, std::move(before), std::move(after)));
  Changed(change, rates);
}

void YearModel::Put(const State& state) {
  m_session.Table().ReplaceCells(state.table);
  m_session.Records() = state.records;
  m_rates = state.rates;
  m_session.SetTarget(state.target);
}

void YearModel::Changed(LedgerChange change, bool withRates) {
  emit changed(change);
  // A close and its undo write their files themselves, byte for byte.
  const bool saved = change == LedgerChange::YearClosed || change == LedgerChange::YearReopened;
  if (m_recording && !saved) Save(withRates);
}

void YearModel::Save(bool withRates) {
  try {
    m_session.SaveRecord(withRates ? &m_rates : nullptr);
    m_saveFailureTold = false;
  } catch (...) {
    if (!m_saveFailureTold) {
      m_saveFailureTold = true;
      emit saveFailed(std::current_exception());
    }
    return;
  }
  if (const std::exception_ptr backup = m_session.BackupFailure()) {
    if (!m_backupFailureTold) {
      m_backupFailureTold = true;
      emit saveFailed(backup);
    }
  } else {
    m_backupFailureTold = false;
  }
}

std::filesystem::path YearModel::CloseYear(int year, const LedgerTable& nextYear,
                                           LedgerSession::ArchiveCollision collision) {
  const std::filesystem::path archive = m_session.CloseYear(year, nextYear, collision);
  m_stack->clear();
  if (m_recording) {
    ArchivedYear closed{year, 1, archive};
    if (const std::optional<ArchivedYear> named = ParseArchiveFileName(archive.filename().string())) {
      closed.copy = named->copy;
    }
    m_stack->push(new CloseStep(*this, std::move(closed), nextYear));
  }
  emit changed(LedgerChange::YearClosed);
  return archive;
}

const YearModel::CloseStep* YearModel::CloseStepAt(int index) const {
  if (index < 0 || index >= m_stack->count()) return nullptr;
  return dynamic_cast<const CloseStep*>(m_stack->command(index));
}

bool YearModel::CanUndo() const { return m_stack->canUndo(); }
bool YearModel::CanRedo() const { return m_stack->canRedo(); }
QString YearModel::UndoText() const { return m_stack->undoText(); }
QString YearModel::RedoText() const { return m_stack->redoText(); }

void YearModel::Undo() {
  if (const CloseStep* close = CloseStepAt(m_stack->index() - 1)) m_session.ReopenYear(close->Archive());
  m_stack->undo();
}

void YearModel::Redo() {
  if (const CloseStep* close = CloseStepAt(m_stack->index())) {
    // The name it had or none: a year kept under that name meanwhile is
    // never replaced, and the close is then refused as any close would be.
    m_session.CloseYear(close->Archive().year, close->NextYear(), LedgerSession::ArchiveCollision::Refuse,
                        close->Archive().copy);
  }
  m_stack->redo();
}

}  // namespace nuvrel
