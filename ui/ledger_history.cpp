#include "ui/ledger_history.h"

#include <QAction>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWidget>

namespace nuvrel {

// One change: the whole table before and after it. A table is 204 short
// texts, so two copies a step cost little and restore it byte for byte.
class LedgerHistory::Step : public QUndoCommand {
 public:
  Step(LedgerHistory& history, const QString& what, const LedgerTable& before, const LedgerTable& after)
      : QUndoCommand(what), m_history(history), m_before(before), m_after(after) {}

  void undo() override {
    m_history.m_table.ReplaceCells(m_before);
    emit m_history.restored(text() + QStringLiteral("を取り消しました"));
  }

  void redo() override {
    // Pushing a step runs it once; the change is already in the table.
    if (m_recorded) {
      m_recorded = false;
      return;
    }
    m_history.m_table.ReplaceCells(m_after);
    emit m_history.restored(text() + QStringLiteral("をやり直しました"));
  }

 private:
  LedgerHistory& m_history;
  const LedgerTable m_before;
  const LedgerTable m_after;
  bool m_recorded = true;
};

LedgerHistory::LedgerHistory(LedgerTable& table, QWidget* window)
    : QObject(window), m_table(table), m_window(window), m_stack(new QUndoStack(this)) {
  m_stack->setUndoLimit(kStepLimit);
  m_undo = m_stack->createUndoAction(this, QStringLiteral("元に戻す"));
  m_undo->setObjectName(QStringLiteral("UndoAction"));
  m_undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
  m_redo = m_stack->createRedoAction(this, QStringLiteral("やり直し"));
  m_redo->setObjectName(QStringLiteral("RedoAction"));
  m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  for (QAction* action : {m_undo, m_redo}) {
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
  }
}

LedgerHistory::~LedgerHistory() = default;

void LedgerHistory::SetPaused(bool paused) {
  for (QAction* action : {m_undo, m_redo}) {
    if (paused) {
      m_window->removeAction(action);
    } else {
      m_window->addAction(action);
    }
  }
}

void LedgerHistory::Record(const QString& what, const LedgerTable& before) {
  if (m_table.HasSameCells(before)) return;
  m_stack->push(new Step(*this, what, before, m_table));
}

}  // namespace nuvrel
