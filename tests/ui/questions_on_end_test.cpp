// Ending from outside while the program asks something: whatever question
// is open is answered as cancelled, the window closes as the user would
// close it, and both files are saved. A signal must never wait for a user
// who has logged out.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <csignal>
#include <functional>

#include "app/application.h"
#include "app/run_loop.h"
#include "tests/support/ledger_texts.h"
#include "ui/ledger/bill_entry.h"
#include "ui/pages/rate_change.h"
#include "ui/pages/settings_page.h"
#include "ui/dialogs/restore_dialog.h"
#include "ui/dialogs/year_questions.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// RunProgram hands out no pointer to its window, so it is looked up among the top-level widgets.
// The result is null while no MainWindow exists, and callers must be ready for that.
MainWindow* RunningWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<MainWindow*>(widget)) return window;
  }
  return nullptr;
}

// The action is found by object name and used unchecked, so a wrong name crashes here instead of
// failing an expectation.
void Trigger(MainWindow& window, const char* action) {
  window.findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

// Later, from the event loop: an answer given inside the poll that found
// the question would run a nested question where the poll cannot see it.
void Later(QWidget* widget, std::function<void()> act) { QTimer::singleShot(0, widget, std::move(act)); }

// The words may stand anywhere in the box's text but must equal the whole window title. A widget
// that is no message box, or null, gives false, so it can be used directly as a case's
// isTheQuestion.
bool IsBoxSaying(QWidget* widget, const QString& words) {
  auto* box = qobject_cast<QMessageBox*>(widget);
  return box != nullptr && (box->text().contains(words) || box->windowTitle() == words);
}

// Run takes one Case through the whole program, from start to SIGTERM to the files on disk, and
// Clear empties the folder for the next. All cases share one fixture object, so what one leaves
// behind would reach the next.
class QuestionsOnEnd : public WindowTest {
 protected:
  // Run calls the functions in this order: prepare, ask, answerBefore, fill, expectCancelled. Each
  // may be null except isTheQuestion, which Run calls without a check.
  struct Case {
    const char* name;
    std::function<void()> prepare;                // the folder before the start
    std::function<void(MainWindow&)> ask;         // what the user does; null: asked at start
    std::function<bool(QWidget*)> isTheQuestion;  // the one open when the end comes
    // When this is null, any question other than the expected one fails the case.
    std::function<void(QWidget*)> answerBefore;   // questions on the way to it
    // Runs with the question already open, just before the signal, so what it enters is input the
    // user never confirmed.
    std::function<void(QWidget*)> fill;           // what the user typed before the end came
    // Runs after the program has ended and sees only what reached the disk.
    std::function<void()> expectCancelled;
  };

  // January with 300 kWh, as the program saves it.
  void WriteJanuary() const {
    std::vector<std::string> lines = FreshLedgerLines();
    lines[1] = test::QuotedLine({"１月", "300", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    WriteLedger(lines);
  }
  void ExpectJanuaryKept() const {
    // The assertion on the size guards the index below; when it fails it leaves this helper only,
    // and the caller goes on.
    const std::vector<std::string> lines = ReadLedger();
    ASSERT_EQ(lines.size(), 17u);
    // The length counts UTF-8 bytes: the quoted label takes 8 (two quotes, two characters of 3
    // bytes), its comma 1, "300" with quotes and comma 6, "0" with quotes and comma 4, which makes
    // 19.
    EXPECT_EQ(lines[1].substr(0, 19), "\"１月\",\"300\",\"0\",");
  }
  std::vector<std::string> Names() const { return test::NamesIn(m_dir); }

  // RunProgram blocks until the program ends, so everything that acts on the running window is set
  // up beforehand as timers and connections. The locals they capture by reference stay alive
  // because Run does not return before the loop does.
  void Run(const Case& c) {
    if (c.prepare) c.prepare();
    const std::string settingsBefore = ReadSettings();
    bool found = false;
    // Starts as true so that a case in which endRequested is never heard fails; only the handler
    // below can set it to false.
    bool windowShownAfterEnd = true;
    bool popupShownAfterEnd = false;
    std::vector<QString> accepted;
    std::vector<QString> unfinished;
    // Context object for the timers and connections below. When Run returns it is destroyed and
    // they go with it; otherwise the pending 30 second timer or the next case's endRequested would
    // call lambdas whose captured locals are gone.
    QObject scope;
    // Guarded: one question after another may be built where the last one
    // stood (two dialogs on the stack of sibling calls), and a plain pointer
    // would take the second for the first.
    QPointer<QWidget> last;
    // A modal question runs its own event loop, and timers still fire there. That is how the poll
    // sees a question while the call that opened it is still waiting.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &scope, [&] {
      // Popups are asked for first because a menu is not a modal widget and would otherwise go
      // unseen.
      QWidget* open = QApplication::activePopupWidget();
      if (open == nullptr) open = QApplication::activeModalWidget();
      // A question already handled is passed over, so answerBefore is called once for it and not
      // again every 10 ms while it stays open.
      if (open == nullptr || open == last) return;
      last = open;
      if (!c.isTheQuestion(open)) {
        if (c.answerBefore) {
          c.answerBefore(open);
        } else {
          ADD_FAILURE() << "another question: " << open->metaObject()->className();
          // Closed so that the run can go on to its end without waiting for the 30 second limit.
          open->close();
        }
        return;
      }
      found = true;
      // Without this stop a later tick could raise the signal a second time.
      poll.stop();
      if (c.fill) c.fill(open);
      // Every question open now, nested ones too, must end unaccepted.
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        // A menu is no QDialog and is not listed here; popupShownAfterEnd covers it instead.
        if (dialog == nullptr || !dialog->isVisible()) continue;
        const QString name = QString::fromLatin1(dialog->metaObject()->className());
        unfinished.push_back(name);
        QObject::connect(dialog, &QDialog::finished, &scope, [&unfinished, name] { std::erase(unfinished, name); });
        // Message boxes are watched only for being finished; what their answer led to is left to
        // expectCancelled.
        if (qobject_cast<QMessageBox*>(dialog) == nullptr) {
          QObject::connect(dialog, &QDialog::accepted, &scope, [&accepted, name] { accepted.push_back(name); });
        }
      }
      QPointer<QWidget> question = open;
      // Qt calls slots in the order they were connected. Connecting this late puts the lambda
      // behind the receivers the program connected earlier, so it sees the state they leave.
      QObject::connect(Application::instance(), &Application::endRequested, &scope, [&, question] {
        // Heard after the program's own answer to the request.
        windowShownAfterEnd = RunningWindow() != nullptr && RunningWindow()->isVisible();
        popupShownAfterEnd = QApplication::activePopupWidget() != nullptr;
      });
      // raise() returns only after the signal handler has run. With no handler installed, SIGTERM
      // would end the whole test process.
      std::raise(SIGTERM);
    });
    poll.start();
    if (c.ask) {
      // The window does not exist yet at this point, so the user's action waits for the first turn
      // of the event loop. If there is still no window then, nothing is asked and the check of
      // found fails.
      QTimer::singleShot(0, &scope, [&] {
        if (MainWindow* window = RunningWindow()) c.ask(*window);
      });
    }
    // Only against a hang: a question left open fails the case and is closed.
    QTimer::singleShot(30000, &scope, [] {
      ADD_FAILURE() << "the program did not end";
      while (QWidget* modal = QApplication::activeModalWidget()) modal->hide();
      if (MainWindow* window = RunningWindow()) window->close();
    });

    EXPECT_EQ(RunProgram(*Application::instance(), Files()), 0);
    EXPECT_TRUE(found) << "the question never opened";
    EXPECT_FALSE(windowShownAfterEnd) << "the window stayed open";
    EXPECT_FALSE(popupShownAfterEnd) << "a menu stayed open";
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty vector.
    EXPECT_TRUE(accepted.empty()) << accepted.front().toStdString() << " was accepted";
    EXPECT_TRUE(unfinished.empty()) << unfinished.front().toStdString() << " was left open";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Both files saved: the settings as the end writes them (the window's
    // rectangle), the ledger whole.
    EXPECT_NE(ReadSettings().find("Width=790\r\n"), std::string::npos) << "before: " << settingsBefore;
    EXPECT_EQ(ReadLedger().size(), 17u);
    if (c.expectCancelled) c.expectCancelled();
    EXPECT_EQ(m_messages, 0);
  }

  // Files such as co2-year.txt or the backup folder would change what the program asks in the next
  // case. Cases without a prepare function rely on this too: they start in an empty folder. The
  // message count is reset so that one message fails only its own case.
  void Clear() {
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) std::filesystem::remove_all(entry.path());
    m_messages = 0;
  }
};

