#pragma once

#include <QObject>
#include <QString>

#include "core/ledger_table.h"

class QAction;
class QUndoStack;

namespace nuvrel {

// The ledger's undo and redo: every change of the table (a registration, the
// reset, a row move, a restore) is one step that puts all cell texts and
// their source bytes back exactly as they were, and forward again.
class LedgerHistory : public QObject {
  Q_OBJECT

 public:
  // How many steps are kept; older ones are forgotten.
  static constexpr int kStepLimit = 200;

  LedgerHistory(LedgerTable& table, QWidget* window);
  ~LedgerHistory() override;

  // Records a change already made to the table: `before` is the table as
  // it was, the table itself is how it is now. `what` names the change as
  // the notices say it ("3月の登録"). A change that changed no cell is no
  // step.
  void Record(const QString& what, const LedgerTable& before);

  // Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y, on the whole window; a text field
  // that has the focus keeps these keys for its own text.
  QAction* UndoAction() const { return m_undo; }
  QAction* RedoAction() const { return m_redo; }
  QUndoStack* Stack() const { return m_stack; }
  // While another year is shown, the keys reach no step of this one.
  void SetPaused(bool paused);

 signals:
  // The table was put back or forward by a step; `notice` says which
  // ("3月の登録を取り消しました").
  void restored(const QString& notice);

 private:
  class Step;

  LedgerTable& m_table;
  QWidget* m_window;
  QUndoStack* m_stack;
  QAction* m_undo;
  QAction* m_redo;
};

}  // namespace nuvrel
