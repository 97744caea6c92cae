/*
 * Turns one constant table of commands into the window's actions, its menu bar and the grids'
 * context menus. The constructor makes the actions in table order, so an action and its table row
 * share one index, and lookups by command go through it. The menu bar and the context menus hold
 * the same action objects, so a change of state or text shows in all of them at once. The list of
 * years has no action until the menu bar is created with its submenu.
 */
#include "ui/window/window_actions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <array>
#include <stdexcept>

namespace nuvrel {
namespace {

// Row order is the order of entries inside each menu. The final flag asks for a separator above
// the entry.
constexpr std::array<CommandInfo, 18> kCommands = {{
    {Command::PrintReport, MenuName::File, "PrintReportAction", "年間レポートを印刷…", "Ctrl+P", Availability::Always, false},
    {Command::PreviewReport, MenuName::File, "PreviewReportAction", "年間レポートの印刷プレビュー…", "",
     Availability::Always, false},
    {Command::ReportPdf, MenuName::File, "ReportPdfAction", "年間レポートをPDFに書き出す…", "", Availability::Always,
     false},
    {Command::Workbook, MenuName::File, "WorkbookAction", "Excelファイルに書き出す…", "", Availability::Always, true},
    {Command::CloseYear, MenuName::File, "CloseYearAction", "年を締める…", "", Availability::ThisYear, true},
    {Command::Restore, MenuName::File, "RestoreAction", "以前の台帳に戻す…", "", Availability::ThisYear, false},
    {Command::Quit, MenuName::File, "QuitAction", "終了", "Ctrl+Q", Availability::Always, true},
    {Command::Undo, MenuName::Edit, "UndoAction", "元に戻す", "Ctrl+Z", Availability::Undo, false},
    {Command::Redo, MenuName::Edit, "RedoAction", "やり直し", "Ctrl+Shift+Z;Ctrl+Y", Availability::Redo, false},
    {Command::Copy, MenuName::Edit, "CopyAction", "コピー", "Ctrl+C", Availability::Always, true},
    {Command::SelectAll, MenuName::Edit, "SelectAllAction", "すべて選択", "Ctrl+A", Availability::Always, false},
    {Command::Bills, MenuName::Edit, "BillsAction", "請求額を入力…", "", Availability::ThisYear, true},
    {Command::MonthOrder, MenuName::Edit, "MonthOrderAction", "月の順に並べ直す", "", Availability::OutOfOrder, true},
    {Command::ShownYear, MenuName::View, "ShownYearMenu", "表示する年", "", Availability::Always, false},
    {Command::CurrentYear, MenuName::View, "CurrentYearAction", "今年に戻る", "", Availability::KeptYear, false},
    {Command::YearTarget, MenuName::View, "YearTargetAction", "今年の目標…", "", Availability::Always, true},
    {Command::Manual, MenuName::Help, "GuideAction", "使い方", "F1", Availability::Always, false},
    {Command::About, MenuName::Help, "AboutAction", "Nuvrel について", "", Availability::Always, true},
}};

struct MenuInfo {
  MenuName menu;
  const char* objectName;
  const char* title;
};
constexpr MenuInfo kMenus[] = {
    {MenuName::File, "FileMenu", "ファイル(&F)"},
    {MenuName::Edit, "EditMenu", "編集(&E)"},
    {MenuName::View, "ViewMenu", "表示(&V)"},
    {MenuName::Help, "HelpMenu", "ヘルプ(&H)"},
};

// The grids' menus: what can be done with the rows shown first, then the
// ledger's history, then the ways out. A kept year cannot change, so its
// grid offers only what reads it.
constexpr Command kSeparator = static_cast<Command>(-1);
constexpr Command kLedgerMenu[] = {
    Command::Copy,     Command::SelectAll,   kSeparator,         Command::Undo,          Command::Redo,
    kSeparator,        Command::Restore,     kSeparator,         Command::Workbook,      Command::PrintReport,
    Command::ReportPdf, Command::PreviewReport, kSeparator,       Command::CloseYear,
};
constexpr Command kKeptYearMenu[] = {
    Command::Copy,        Command::SelectAll, kSeparator,           Command::Workbook,
    Command::PrintReport, Command::ReportPdf, Command::PreviewReport,
};

// The position found serves both kCommands and m_actions. A miss is a programming error: a command
// was added without a row here.
std::size_t IndexOf(Command command) {
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    if (kCommands[i].command == command) return i;
  }
  throw std::logic_error("a command without its entry");
}

// Undo, redo and reordering need their own flag and this year's ledger on show: with keptYearShown
// true, canUndo makes no difference.
bool Available(Availability availability, const ActionState& state) {
  switch (availability) {
    case Availability::Always:
      return true;
    case Availability::ThisYear:
      return !state.keptYearShown;
    case Availability::KeptYear:
      return state.keptYearShown;
    case Availability::Undo:
      return !state.keptYearShown && state.canUndo;
    case Availability::Redo:
      return !state.keptYearShown && state.canRedo;
    case Availability::OutOfOrder:
      return !state.keptYearShown && state.rowsOutOfOrder;
  }
  return false;
}

// The undo caption "元に戻す" with the step "4月" gives "元に戻す 4月"; an empty step leaves the caption
// bare, without a trailing space.
QString Prefixed(const char* prefix, const QString& step) {
  const QString text = QString::fromUtf8(prefix);
  return step.isEmpty() ? text : text + QLatin1Char(' ') + step;
}

}  // namespace

