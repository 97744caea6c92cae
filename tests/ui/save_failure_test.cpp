// Every save the user starts that cannot be written is told the same way:
// one failure message whose detail names the file, no warning of its own,
// nothing written.

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <fstream>

#include "window_fixture.h"

namespace nuvrel {
namespace {

enum class Save { ChartImage, ReportPdf, Workbook };

struct SaveCase {
  const char* name;
  Save save;
  const char* file;  // chosen in the dialog, under a folder that is a file
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveFailure : public WindowTest, public ::testing::WithParamInterface<SaveCase> {
 protected:
  // Starts the save as the user does, from its menu.
  void Begin(Save save) {
    if (save == Save::ChartImage) {
      QAction* action = ChartMenuAction(2, QStringLiteral("画像として保存…"));
      ASSERT_NE(action, nullptr);
      const QPointer<QWidget> menu = qobject_cast<QWidget*>(action->parent());
      action->trigger();
      if (menu) menu->close();
      return;
    }
    const char* name = save == Save::ReportPdf ? "ReportPdfAction" : "WorkbookAction";
    QAction* action = m_form->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(Grid()->actions().contains(action));
    action->trigger();
  }
};

TEST_P(SaveFailure, IsOneFailureMessageNamingTheFile) {
  const SaveCase& c = GetParam();
  Start();
  // A regular file where the folder should be: no one, root included, can
  // make a file under it.
  const std::filesystem::path notAFolder = m_dir / "not a folder";
  std::ofstream(notAFolder) << "x";
  const QString target = QString::fromStdString((notAFolder / c.file).string());

  QTimer poll;
  poll.setInterval(0);
  int dialogs = 0;
  QStringList warnings;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      ++dialogs;
      dialog->selectFile(target);
      static_cast<QDialog*>(dialog)->accept();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      warnings << box->text();
      box->reject();
    }
  });
  poll.start();
  Begin(c.save);
  poll.stop();

  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
  ASSERT_EQ(m_messages, 1);
  EXPECT_TRUE(m_details[0].startsWith(QStringLiteral("「%1」を保存できませんでした。（").arg(target)))
      << m_details[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(target));
}

INSTANTIATE_TEST_SUITE_P(
    EverySave, SaveFailure,
    ::testing::Values(SaveCase{"ChartPng", Save::ChartImage, "chart.png"},
                      SaveCase{"ChartPdf", Save::ChartImage, "chart.pdf"},
                      SaveCase{"ReportPdf", Save::ReportPdf, "report.pdf"},
                      SaveCase{"Workbook", Save::Workbook, "ledger.xlsx"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nuvrel
