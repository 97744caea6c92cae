// A failure inside the chart's own handling stays inside the chart and is
// handed on through its `failed` signal.

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart_fixture.h"
#include "tests/support/qt_printers.h"

namespace nuvrel {
namespace {

class ChartFailure : public ChartTest {
 protected:
  ChartFailure() {
    FillYear();
    QObject::connect(&Chart(1), &ChartView::failed,
                     [this](std::exception_ptr failure) { m_failures.push_back(failure); });
  }
  static std::string What(const std::exception_ptr& failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "not a std::exception";
    }
  }
  void FailLabels() {
    Chart(1).SetAxisLabelHandler([](const ChartAxis&, const ChartSeries*, int, QString&) {
      throw std::runtime_error("label");
    });
  }
  // Saves Chart1 through its menu, answering the file dialog with `path`.
  void SaveFromTheMenu(const QString& path) {
    QTimer answer;
    answer.setInterval(10);
    bool answered = false;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides it
        answered = true;
      }
    });
    answer.start();
    const std::unique_ptr<QMenu> menu(Chart(1).CreateContextMenu());
    ASSERT_EQ(menu->actions().at(0)->text(), "画像として保存…");
    menu->actions().at(0)->trigger();
    EXPECT_TRUE(answered);
  }
  std::vector<std::exception_ptr> m_failures;
};

TEST_F(ChartFailure, AFailingHandlerIsHandedOnOnceAfterThePaintAndNeverLeavesIt) {
  FailLabels();
  m_window.resize(kWidth, kHeight);
  m_window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
  Chart(1).repaint();
  EXPECT_TRUE(m_failures.empty()) << "not from inside the paint";
  Chart(1).repaint();
  QCoreApplication::processEvents();
  ASSERT_EQ(m_failures.size(), 1u);
  EXPECT_EQ(What(m_failures[0]), "label");
  // A change of data may fail anew and is handed on anew.
  m_series.carbonPerMonth->Add(1, QString());
  Chart(1).repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(m_failures.size(), 2u);
}

TEST_F(ChartFailure, ASaveFromTheMenuWritesTheFileAndHandsOnNothing) {
  const QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("chart.png"));
  SaveFromTheMenu(path);
  EXPECT_TRUE(m_failures.empty());
  EXPECT_EQ(QImage(path).size(), QSize(kWidth, kHeight));
}

TEST_F(ChartFailure, AFailingSaveFromTheMenuIsHandedOnAndWritesNothing) {
  FailLabels();
  const QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("chart.png"));
  SaveFromTheMenu(path);
  ASSERT_EQ(m_failures.size(), 1u) << "at once, from inside the action";
  EXPECT_EQ(What(m_failures[0]), "label");
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace nuvrel
