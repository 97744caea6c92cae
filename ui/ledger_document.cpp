#include "ui/ledger_document.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace nuvrel {

// A step of the history, which says what an undo or redo of it did. Pushing
// a step runs its redo once; the change is then already made.
class LedgerDocument::Step : public QUndoCommand {
 public:
  Step(LedgerDocument& document, const QString& what, LedgerChange back, LedgerChange forward)
      : QUndoCommand(what), m_document(document), m_back(back), m_forward(forward) {}

  void undo() override {
    Back();
    emit m_document.notice(text() + QStringLiteral("を取り消しました"));
    m_document.Changed(m_back);
  }

  void redo() override {
    if (m_recorded) {
      m_recorded = false;
      return;
    }
    Forward();
    emit m_document.notice(text() + QStringLiteral("をやり直しました"));
    m_document.Changed(m_forward);
  }

 protected:
  virtual void Back() {}
  virtual void Forward() {}
  LedgerTable& Table() { return m_document.m_session.Table(); }
  LedgerDocument& Document() { return m_document; }

 private:
  LedgerDocument& m_document;
  const LedgerChange m_back;
  const LedgerChange m_forward;
  bool m_recorded = true;
};

// One change of the table: the whole table before and after it. A table is
// 204 short texts, so two copies a step cost little and restore it byte for
// byte.
class LedgerDocument::TableStep : public Step {
 public:
  TableStep(LedgerDocument& document, const QString& what, State before, State after)
      : Step(document, what, LedgerChange::Undo, LedgerChange::Redo),
        m_before(std::move(before)),
        m_after(std::move(after)) {}

 private:
  void Back() override { Document().Put(m_before); }
  void Forward() override { Document().Put(m_after); }

  const State m_before;
  const State m_after;
};

// A year's close: its files are changed by Undo and Redo before the stack
// moves, so that a failure leaves the step where it was; the step itself
// only tells the window.
class LedgerDocument::CloseStep : public Step {
 public:
  CloseStep(LedgerDocument& document, ArchivedYear archive, const LedgerTable& nextYear)
      : Step(document, QStringLiteral("年の締め"), LedgerChange::YearReopened, LedgerChange::YearClosed),
        m_archive(std::move(archive)),
        m_next(nextYear) {}

  const ArchivedYear& Archive() const { return m_archive; }
  const LedgerTable& NextYear() const { return m_next; }

 private:
  const ArchivedYear m_archive;
  const LedgerTable m_next;
};

LedgerDocument::LedgerDocument(LedgerSession& session, QObject* parent)
    : QObject(parent), m_session(session), m_stack(new QUndoStack(this)) {
  m_stack->setUndoLimit(kStepLimit);
  connect(m_stack, &QUndoStack::indexChanged, this, &LedgerDocument::historyChanged);
  connect(m_stack, &QUndoStack::cleanChanged, this, &LedgerDocument::historyChanged);
}

LedgerDocument::~LedgerDocument() = default;

void LedgerDocument::Apply(LedgerChange change, const QString& what, const LedgerTable& after) {
  Apply(change, what, after, m_session.Records());
}

void LedgerDocument::Apply(LedgerChange change, const QString& what, const LedgerTable& after,
                           const MonthRecords& records, std::optional<RateChange> rate) {
  State before{m_session.Table(), m_session.Records(), std::nullopt};
  const bool same = before.table.HasSameCells(after) && before.records == records && !rate;
  if (rate) before.rate = RateChange{rate->number, rate->after, rate->before};
  State now{after, records, rate};
  Put(now);
  // What Put gave the table, its lines' bytes included, is what an undo
  // comes back to.
  now.table.ReplaceCells(m_session.Table());
  if (m_recording && !same) m_stack->push(new TableStep(*this, what, std::move(before), std::move(now)));
  Changed(change);
}

void LedgerDocument::Put(const State& state) {
  m_session.Table().ReplaceCells(state.table);
  m_session.Records() = state.records;
  if (state.rate && m_rates != nullptr) m_rates->SetText(state.rate->number, state.rate->after);
}

void LedgerDocument::Changed(LedgerChange change) {
  emit changed(change);
  // A close and its undo write their files themselves, byte for byte.
  const bool saved = change == LedgerChange::YearClosed || change == LedgerChange::YearReopened;
  if (m_recording && !saved) Save();
}

void LedgerDocument::Save() {
  try {
    m_session.SaveLedger();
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

std::filesystem::path LedgerDocument::CloseYear(int year, const LedgerTable& nextYear,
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

const LedgerDocument::CloseStep* LedgerDocument::CloseStepAt(int index) const {
  if (index < 0 || index >= m_stack->count()) return nullptr;
  return dynamic_cast<const CloseStep*>(m_stack->command(index));
}

bool LedgerDocument::CanUndo() const { return m_stack->canUndo(); }
bool LedgerDocument::CanRedo() const { return m_stack->canRedo(); }
QString LedgerDocument::UndoText() const { return m_stack->undoText(); }
QString LedgerDocument::RedoText() const { return m_stack->redoText(); }

void LedgerDocument::Undo() {
  if (const CloseStep* close = CloseStepAt(m_stack->index() - 1)) m_session.ReopenYear(close->Archive());
  m_stack->undo();
}

void LedgerDocument::Redo() {
  if (const CloseStep* close = CloseStepAt(m_stack->index())) {
    // The name it had or none: a year kept under that name meanwhile is
    // never replaced, and the close is then refused as any close would be.
    m_session.CloseYear(close->Archive().year, close->NextYear(), LedgerSession::ArchiveCollision::Refuse,
                        close->Archive().copy);
  }
  m_stack->redo();
}

}  // namespace nuvrel
