// The ledger written as an Excel workbook from the window.

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QTest>
#include <QTimer>


#include "tests/support/test_files.h"
#include "ui/chart/export_name.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {


using WorkbookExport = WindowTest;

TEST_F(WorkbookExport, TheContextMenuWritesTheLedgerAsAWorkbook) {
  MainWindow& form = Start();
  QuantityFields()[0]->SetValue(350);
  QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  const std::filesystem::path target = m_dir / "年の台帳";  // the suffix is added
  QString suggested;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no file dialog";
      return;
    }
    suggested = dialog->selectedFiles().value(0);
    dialog->selectFile(QString::fromStdString(target.string()));
    static_cast<QDialog*>(dialog)->accept();  // as the save button does
  });
  QAction* action = form.findChild<QAction*>(QStringLiteral("WorkbookAction"));
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), QStringLiteral("Excelファイルに書き出す…"));
  EXPECT_TRUE(Grid()->actions().contains(action));
  action->trigger();
  EXPECT_TRUE(suggested.endsWith(QStringLiteral("%1年_台帳.xlsx").arg(QDate::currentDate().year())))
      << suggested.toStdString();
  const std::filesystem::path written = m_dir / "年の台帳.xlsx";
  ASSERT_TRUE(std::filesystem::exists(written));
  const std::string sheet = test::ZipMember(written, "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<c r=\"B2\"><v>350</v></c>"), std::string::npos) << sheet.substr(0, 600);
  EXPECT_EQ(m_messages, 0);
}

// A saved chart is suggested a name from the year and its title.
TEST_F(WorkbookExport, ChartsSuggestTheYearAndTheirTitle) {
  Start();
  const QString year = QString::number(QDate::currentDate().year());
  EXPECT_EQ(ExportFileName(Chart(2)->ExportNamePrefix(), Chart(2)->Settings().title, QStringLiteral("png")),
            year + QStringLiteral("年_種類別CO2排出量(kg).png"));
  EXPECT_EQ(ExportFileName(Chart(1)->ExportNamePrefix(), Chart(1)->Settings().title, QStringLiteral("pdf")),
            year + QStringLiteral("年_年間_C_CO2_排出量(kg).pdf"));
}

}  // namespace
}  // namespace nuvrel
