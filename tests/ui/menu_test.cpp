// The window's menus: the menu bar and both grids' context menus offer the
// same actions, every action is reached through the menu bar by keyboard and
// by mouse, and a close tells of what it could not keep.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <set>

#include "core/ledger_layout.h"
#include "tests/support/test_files.h"
#include "ui/dialogs/restore_dialog.h"
#include "ui/window/window_actions.h"
#include "ui/dialogs/year_questions.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Takes the file the guide would open instead of a desktop's viewer.
class GuideCatcher : public QObject {
  Q_OBJECT

 public:
  GuideCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~GuideCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QUrl opened;

 public slots:
  void Open(const QUrl& url) { opened = url; }
};

enum class Input { Keyboard, Mouse };

class Menus : public WindowTest {
 protected:
  // A window with a year kept beside it, shown and active, so that keys
  // reach it as a user's would.
  MainWindow& StartShown() {
    WriteKeptYear();
    MainWindow& form = Start();
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    return form;
  }
  // A year as the program saves it, kept as co2-2025.csv.
  void WriteKeptYear() {
    Start();
    Months()->setCurrentIndex(0);
    QuantityFields()[0]->SetValue(410);
    QTest::mouseClick(RegisterButton(), Qt::LeftButton);
    Stop();
    m_form.reset();
    WriteBytes(m_dir / "co2-2025.csv", ReadBytes(LedgerPath()));
    std::filesystem::remove(LedgerPath());
  }

  QMenuBar* Bar() const { return Child<QMenuBar>("MenuBar"); }
  QAction* Action(const char* name) const { return Child<QAction>(name); }

  // The menu of the menu bar that holds `action`, directly or in a submenu,
  // and the submenu it is in (null when directly).
  std::pair<QMenu*, QMenu*> MenusOf(QAction* action) const {
    for (QAction* top : Bar()->actions()) {
      QMenu* menu = top->menu();
      if (menu == nullptr) continue;
      if (menu->actions().contains(action)) return {menu, nullptr};
      for (QAction* entry : menu->actions()) {
        if (entry->menu() != nullptr && entry->menu()->actions().contains(action)) return {menu, entry->menu()};
      }
    }
    return {nullptr, nullptr};
  }
  // Every action the menu bar reaches, submenus included.
  std::set<QAction*> MenuBarActions() const {
    std::set<QAction*> all;
    for (QAction* top : Bar()->actions()) {
      if (top->menu() == nullptr) continue;
      for (QAction* entry : top->menu()->actions()) {
        all.insert(entry);
        if (entry->menu() != nullptr) {
          for (QAction* inner : entry->menu()->actions()) all.insert(inner);
        }
      }
    }
    return all;
  }

