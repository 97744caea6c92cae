#include "ui/ledger_document.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace nuvrel {

// One change: the whole table before and after it. A table is 204 short
// texts, so two copies a step cost little and restore it byte for byte.
class LedgerDocument::Step : public QUndoCommand {
 public:
  Step(LedgerDocument& document, const QString& what, const LedgerTable& before, const LedgerTable& after)
      : QUndoCommand(what), m_document(document), m_before(before), m_after(after) {}

  void undo() override {
    m_document.m_session.Table().ReplaceCells(m_before);
    emit m_document.notice(text() + QStringLiteral("を取り消しました"));
    m_document.Changed(LedgerChange::Undo);
  }

  void redo() override {
    // Pushing a step runs it once; the change is already in the table.
    if (m_recorded) {
      m_recorded = false;
      return;
    }
    m_document.m_session.Table().ReplaceCells(m_after);
    emit m_document.notice(text() + QStringLiteral("をやり直しました"));
    m_document.Changed(LedgerChange::Redo);
  }

 private:
  LedgerDocument& m_document;
  const LedgerTable m_before;
  const LedgerTable m_after;
  bool m_recorded = true;
};

LedgerDocument::LedgerDocument(LedgerSession& session, QObject* parent)
    : QObject(parent), m_session(session), m_stack(new QUndoStack(this)) {
  m_stack->setUndoLimit(kStepLimit);
  connect(m_stack, &QUndoStack::indexChanged, this, &LedgerDocument::historyChanged);
  connect(m_stack, &QUndoStack::cleanChanged, this, &LedgerDocument::historyChanged);
}

LedgerDocument::~LedgerDocument() = default;

void LedgerDocument::Apply(LedgerChange change, const QString& what, const LedgerTable& after) {
  LedgerTable& table = m_session.Table();
  if (m_recording && !table.HasSameCells(after)) {
    const LedgerTable before = table;
    table.ReplaceCells(after);
    m_stack->push(new Step(*this, what, before, table));
  } else {
    table.ReplaceCells(after);
  }
  Changed(change);
}

void LedgerDocument::Changed(LedgerChange change) {
  emit changed(change);
  if (m_recording) Save();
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
  emit changed(LedgerChange::YearClosed);
  return archive;
}

bool LedgerDocument::CanUndo() const { return m_stack->canUndo(); }
bool LedgerDocument::CanRedo() const { return m_stack->canRedo(); }
QString LedgerDocument::UndoText() const { return m_stack->undoText(); }
QString LedgerDocument::RedoText() const { return m_stack->redoText(); }
void LedgerDocument::Undo() { m_stack->undo(); }
void LedgerDocument::Redo() { m_stack->redo(); }

}  // namespace nuvrel