TEST_F(QuestionsOnEnd, EachIsCancelledTheWindowClosesAndBothFilesAreSaved) {
  const Case cases[] = {
      {"the ledger's year, asked at start",
       [&] {
         // Another year than the ledger's: the same bytes would be a close
         // that was interrupted.
         WriteJanuary();
         // Copies January's bytes before the next line overwrites the ledger with the fresh one;
         // in the other order both files would be equal.
         WriteBytes(m_dir / "co2-2026.csv", ReadBytes(LedgerPath()));
         WriteLedger(FreshLedgerLines());
       },
       nullptr, [](QWidget* w) { return qobject_cast<LedgerYearDialog*>(w) != nullptr; }, nullptr, nullptr,
       [&] { EXPECT_FALSE(std::filesystem::exists(m_dir / "co2-year.txt")) << "the year was recorded"; }},
      {"from which month a changed rate applies", [&] { WriteJanuary(); },
       [](MainWindow& window) {
         auto* price = window.Settings()->RateFields()[8];
         price->setText(QStringLiteral("35"));
         // Setting the text from code does not emit editingFinished, so the signal that normally
         // follows the user's typing is sent by hand.
         emit price->editingFinished();
       },
       [](QWidget* w) { return qobject_cast<RateChangeDialog*>(w) != nullptr; }, nullptr, nullptr,
       [&] {
         // The field was given 35, and the saved settings must still hold 17.
         EXPECT_NE(ReadSettings().find("E_m=17\r\n"), std::string::npos) << ReadSettings();
         ExpectJanuaryKept();
       }},
      {"the month's bills", [&] { WriteJanuary(); }, [](MainWindow& window) { Trigger(window, "BillsAction"); },
       [](QWidget* w) { return qobject_cast<BillDialog*>(w) != nullptr; }, nullptr,
       [](QWidget* w) { static_cast<BillDialog*>(w)->AmountField(ResourceKind::Water)->setText("4701"); },
       [&] {
         const std::filesystem::path months = m_dir / "co2-months.csv";
         // The months file may be absent or present; only the typed amount 4701 must not be in it.
         EXPECT_FALSE(std::filesystem::exists(months) && ReadBytes(months).find("4701") != std::string::npos)
             << "the bill was entered";
       }},
      {"a bill that is no amount, over the bills", [&] { WriteJanuary(); },
       [](MainWindow& window) { Trigger(window, "BillsAction"); },
       [](QWidget* w) { return IsBoxSaying(w, QStringLiteral("請求額を入力できません")); },
       [](QWidget* w) {
         auto* bills = qobject_cast<BillDialog*>(w);
         ASSERT_NE(bills, nullptr);
         bills->AmountField(ResourceKind::Water)->setText("abc");
         // The refused accept opens a box over the bills, so two dialogs are open when the signal
         // comes and both must finish unaccepted.
         Later(bills, [bills] { bills->accept(); });
       },
       nullptr, [&] { ExpectJanuaryKept(); }},
      {"the year to close", [&] { WriteJanuary(); }, [](MainWindow& window) { Trigger(window, "CloseYearAction"); },
       [](QWidget* w) { return qobject_cast<CloseYearDialog*>(w) != nullptr; }, nullptr, nullptr,
       [&] {
         // rfind with position 0 looks only at the start of the name: 0 means it begins with
         // "co2-2", as co2-2030.csv would. co2-year.txt and co2-months.csv do not match.
         for (const std::string& name : Names()) EXPECT_NE(name.rfind("co2-2", 0), 0u) << name << " was kept";
         ExpectJanuaryKept();
       }},
      {"keeping both years of one name",
       [&] {
         // The ledger holds 2030, and a 2030 is kept already.
         WriteLedger(FreshLedgerLines());
         WriteBytes(m_dir / "co2-2030.csv", ReadBytes(LedgerPath()));
         WriteBytes(m_dir / "co2-year.txt", "2030\r\n");
         // January is written last, so the ledger differs from the 2030 already kept, which was
         // copied from the fresh lines.
         WriteJanuary();
       },
       [](MainWindow& window) { Trigger(window, "CloseYearAction"); },
       [](QWidget* w) { return IsBoxSaying(w, QStringLiteral("もう残してあります")); },
       [](QWidget* w) {
         auto* close = qobject_cast<CloseYearDialog*>(w);
         ASSERT_NE(close, nullptr);
         Later(close, [close] { close->accept(); });
       },
       nullptr,
       [&] {
         EXPECT_FALSE(std::filesystem::exists(m_dir / "co2-2030-2.csv"));
         ExpectJanuaryKept();
       }},
      {"the reset", [&] { WriteJanuary(); },
       [](MainWindow& window) { window.Settings()->ResetButton()->click(); },
       [](QWidget* w) { return IsBoxSaying(w, QStringLiteral("すべての月の数量と結果を 0 にします")); }, nullptr,
       nullptr, [&] { ExpectJanuaryKept(); }},
      {"an earlier ledger to go back to",
       [&] {
         WriteLedger(FreshLedgerLines());
         std::filesystem::create_directory(m_dir / "backup");
         // The backup holds the fresh ledger while the current one has January's 300, so a restore
         // that went through would show as a lost 300.
         WriteBytes(m_dir / "backup" / "co2-2025-01-01-0000.csv", ReadBytes(LedgerPath()));
         WriteJanuary();
       },
       [](MainWindow& window) { Trigger(window, "RestoreAction"); },
       [](QWidget* w) { return qobject_cast<RestoreDialog*>(w) != nullptr; }, nullptr,
       [](QWidget* w) { static_cast<RestoreDialog*>(w)->List()->selectRow(0); }, [&] { ExpectJanuaryKept(); }},
      {"a quantity refused", [&] { WriteJanuary(); },
       [](MainWindow& window) {
         window.findChild<QWidget*>(QStringLiteral("SpinEdit5"))->findChild<QLineEdit*>()->setText("32.456");
         window.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
       },
       [](QWidget* w) { return IsBoxSaying(w, QStringLiteral("登録できません")); }, nullptr, nullptr,
       [&] { ExpectJanuaryKept(); }},
      {"a figure far from the household's own",
       [&] {
         std::vector<std::string> lines = FreshLedgerLines();
         // Three months at 300 give the household its own level; the 3000 entered for April below
         // is ten times that.
         for (int month = 1; month <= 3; ++month) {
           const std::string label = month == 1 ? "１月" : month == 2 ? "２月" : "３月";
           lines[static_cast<std::size_t>(month)] =
               test::QuotedLine({label, "300", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
         }
         WriteLedger(lines);
       },
       [](MainWindow& window) {
         // The index counts from 0, so 3 is April, the first month without a figure.
         window.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(3);
         window.findChild<QWidget*>(QStringLiteral("SpinEdit1"))->findChild<QLineEdit*>()->setText("3000");
         window.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
       },
       [](QWidget* w) { return w->objectName() == QStringLiteral("UnusualQuantityQuestion"); }, nullptr, nullptr,
       [&] {
         const std::vector<std::string> lines = ReadLedger();
         ASSERT_EQ(lines.size(), 17u);
         // 17 bytes: 9 for the quoted label and its comma, then 4 for each "0" with quotes and
         // comma. A registered April would show 3000 here.
         EXPECT_EQ(lines[4].substr(0, 17), "\"４月\",\"0\",\"0\",") << "April was not registered";
       }},
      {"about the program", nullptr, [](MainWindow& window) { Trigger(window, "AboutAction"); },
       [](QWidget* w) { return w->objectName() == QStringLiteral("AboutBox"); }, nullptr, nullptr, nullptr},
      {"where to save the workbook", nullptr, [](MainWindow& window) { Trigger(window, "WorkbookAction"); },
       [](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; }, nullptr, nullptr, nullptr},
      {"the printer", nullptr, [](MainWindow& window) { Trigger(window, "PrintReportAction"); },
       [](QWidget* w) { return qobject_cast<QPrintDialog*>(w) != nullptr; }, nullptr, nullptr, nullptr},
      {"the print preview", nullptr, [](MainWindow& window) { Trigger(window, "PreviewReportAction"); },
       [](QWidget* w) { return qobject_cast<QPrintPreviewDialog*>(w) != nullptr; }, nullptr, nullptr, nullptr},
      {"a chart's menu",
       nullptr,
       [](MainWindow& window) {
         auto* chart = window.findChild<ChartView*>(QStringLiteral("Chart1"));
         // The request is emitted directly in place of a right click, with the point in global
         // coordinates.
         emit chart->contextMenuRequested(chart->mapToGlobal(QPoint(10, 10)));
       },
       [](QWidget* w) { return qobject_cast<QMenu*>(w) != nullptr; }, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts and ends the program anew within this one process, on the same Application
    // instance.
    Run(c);
    Clear();
  }
}

}  // namespace
}  // namespace nuvrel