  // Moves the keyboard's highlight down `menu` until it is on `target`.
  static bool HighlightByKeys(QMenu* menu, QAction* target) {
    for (int step = 0; step < 20 && menu->activeAction() != target; ++step) QTest::keyClick(menu, Qt::Key_Down);
    return menu->activeAction() == target;
  }
  // Chooses `action` as a user does: Alt and the menu's letter, the arrows
  // and Enter; or clicks on the menu's title and on the entry.
  void Choose(QAction* action, Input input) {
    const auto [menu, submenu] = MenusOf(action);
    ASSERT_NE(menu, nullptr) << action->objectName().toStdString() << " is in no menu";
    QMenuBar* bar = Bar();
    // As a user comes back to the window after a dialog.
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    if (input == Input::Keyboard) {
      const QString title = menu->title();
      const QChar letter = title.at(title.indexOf(QLatin1Char('&')) + 1);
      QTest::keyClick(m_form.get(), static_cast<Qt::Key>(letter.toUpper().unicode()), Qt::AltModifier);
      ASSERT_TRUE(menu->isVisible()) << "Alt+" << QString(letter).toStdString() << " opened nothing";
      if (submenu != nullptr) {
        ASSERT_TRUE(HighlightByKeys(menu, submenu->menuAction()));
        QTest::keyClick(menu, Qt::Key_Right);
        ASSERT_TRUE(submenu->isVisible());
        ASSERT_TRUE(HighlightByKeys(submenu, action)) << action->text().toStdString();
        QTest::keyClick(submenu, Qt::Key_Return);
      } else {
        ASSERT_TRUE(HighlightByKeys(menu, action)) << action->text().toStdString();
        QTest::keyClick(menu, Qt::Key_Return);
      }
    } else {
      QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
      ASSERT_TRUE(menu->isVisible()) << "a click on " << menu->title().toStdString() << " opened nothing";
      if (submenu != nullptr) {
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(submenu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return submenu->isVisible(); }));
        QTest::mouseClick(submenu, Qt::LeftButton, Qt::NoModifier, submenu->actionGeometry(action).center());
      } else {
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
      }
    }
  }
  // Runs `act`, closing each modal window it opens and naming its class.
  QStringList DialogsOpenedBy(const std::function<void()>& act) {
    QStringList opened;
    AnswerDialogs(act, [&](QWidget* modal) {
      opened << QString::fromLatin1(modal->metaObject()->className());
      if (auto* box = qobject_cast<QMessageBox*>(modal)) m_question = box->informativeText();
      modal->close();
    });
    return opened;
  }
  void Register(int month, int electricity) {
    Months()->setCurrentIndex(month - 1);
    QuantityFields()[0]->SetValue(electricity);
    QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  }
  void ShowKeptYear() {
    auto* years = Child<QComboBox>("YearBox");
    years->setCurrentIndex(1);
    emit years->activated(1);
  }
};

