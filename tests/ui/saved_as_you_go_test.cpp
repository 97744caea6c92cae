// Every change of the ledger reaches co2.csv as it is made, so that a power
// cut after a registration loses nothing; a save that fails is told once,
// keeps what was entered, and is made again by the next change.

#include <QAction>
#include <QLabel>
#include <QTest>

#include <cerrno>

#include "tests/support/faulty_system_calls.h"
#include "tests/support/test_files.h"
#include "ui/widgets/spin_edit.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

using test::ReadBytes;

class SavedAsYouGo : public WindowTest {
 protected:
  void TearDown() override { nuvrel::testing::ClearFaults(); }

  void Register(int month, int electricity) {
    Months()->setCurrentIndex(month - 1);
    QuantityFields()[0]->SetValue(electricity);
    QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  }
  // What a start reads from the folder as it stands now: the window that
  // wrote it is left as a power cut leaves it, never closed.
  std::string SavedCell(int column, int row) const {
    LedgerTable table;
    LedgerLines lines;
    LoadLedgerFile(table, lines, LedgerPath(), nullptr, nullptr);
    return table.CellText(column, row);
  }
  void Trigger(const char* action) { m_form->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }
};

TEST_F(SavedAsYouGo, EveryChangeIsInTheFileBeforeTheWindowCloses) {
  Start();
  const struct {
    const char* what;
    std::function<void()> change;
    const char* january;
  } steps[] = {
      {"a registration", [this] { Register(1, 310); }, "310"},
      {"another", [this] { Register(1, 320); }, "320"},
      {"an undo", [this] { Trigger("UndoAction"); }, "310"},
      {"a redo", [this] { Trigger("RedoAction"); }, "320"},
  };
  for (const auto& step : steps) {
    step.change();
    EXPECT_EQ(SavedCell(1, 1), step.january) << step.what;
  }
  EXPECT_EQ(m_messages, 0);
}

TEST_F(SavedAsYouGo, AFailedSaveIsToldOnceKeepsTheEntriesAndIsMadeAgain) {
  Start();
  Register(1, 310);
  const std::string saved = ReadBytes(LedgerPath());
  nuvrel::testing::FailCreates(ENOSPC);
  Register(2, 280);
  EXPECT_EQ(m_messages, 1);
  EXPECT_TRUE(Child<QLabel>("Notice")->text().contains(QStringLiteral("入力は消えていません")));
  Register(3, 270);
  EXPECT_EQ(m_messages, 1) << "the same failure is not told at every registration";
  EXPECT_EQ(ReadBytes(LedgerPath()), saved);
  EXPECT_EQ(Cell(1, 3), "270") << "what was entered stays";

  nuvrel::testing::ClearFaults();
  Register(4, 260);
  EXPECT_EQ(SavedCell(1, 2), "280");
  EXPECT_EQ(SavedCell(1, 4), "260");

  // Failing again after a save went well is a new failure, told again.
  nuvrel::testing::FailCreates(ENOSPC);
  Register(5, 250);
  EXPECT_EQ(m_messages, 2);
  nuvrel::testing::ClearFaults();
  Stop();
  EXPECT_EQ(SavedCell(1, 5), "250") << "the end saves what the last change could not";
  EXPECT_EQ(m_messages, 2);
}

}  // namespace
}  // namespace nuvrel
