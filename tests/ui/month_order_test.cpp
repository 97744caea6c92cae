// The ledger's rows stay in month order: a ledger file another program
// reordered is said at start, refused for registration and put right as one
// step; a file with CR CR LF line ends reads whole; a file that fails to
// read is left as it was.

#include <QAction>
#include <QLabel>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

#include "storage/text_codec.h"
#include "tests/support/ledger_texts.h"
#include "tests/support/test_files.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class MonthOrder : public WindowTest {
 protected:
  // Month m holds m * 10 kWh and m * 1000 yen, so that every figure names
  // its month; the totals hold their row number.
  static std::vector<std::string> MarkedLines() {
    std::vector<std::string> lines = FreshLedgerLines();
    for (int row = 1; row < kLedgerRows; ++row) {
      const bool month = IsMonthRow(row);
      const std::string kwh = std::to_string(month ? row * 10 : row);
      const std::string yen = std::to_string(month ? row * 1000 : row);
      std::string& line = lines[static_cast<std::size_t>(row)];
      const std::size_t label = line.find("\",\"");
      line = line.substr(0, label) + "\",\"" + kwh + "\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"" + yen + "\"";
    }
    return lines;
  }
  // The lines with the quantity total before March and June before May:
  // 計 at position 3, April at 5, June at 6, May at 7.
  static std::vector<std::string> ReorderedLines() {
    std::vector<std::string> lines = MarkedLines();
    std::swap(lines[5], lines[6]);
    const std::string total = lines[13];
    lines.erase(lines.begin() + 13);
    lines.insert(lines.begin() + 3, total);
    return lines;
  }
  QString Notice() const {
    const auto* notice = Child<QLabel>("Notice");
    return notice->isHidden() ? QString() : notice->text();
  }
  QAction* MonthOrderAction() const { return Child<QAction>("MonthOrderAction"); }
  std::vector<std::string> LabelsOfRows() const {
    std::vector<std::string> labels;
    for (int row = 1; row < kLedgerRows; ++row) labels.push_back(m_form->Table().CellText(0, row));
    return labels;
  }
  static std::vector<std::string> LabelsInOrder() {
    std::vector<std::string> labels;
    for (int row = 1; row < kLedgerRows; ++row) labels.emplace_back(RowLabel(row));
    return labels;
  }
};