std::span<const CommandInfo> Commands() { return kCommands; }

const CommandInfo& InfoOf(Command command) { return kCommands[IndexOf(command)]; }

// The window is the parent of this object and of the actions, so Qt deletes them with it.
WindowActions::WindowActions(QWidget* window) : QObject(window) {
  for (const CommandInfo& info : kCommands) {
    // The list of years is a submenu of its own; the menu bar gives it its
    // place and caption.
    if (info.command == Command::ShownYear) {
      // The null entry holds the place; without it every later action would sit one index before
      // its table row.
      m_actions.push_back(nullptr);
      continue;
    }
    auto* action = new QAction(QString::fromUtf8(info.text), window);
    action->setObjectName(QString::fromLatin1(info.objectName));
    QList<QKeySequence> keys;
    // "Ctrl+Shift+Z;Ctrl+Y" becomes two sequences, of which menus display the first. Skipping
    // empty parts leaves a command without keys with no sequence at all.
    for (const QString& key : QString::fromLatin1(info.keys).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      keys << QKeySequence(key, QKeySequence::PortableText);
    }
    action->setShortcuts(keys);
    // The keys work wherever the focus is in the window; a text field that
    // has the focus keeps Ctrl+C, Ctrl+A and Ctrl+Z for its own text.
    action->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only for an action attached to a widget; attaching it here makes the keys
    // independent of any menu.
    window->addAction(action);
    m_actions.push_back(action);
  }
  // Must follow the loop, since it reads an entry of m_actions for each table row.
  Update({});
}

// Null for ShownYear until CreateMenuBar has been given the year menu.
QAction* WindowActions::Action(Command command) const { return m_actions[IndexOf(command)]; }

// Each call adds a connection, so a second handler for a command runs after the first and does not
// replace it.
void WindowActions::OnTriggered(Command command, std::function<void()> handler) {
  connect(Action(command), &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
}

QMenuBar* WindowActions::CreateMenuBar(QWidget* parent, QMenu* yearMenu) {
  auto* bar = new QMenuBar(parent);
  bar->setObjectName(QStringLiteral("MenuBar"));
  bar->setAccessibleName(QStringLiteral("メニュー"));
  for (const MenuInfo& info : kMenus) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(info.title));
    menu->setObjectName(QString::fromLatin1(info.objectName));
    // title() returns a copy, so the menu keeps its mnemonic while the accessible name of
    // "ファイル(&F)" becomes "ファイル(F)".
    menu->setAccessibleName(menu->title().remove(QLatin1Char('&')));
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
      const CommandInfo& command = kCommands[i];
      if (command.menu != info.menu) continue;
      // An entry that comes first in its menu gets no separator even when flagged.
      if (command.separatorBefore && !menu->isEmpty()) menu->addSeparator();
      if (command.command == Command::ShownYear && yearMenu != nullptr) {
        // The submenu stands where its entry is, under the entry's caption.
        yearMenu->setTitle(QString::fromUtf8(command.text));
        yearMenu->setObjectName(QString::fromLatin1(command.objectName));
        yearMenu->setAccessibleName(yearMenu->title());
        // addMenu takes no ownership: the year menu has to outlive its use here and in m_actions.
        menu->addMenu(yearMenu);
        // Fills the place the constructor left null, so that Action and Update reach the submenu
        // too.
        m_actions[i] = yearMenu->menuAction();
        continue;
      }
      menu->addAction(m_actions[i]);
    }
  }
  return bar;
}

void WindowActions::AddContextMenu(QWidget* grid, GridMenu which) {
  const std::span<const Command> commands =
      which == GridMenu::Ledger ? std::span<const Command>(kLedgerMenu) : std::span<const Command>(kKeptYearMenu);
  // With this policy Qt builds the menu from the grid's own actions in the order they were added,
  // so a second call would append the list again.
  grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (Command command : commands) {
    // The separator has no table row, so it must be caught before Action, whose lookup would
    // throw.
    if (command == kSeparator) {
      auto* separator = new QAction(grid);
      separator->setSeparator(true);
      grid->addAction(separator);
    } else {
      grid->addAction(Action(command));
    }
  }
}

void WindowActions::Update(const ActionState& state) {
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    // The year list's place is still null when the constructor calls this.
    if (m_actions[i] == nullptr) continue;
    m_actions[i]->setEnabled(Available(kCommands[i].availability, state));
  }
}

// The texts are rebuilt from the table each time, so earlier steps do not pile up. Whether the
// commands are enabled is left to Update.
void WindowActions::SetStepTexts(const QString& undo, const QString& redo) {
  Action(Command::Undo)->setText(Prefixed(InfoOf(Command::Undo).text, undo));
  Action(Command::Redo)->setText(Prefixed(InfoOf(Command::Redo).text, redo));
}

}  // namespace nuvrel
