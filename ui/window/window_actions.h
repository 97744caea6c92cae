#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <span>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace nuvrel {

// Everything the user can ask of the window by menu or key.
enum class Command {
  PrintReport,
  ReportPdf,
  PreviewReport,
  Workbook,
  CloseYear,
  Restore,
  Quit,
  Undo,
  Redo,
  Copy,
  SelectAll,
  Bills,
  MonthOrder,
  ShownYear,
  CurrentYear,
  YearTarget,
  Manual,
  About,
};

// The menus of the menu bar, in their order.
enum class MenuName { File, Edit, View, Help };

// When a command can be used.
enum class Availability {
  Always,
  ThisYear,  // only while the ledger's own year is shown: it changes the ledger
  KeptYear,  // only while a kept year is shown
  Undo,      // while this year is shown and there is a step to take back
  Redo,      // ... or forward again
  OutOfOrder,  // while this year is shown and its rows are not in month order
};

// One command as the user meets it, defined once for the menu bar and the
// grids' context menus alike: its object name, its caption (which is also
// what a screen reader says), its keys, and when it can be used.
struct CommandInfo {
  Command command;
  MenuName menu;
  const char* objectName;
  const char* text;
  const char* keys;  // in QKeySequence's portable text, ';' between alternatives; "" for none
  Availability availability;
  bool separatorBefore;  // in the menu bar
};

// Every command, in the order of the menu bar.
std::span<const CommandInfo> Commands();
const CommandInfo& InfoOf(Command command);

// The two grids' context menus: the same actions as the menu bar, chosen for
// what a grid shows. A null entry is a separator.
enum class GridMenu { Ledger, KeptYear };

// The state the actions' enabled states follow.
struct ActionState {
  bool keptYearShown = false;
  bool canUndo = false;
  bool canRedo = false;
  bool rowsOutOfOrder = false;  // of this year's ledger
};

// The window's actions, made from Commands(): each a child of the window,
// found by its object name, and active under its keys while the window is.
class WindowActions : public QObject {
  Q_OBJECT

 public:
  explicit WindowActions(QWidget* window);

  QAction* Action(Command command) const;
  // Runs `handler` when the command is chosen.
  void OnTriggered(Command command, std::function<void()> handler);

  // The menu bar: ファイル, 編集, 表示 and ヘルプ, each command in its menu.
  // `yearMenu` is the list of years for the 表示する年 entry.
  QMenuBar* CreateMenuBar(QWidget* parent, QMenu* yearMenu);
  // Gives `grid` its context menu of the actions that suit it.
  void AddContextMenu(QWidget* grid, GridMenu menu);

  void Update(const ActionState& state);
  // Undo and redo name the step they would take ("元に戻す 3月の登録").
  void SetStepTexts(const QString& undo, const QString& redo);

 private:
  std::vector<QAction*> m_actions;  // in the order of Commands()
};

}  // namespace nuvrel
