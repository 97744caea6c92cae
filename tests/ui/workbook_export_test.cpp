// The ledger written as an Excel workbook from the window.

#include <QAction>
#include <QFileInfo>
#include <QTest>

#include "tests/support/test_files.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

// Drives the window's file exports the way a user would, by triggering the actions and answering
// the save dialogs, then reads the written files back from m_dir. Export sets up the dialog's
// answer before it triggers the action, and passes back the name the window suggested. The
// workbook tests look into the zip's XML for the registered numbers and the order of the sheets;
// the chart test compares suggested names and checks that the pictures exist.
class WorkbookExport : public WindowTest {
 protected:
  // Exports through the context menu's action and its save dialog as
  // `name`, to which the suffix is added.
  std::filesystem::path Export(const std::string& name, QString* suggested = nullptr) {
    AnswerSaveDialog(m_dir / name, suggested);
    m_form->findChild<QAction*>(QStringLiteral("WorkbookAction"))->trigger();
    // The name goes in without a suffix, so "二年" must come back as 二年.xlsx; an export that left
    // the suffix off would fail the callers' exists check.
    return (m_dir / name).string() + ".xlsx";
  }
};

TEST_F(WorkbookExport, TheContextMenuWritesTheLedgerAsAWorkbook) {
  MainWindow& form = Start();
  QuantityFields()[0]->SetValue(350);
  QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  QAction* action = form.findChild<QAction*>(QStringLiteral("WorkbookAction"));
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), QStringLiteral("Excelファイルに書き出す…"));
  EXPECT_TRUE(Grid()->actions().contains(action));
  QString suggested;
  const std::filesystem::path written = Export("年の台帳", &suggested);
  // Only the end is compared, because a folder may come before the name; for 2026 it is
  // 2026年_台帳.xlsx.
  EXPECT_TRUE(suggested.endsWith(QStringLiteral("%1年_台帳.xlsx").arg(form.LedgerYear())))
      << suggested.toStdString();
  ASSERT_TRUE(std::filesystem::exists(written));
  const std::string sheet = test::ZipMember(written, "xl/worksheets/sheet1.xml");
  // A cell with a bare v element and no type attribute holds a number, so this also fails if 350
  // is written as text.
  EXPECT_NE(sheet.find("<c r=\"B2\"><v>350</v></c>"), std::string::npos) << sheet.substr(0, 600);
  EXPECT_EQ(m_messages, 0);
}

TEST_F(WorkbookExport, EveryKeptYearHasASheetAfterThisYear) {
  // A year kept beside the ledger, as a close leaves it.
  Start();
  QuantityFields()[0]->SetValue(420);
  QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  Stop();
  // The window is destroyed before its ledger file is renamed, and the next Start then finds only
  // the kept year.
  m_form.reset();
  std::filesystem::rename(LedgerPath(), m_dir / "co2-2025.csv");
  Start();
  QuantityFields()[0]->SetValue(350);
  QTest::mouseClick(RegisterButton(), Qt::LeftButton);

  const std::filesystem::path written = Export("二年");
  ASSERT_TRUE(std::filesystem::exists(written));
  const std::string workbook = test::ZipMember(written, "xl/workbook.xml");
  const std::size_t thisYear = workbook.find("name=\"2026年\"");
  const std::size_t keptYear = workbook.find("name=\"2025年\"");
  EXPECT_NE(thisYear, std::string::npos) << workbook;
  EXPECT_NE(keptYear, std::string::npos) << workbook;
  // A missing kept year would give npos, the largest value, and pass here, so both names are
  // checked first.
  EXPECT_LT(thisYear, keptYear);
  // The two years hold different amounts, 350 and 420, so a swap of the sheets' contents is
  // noticed.
  EXPECT_NE(test::ZipMember(written, "xl/worksheets/sheet1.xml").find("<c r=\"B2\"><v>350</v></c>"), std::string::npos);
  EXPECT_NE(test::ZipMember(written, "xl/worksheets/sheet2.xml").find("<c r=\"B2\"><v>420</v></c>"), std::string::npos);
  EXPECT_EQ(m_messages, 0);
}

// A saved chart is suggested a name from the year and its title.
TEST_F(WorkbookExport, ChartsSuggestTheYearAndTheirTitle) {
  const QString year = QString::number(Start().LedgerYear());
  const struct {
    int chart;
    const char* name;
  } cases[] = {
      {2, "年_種類別CO2排出量(kg).png"},
      {1, "年_年間_C_CO2_排出量(kg).png"},
  };
  for (const auto& c : cases) {
    QString suggested;
    AnswerSaveDialog(m_dir / ("chart" + std::to_string(c.chart) + ".png"), &suggested);
    QAction* save = ChartMenuAction(c.chart, QStringLiteral("画像として保存…"));
    ASSERT_NE(save, nullptr);
    save->trigger();
    // Triggering an action from code does not close its popup as a click does, so the menu is
    // closed before the next chart's turn.
    if (auto* menu = qobject_cast<QWidget*>(save->parent())) menu->close();
    EXPECT_EQ(QFileInfo(suggested).fileName(), year + QString::fromUtf8(c.name));
    EXPECT_TRUE(std::filesystem::exists(m_dir / ("chart" + std::to_string(c.chart) + ".png")));
  }
  EXPECT_EQ(m_messages, 0);
}

}  // namespace
}  // namespace nuvrel