TEST_F(Menus, TheMenuBarHoldsFourMenusInTheirOrder) {
  Start();
  QStringList titles;
  for (QAction* top : Bar()->actions()) titles << top->text();
  EXPECT_EQ(titles, (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"), QStringLiteral("表示(&V)"),
                                 QStringLiteral("ヘルプ(&H)")}));
  const auto captions = [&](int menu) {
    QStringList texts;
    for (QAction* entry : Bar()->actions().at(menu)->menu()->actions()) {
      if (!entry->isSeparator()) texts << entry->text();
    }
    return texts;
  };
  EXPECT_EQ(captions(0), (QStringList{QStringLiteral("年間レポートを印刷…"), QStringLiteral("年間レポートの印刷プレビュー…"),
                                      QStringLiteral("年間レポートをPDFに書き出す…"), QStringLiteral("Excelファイルに書き出す…"),
                                      QStringLiteral("年を締める…"), QStringLiteral("以前の台帳に戻す…"),
                                      QStringLiteral("終了")}));
  EXPECT_EQ(captions(1), (QStringList{QStringLiteral("元に戻す"), QStringLiteral("やり直し"), QStringLiteral("コピー"),
                                      QStringLiteral("すべて選択"), QStringLiteral("請求額を入力…"),
                                      QStringLiteral("月の順に並べ直す")}));
  EXPECT_EQ(captions(2),
            (QStringList{QStringLiteral("表示する年"), QStringLiteral("今年に戻る"), QStringLiteral("今年の目標…")}));
  EXPECT_EQ(captions(3), (QStringList{QStringLiteral("使い方"), QStringLiteral("Nuvrel について")}));
  // Every command of the one list stands in the menu bar under its caption.
  const std::set<QAction*> inBar = MenuBarActions();
  for (const CommandInfo& info : Commands()) {
    auto* action = m_form->findChild<QAction*>(QString::fromLatin1(info.objectName));
    if (info.command == Command::ShownYear) action = Child<QMenu>(info.objectName)->menuAction();
    ASSERT_NE(action, nullptr) << info.objectName;
    EXPECT_EQ(inBar.count(action), 1u) << info.objectName;
    EXPECT_EQ(action->text(), QString::fromUtf8(info.text)) << info.objectName;
  }
  EXPECT_EQ(Action("QuitAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(Action("GuideAction")->shortcut(), QKeySequence(Qt::Key_F1));
}

// The window grows by the menu bar and nothing under it moves, and the
// stored size stays the size without it, so nuvl.ini keeps its numbers.
TEST_F(Menus, TheMenuBarAddsItsHeightAndTheStoredSizeStaysTheSame) {
  MainWindow& form = Start();
  form.show();  // the scroll area lays its viewport out when shown
  const int bar = Bar()->sizeHint().height();
  ASSERT_GT(bar, 0);
  EXPECT_EQ(form.height(), 636 + bar);
  EXPECT_EQ(Child<QWidget>("Splitter1")->mapTo(&form, QPoint()).y(), bar);
  EXPECT_EQ(form.Geometry().height, 636 + MainWindow::kFrameHeight);
  form.SetGeometry({790, 720, 10, 20});
  EXPECT_EQ(form.Geometry().height, 720);
  EXPECT_EQ(form.height(), 720 - MainWindow::kFrameHeight + bar);
}

// What a grid's menu offers, the menu bar offers too, as the same action
// in the same state, whichever year is shown.
TEST_F(Menus, BothGridMenusOfferMenuBarActionsInTheSameState) {
  StartShown();
  Register(2, 300);  // a step to undo
  const std::set<QAction*> inBar = MenuBarActions();
  // Every entry is on but redo, with nothing yet to redo.
  const auto check = [&](StringGrid* grid, const QStringList& expected) {
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList names;
    for (QAction* action : grid->actions()) {
      if (action->isSeparator()) continue;
      names << action->objectName();
      EXPECT_EQ(inBar.count(action), 1u) << action->objectName().toStdString() << " is not in the menu bar";
      EXPECT_EQ(action->isEnabled(), action->objectName() != QStringLiteral("RedoAction"))
          << action->objectName().toStdString();
    }
    EXPECT_EQ(names, expected);
  };
  check(Grid(), {QStringLiteral("CopyAction"), QStringLiteral("SelectAllAction"), QStringLiteral("UndoAction"),
                 QStringLiteral("RedoAction"), QStringLiteral("RestoreAction"), QStringLiteral("WorkbookAction"),
                 QStringLiteral("PrintReportAction"), QStringLiteral("ReportPdfAction"),
                 QStringLiteral("PreviewReportAction"), QStringLiteral("CloseYearAction")});
  ShowKeptYear();
  // A kept year offers what reads it; what would change the ledger is off
  // in the menu bar too.
  check(Child<StringGrid>("PastYearGrid"),
        {QStringLiteral("CopyAction"), QStringLiteral("SelectAllAction"), QStringLiteral("WorkbookAction"),
         QStringLiteral("PrintReportAction"), QStringLiteral("ReportPdfAction"), QStringLiteral("PreviewReportAction")});
  for (const char* name : {"UndoAction", "RedoAction", "CloseYearAction", "RestoreAction"}) {
    EXPECT_FALSE(Action(name)->isEnabled()) << name;
  }
  EXPECT_TRUE(Action("CurrentYearAction")->isEnabled());
  EXPECT_EQ(m_messages, 0);
}

class EveryAction : public Menus, public ::testing::WithParamInterface<Input> {};

// Every action through the menu bar, never triggered by name: each opens
// what it should or does what it says.
TEST_P(EveryAction, IsReachedThroughTheMenuBar) {
  MainWindow& form = StartShown();
  Register(3, 250);
  struct Case {
    const char* action;
    QStringList dialogs;  // the modal windows it opens, by class
  };
  const Case cases[] = {
      {"PrintReportAction", {QStringLiteral("QPrintDialog")}},
      {"PreviewReportAction", {QStringLiteral("QPrintPreviewDialog")}},
      {"ReportPdfAction", {QStringLiteral("QFileDialog")}},
      {"WorkbookAction", {QStringLiteral("QFileDialog")}},
      {"CloseYearAction", {QStringLiteral("nuvrel::CloseYearDialog")}},
      {"RestoreAction", {}},  // no backup yet: a notice says so
      {"AboutAction", {QStringLiteral("QMessageBox")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    QSignalSpy triggered(Action(c.action), &QAction::triggered);
    EXPECT_EQ(DialogsOpenedBy([&] { Choose(Action(c.action), GetParam()); }), c.dialogs);
    EXPECT_EQ(triggered.count(), 1);
  }
  EXPECT_TRUE(m_question.contains(QString::fromStdString((m_dir / "co2.csv").string()))) << "the About box says where";

  // Undo and redo take the registration back and forward.
  Choose(Action("UndoAction"), GetParam());
  EXPECT_EQ(Cell(1, 3), "0");
  Choose(Action("RedoAction"), GetParam());
  EXPECT_EQ(Cell(1, 3), "250");
  // Select all, then copy: every row with the headings.
  QApplication::clipboard()->clear();
  Grid()->setFocus();
  Choose(Action("SelectAllAction"), GetParam());
  Choose(Action("CopyAction"), GetParam());
  EXPECT_EQ(QApplication::clipboard()->text().split(QLatin1Char('\n')).size(), 17);
  // The guide opens in the desktop's viewer.
  {
    GuideCatcher guide;
    Choose(Action("GuideAction"), GetParam());
    EXPECT_TRUE(guide.opened.toLocalFile().endsWith(QStringLiteral("README.md"))) << guide.opened.toString().toStdString();
  }
  // A kept year from 表示 → 表示する年, then back to this year.
  Choose(Child<QMenu>("ShownYearMenu")->actions().at(1), GetParam());
  EXPECT_TRUE(Child<StringGrid>("PastYearGrid")->isVisible());
  EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral("（閲覧のみ）")));
  Choose(Action("CurrentYearAction"), GetParam());
  EXPECT_TRUE(Grid()->isVisible());
  // And the end.
  Choose(Action("QuitAction"), GetParam());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(m_messages, 0);
}

INSTANTIATE_TEST_SUITE_P(ByKeyboardAndByMouse, EveryAction, ::testing::Values(Input::Keyboard, Input::Mouse),
                         [](const ::testing::TestParamInfo<Input>& info) {
                           return info.param == Input::Keyboard ? "Keyboard" : "Mouse";
                         });

// A close that cannot write the year record is refused whole, as the record
// is part of its one step; one that did its work but could not keep its
// backup says so. Either way once, and the save at the end does not hide it.
TEST_F(Menus, ACloseTellsOfWhatItCouldNotKeepBesideTheLedger) {
  struct Case {
    const char* name;
    const char* inTheWay;  // a name taken by something of the wrong kind
    bool folder;
    const char* named;     // what the message names
    bool closed;           // whether the close went through
  };
  const Case cases[] = {
      {"the year record", "co2-year.txt", true, "co2-year.txt", false},
      {"the backup", "backup", false, "backup", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : test::NamesIn(m_dir)) std::filesystem::remove_all(m_dir / name);
    m_messages = 0;
    m_details.clear();
    if (c.folder) {
      std::filesystem::create_directories(m_dir / c.inTheWay / "inside");
    } else {
      WriteBytes(m_dir / c.inTheWay, "not a folder");
    }
    Start();
    Register(1, 320);
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<CloseYearDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->YearBox()->setValue(2026);
      dialog->accept();
    });
    Action("CloseYearAction")->trigger();
    EXPECT_EQ(std::filesystem::exists(m_dir / "co2-2026.csv"), c.closed);
    EXPECT_EQ(m_form->LedgerYear(), c.closed ? 2027 : 2026);
    ASSERT_EQ(m_messages, 1);
    EXPECT_TRUE(m_details.back().contains(QString::fromLatin1(c.named))) << m_details.back().toStdString();
    for (const std::string& name : test::NamesIn(m_dir)) EXPECT_NE(name.front(), '.') << name << " left behind";
    Stop();
    EXPECT_EQ(m_messages, 1);
    m_form.reset();
  }
}

}  // namespace
}  // namespace nuvrel

#include "menu_test.moc"
