// Undo and redo of every change to the ledger: each step puts every cell
// text and its bytes back exactly, the charts follow, and the window says
// what was undone without a question.

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "core/number_text.h"
#include "storage/ledger_backups.h"
#include "storage/month_records_file.h"
#include "tests/support/test_files.h"
#include "ui/dialogs/restore_dialog.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

using test::ReadBytes;

struct ChangeCase {
  const char* name;
  std::function<void(class History&)> change;
  const char* what;  // as the notice names it
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class History : public WindowTest, public ::testing::WithParamInterface<ChangeCase> {
 public:
  void RegisterIntoTheWrongMonth() {
    Months()->setCurrentIndex(2);
    QuantityFields()[0]->SetValue(999);
    QuantityFields()[4]->SetValue(31);
    Register();
  }
  void ResetTheYear() {
    AnswerQuestionWithButton(QStringLiteral("はい"));
    QTest::mouseClick(ResetButton(), Qt::LeftButton);
  }

  // A year the program wrote itself, so that its file holds the program's
  // own bytes and a save of an unchanged table gives them back exactly.
  MainWindow& OpenSavedYear() {
    Start();
    for (int month : {1, 2, 3}) {
      Months()->setCurrentIndex(month - 1);
      for (std::size_t k = 0; k < kResourceCount; ++k) QuantityFields()[k]->SetValue(month * 100 + int(k) * 7);
      Register();
    }
    Stop();
    m_form.reset();
    // Read back once: the ledger as every later start finds it.
    Start();
    Stop();
    m_form.reset();
    m_saved = ReadBytes(LedgerPath());
    MainWindow& form = Start();
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    return form;
  }
  void Register() { QTest::mouseClick(RegisterButton(), Qt::LeftButton); }
  // Shortcuts reach the active window only; after a question the test
  // platform leaves no window active, where a desktop would give it back.
  void Keys(QKeySequence keys) {
    m_form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    Grid()->setFocus();
    QTest::keySequence(Grid(), keys);
  }
  std::vector<std::vector<double>> ChartPoints() const {
    std::vector<std::vector<double>> points;
    for (const char* name : {"Series1", "Series2", "Series3", "BarSeries1", "PieSeries1"}) {
      points.push_back(Series(name)->Values());
    }
    return points;
  }
  QString Notice() const {
    const auto* notice = Child<QLabel>("Notice");
    return notice->isHidden() ? QString() : notice->text();
  }

  std::string m_saved;
};

const ChangeCase kChanges[] = {
    {"RegistrationIntoTheWrongMonth", [](History& t) { t.RegisterIntoTheWrongMonth(); }, "3月の登録"},
    {"Reset", [](History& t) { t.ResetTheYear(); }, "データ初期化"},
};

TEST_P(History, UndoAndRedoRestoreTheWholeTableAndTheCharts) {
  const ChangeCase& c = GetParam();
  MainWindow& form = OpenSavedYear();
  const LedgerTable before = form.Table();
  const auto pointsBefore = ChartPoints();

  c.change(*this);
  ASSERT_FALSE(form.Table().HasSameCells(before)) << "the change changed something";
  const LedgerTable after = form.Table();
  const auto pointsAfter = ChartPoints();
  EXPECT_NE(pointsAfter, pointsBefore);

  Keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_TRUE(form.Table().HasSameCells(before));
  EXPECT_EQ(ChartPoints(), pointsBefore);
  EXPECT_EQ(Notice(), QString::fromUtf8(c.what) + QStringLiteral("を取り消しました"));

  Keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  EXPECT_TRUE(form.Table().HasSameCells(after));
  EXPECT_EQ(ChartPoints(), pointsAfter);
  EXPECT_EQ(Notice(), QString::fromUtf8(c.what) + QStringLiteral("をやり直しました"));

  Keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
  Keys(QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_TRUE(form.Table().HasSameCells(after)) << "Ctrl+Y redoes too";

  // Undone for good, the year is saved as the very bytes it was read from.
  Keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
  Keys(QKeySequence(Qt::CTRL | Qt::Key_Z));  // nothing more to undo: no harm
  Stop();
  EXPECT_EQ(ReadBytes(LedgerPath()), m_saved);
  EXPECT_EQ(m_messages, 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, History, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

class HistorySteps : public History {};

// Steps go back one at a time, newest first, and the entry fields show the
// month as the table holds it after each.
TEST_F(HistorySteps, GoBackOneAtATimeAndTheFieldsFollow) {
  MainWindow& form = OpenSavedYear();
  const LedgerTable start = form.Table();
  Months()->setCurrentIndex(0);
  QuantityFields()[0]->SetValue(1);
  Register();
  const LedgerTable first = form.Table();
  QuantityFields()[0]->SetValue(2);
  Register();
  EXPECT_EQ(Cell(1, 1), "2");

  QAction* undo = form.findChild<QAction*>(QStringLiteral("UndoAction"));
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->text(), QStringLiteral("元に戻す 1月の登録"));
  undo->trigger();
  EXPECT_TRUE(form.Table().HasSameCells(first));
  EXPECT_EQ(QuantityFields()[0]->text(), "1");
  undo->trigger();
  EXPECT_TRUE(form.Table().HasSameCells(start));
  EXPECT_EQ(QuantityFields()[0]->text(), "100");
  EXPECT_FALSE(undo->isEnabled());

  // A registration that changes nothing is no step.
  Register();
  EXPECT_FALSE(undo->isEnabled());
  // The grid offers both in its context menu, as the keys do.
  EXPECT_TRUE(Grid()->actions().contains(undo));
  EXPECT_TRUE(Grid()->actions().contains(form.findChild<QAction*>(QStringLiteral("RedoAction"))));
}

// A note says what a step did until the household goes on, and never
// covers the band at the foot of the window.
TEST_F(HistorySteps, ANoteStaysUntilTheNextChangeAboveTheBand) {
  MainWindow& form = OpenSavedYear();
  form.show();
  Months()->setCurrentIndex(0);
  QuantityFields()[0]->SetValue(1);
  Register();
  form.findChild<QAction*>(QStringLiteral("UndoAction"))->trigger();
  const auto* note = Child<QLabel>("Notice");
  ASSERT_TRUE(note->isVisible()) << "the undo's own change keeps its note";
  EXPECT_EQ(note->text(), QStringLiteral("1月の登録を取り消しました"));
  const QWidget* panel = Child<QWidget>("Panel1");
  EXPECT_LE(note->geometry().bottom(), panel->mapTo(&form, QPoint(0, 0)).y())
      << "the note stands above the grid's panel and the band";
  QCoreApplication::processEvents();
  Months()->setCurrentIndex(1);
  emit Months()->activated(1);
  QuantityFields()[0]->SetValue(7);
  Register();
  EXPECT_FALSE(note->isVisible()) << "the next change leaves the undo in the past";
}

// A quantity field keeps Ctrl+Z for its own text.
TEST_F(HistorySteps, TextFieldsKeepTheirOwnUndo) {
  MainWindow& form = OpenSavedYear();
  Grid()->SelectCell(1, 1);  // January
  QuantityFields()[0]->SetValue(7);
  Register();
  const LedgerTable registered = form.Table();
  SpinEdit* field = QuantityFields()[1];
  field->setFocus();
  QTest::keyClick(field, Qt::Key_End);
  QTest::keyClicks(field, "5");
  QTest::keySequence(field, QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_TRUE(form.Table().HasSameCells(registered)) << "the ledger's step was not undone";
  EXPECT_EQ(field->text(), "107");
}

}  // namespace
}  // namespace nuvrel

namespace nuvrel {
namespace {

class Restore : public History {
 protected:
  // Answers the next list of earlier ledgers with the keys given, once it
  // shows; what it listed is kept.
  void AnswerListWithKeys(std::vector<Qt::Key> keys) {
    QTimer::singleShot(0, [this, keys] {
      auto* dialog = qobject_cast<RestoreDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        ADD_FAILURE() << "no list of earlier ledgers is open";
        return;
      }
      for (int row = 0; row < dialog->List()->rowCount(); ++row) {
        m_listed.push_back(dialog->List()->item(row, 0)->text() + QLatin1Char('|') +
                           dialog->List()->item(row, 3)->text());
      }
      for (Qt::Key key : keys) QTest::keyClick(dialog->List(), key);
    });
  }
  void TriggerRestore() { m_form->findChild<QAction*>(QStringLiteral("RestoreAction"))->trigger(); }
  // The backups kept, not what lies beside them.
  std::size_t Backups() const { return ListBackups(LedgerPath()).size(); }

  std::vector<QString> m_listed;
};

// Back to an earlier ledger: the one replaced is kept first, the restore is
// one step of the history, and a damaged backup is listed but never chosen.
TEST_F(Restore, GoesBackToAnEarlierLedgerAndIsUndoneLikeAnyChange) {
  MainWindow& form = OpenSavedYear();
  EXPECT_EQ(Backups(), 0U) << "starts that changed nothing kept nothing";
  const std::string opened = ReadBytes(LedgerPath());
  RegisterIntoTheWrongMonth();
  ASSERT_EQ(Backups(), 1U);
  const BackupInfo newest = ListBackups(LedgerPath()).front();
  EXPECT_EQ(ReadBytes(newest.path), opened) << "the session's first save kept the year as it was";
  EXPECT_TRUE(std::filesystem::exists(MonthRecordsPath(newest.path))) << "with its month records beside it";
  LedgerTable earlierTable;
  LedgerLines lines;
  LoadBackup(newest.path, earlierTable, lines);
  test::WriteBytes(m_dir / "backup" / "co2-2099-01-01-0000.csv", "not a ledger");  // newest, and damaged

  const LedgerTable before = form.Table();
  AnswerListWithKeys({Qt::Key_Return});
  TriggerRestore();
  ASSERT_EQ(m_listed.size(), 2U);
  EXPECT_EQ(m_listed[0], QStringLiteral("2099-01-01 00:00|破損（読めません）"));
  EXPECT_TRUE(form.Table().HasSameCells(earlierTable)) << "the newest readable one was chosen";
  EXPECT_EQ(Backups(), 3U) << "the ledger replaced was kept first";
  EXPECT_TRUE(Notice().contains(QStringLiteral("の台帳に戻しました"))) << Notice().toStdString();
  EXPECT_EQ(Series("Series1")->Value(2), static_cast<double>(ParseDecimal(earlierTable.CellText(9, 3), {})));

  Keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_TRUE(form.Table().HasSameCells(before));
  EXPECT_EQ(Notice(), QStringLiteral("以前の台帳への復元を取り消しました"));
  EXPECT_EQ(m_messages, 0);
}

TEST_F(Restore, EscapeChangesNothingAndNoBackupsIsSaidPlainly) {
  MainWindow& form = OpenSavedYear();
  RegisterIntoTheWrongMonth();  // the session's first save keeps the year as it was
  const LedgerTable before = form.Table();
  AnswerListWithKeys({Qt::Key_Escape});
  TriggerRestore();
  EXPECT_TRUE(form.Table().HasSameCells(before));
  EXPECT_EQ(Backups(), 1U);

  std::filesystem::remove_all(m_dir / "backup");
  TriggerRestore();
  EXPECT_TRUE(Notice().startsWith(QStringLiteral("以前の台帳はまだありません"))) << Notice().toStdString();
}

// A backup that cannot be kept never stops the save, and is told once.
TEST_F(Restore, AFailedBackupIsReportedOnceAndTheSaveGoesOn) {
  OpenSavedYear();
  std::filesystem::remove_all(m_dir / "backup");
  test::WriteBytes(m_dir / "backup", "a file where the folder should be");
  const std::string before = ReadBytes(LedgerPath());
  RegisterIntoTheWrongMonth();
  EXPECT_NE(ReadBytes(LedgerPath()), before) << "the registration was saved";
  EXPECT_EQ(m_messages, 1);
  Stop();
  EXPECT_EQ(m_messages, 1) << "told once";
  ASSERT_EQ(m_details.size(), 1U);
  EXPECT_TRUE(m_details[0].contains(QStringLiteral("backup"))) << m_details[0].toStdString();
}

}  // namespace
}  // namespace nuvrel