TEST_F(MonthOrder, ReorderedFileIsSaidRefusedForRegistrationAndPutRightAsOneStep) {
  WriteLedger(ReorderedLines());
  MainWindow& form = Start();
  form.show();
  EXPECT_TRUE(Notice().contains(
      QStringLiteral("co2.csv の行が月の順に並んでいません。編集メニューの「月の順に並べ直す」で並べ直せます。")))
      << Notice().toStdString();
  EXPECT_EQ(m_messages, 0);
  EXPECT_EQ(Cell(0, 3), "計");
  EXPECT_EQ(Cell(0, 6), "６月");
  EXPECT_EQ(Cell(1, 6), "60") << "start-up computes nothing into the rows by position";
  EXPECT_TRUE(MonthOrderAction()->isEnabled());

  // Registering May would write into the row at position 5 (April's).
  Months()->setCurrentIndex(4);
  QuantityFields()[0]->SetValue(77);
  AnswerQuestionWithButton(QStringLiteral("OK"));
  QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  EXPECT_TRUE(m_questionDetail.contains(QStringLiteral("月の順に並べ直す"))) << m_questionDetail.toStdString();
  EXPECT_EQ(Cell(1, 5), "40");
  EXPECT_EQ(Cell(1, 7), "50");
  EXPECT_FALSE(Child<QAction>("UndoAction")->isEnabled()) << "a refusal is no step";

  MonthOrderAction()->trigger();
  EXPECT_EQ(LabelsOfRows(), LabelsInOrder());
  const std::vector<double> money = Series("BarSeries1")->Values();
  ASSERT_EQ(money.size(), 12u);
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(Cell(1, month), QString::number(month * 10)) << month;
    EXPECT_EQ(money[static_cast<std::size_t>(month - 1)], static_cast<double>(month * 1000)) << "the chart's bar for month " << month;
  }
  EXPECT_EQ(Cell(1, QuantityTotalRow), "13");
  EXPECT_FALSE(MonthOrderAction()->isEnabled());
  Months()->setCurrentIndex(5);
  emit Months()->activated(5);
  EXPECT_EQ(Grid()->CurrentRow(), 6);
  EXPECT_EQ(QuantityFields()[0]->text(), "60") << "the month box finds June where June is";

  // One step, named as the command is.
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  Grid()->setFocus();
  QTest::keySequence(Grid(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(Notice(), QStringLiteral("月の順に並べ直すを取り消しました"));
  EXPECT_EQ(Cell(0, 3), "計");
  EXPECT_EQ(Cell(1, 7), "50");
  EXPECT_TRUE(MonthOrderAction()->isEnabled());
  QTest::keySequence(Grid(), QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_EQ(LabelsOfRows(), LabelsInOrder());

  // In order now, registration works and the file is saved in order.
  Months()->setCurrentIndex(4);
  QuantityFields()[0]->SetValue(77);
  QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  EXPECT_EQ(Cell(1, 5), "77");
  Stop();
  const std::vector<std::string> saved = ReadLedger();
  ASSERT_EQ(saved.size(), 17u);
  EXPECT_TRUE(saved[5].starts_with("\"５月\",\"77\",")) << saved[5];
  EXPECT_TRUE(saved[6].starts_with("\"６月\",\"60\",")) << saved[6];
}

TEST_F(MonthOrder, UnknownLabelsAreReadAsBeforeWithoutANotice) {
  std::vector<std::string> lines = ReorderedLines();
  lines[3].replace(1, 3, "合");  // "計" becomes "合": no longer the sixteen labels
  WriteLedger(lines);
  Start();
  EXPECT_FALSE(Notice().contains(QStringLiteral("月の順"))) << Notice().toStdString();
  EXPECT_FALSE(MonthOrderAction()->isEnabled());
  EXPECT_EQ(m_messages, 0);
}

// Some editors end each line with CR CR LF: one line end, not a blank line
// after each line.
TEST_F(MonthOrder, CrCrLfLedgerReadsWholeAndItsBytesAreKeptBeforeTheSave) {
  std::string bytes;
  for (const std::string& line : MarkedLines()) bytes += ToCp932(line) + "\r\r\n";
  WriteBytes(LedgerPath(), bytes);
  Start();
  EXPECT_EQ(m_messages, 0);
  EXPECT_EQ(LabelsOfRows(), LabelsInOrder());
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(Cell(1, month), QString::number(month * 10)) << month;
  EXPECT_TRUE(Notice().contains(QStringLiteral("co2.csv.bak"))) << Notice().toStdString();
  Stop();
  EXPECT_EQ(ReadBytes(m_dir / "co2.csv.bak"), bytes);
  EXPECT_EQ(ReadLedger().size(), 17u);
}

TEST_F(MonthOrder, LedgerThatFailsToReadIsLeftByteForByteAndTheMessageSaysSo) {
  std::vector<std::string> lines = MarkedLines();
  lines.pop_back();
  WriteLedger(lines);
  const std::string before = ReadBytes(LedgerPath());
  Start();
  ASSERT_EQ(m_details.size(), 1u);
  EXPECT_EQ(m_details[0],
            QStringLiteral("「co2.csv」の行が足りません（17 行が必要です）。このファイルには書き込まず、そのまま残します。"));
  QuantityFields()[0]->SetValue(5);
  QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  Stop();
  m_form.reset();
  EXPECT_EQ(ReadBytes(LedgerPath()), before);
  EXPECT_EQ(test::NamesIn(m_dir), (std::vector<std::string>{"co2.csv", "nuvl.ini"}));
}

}  // namespace
}  // namespace nuvrel
