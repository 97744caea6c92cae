// A failure while the chart paints stays inside the chart and is handed on
// through its `failed` signal.

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/failure_text.h"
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
  void FailLabels() {
    Chart(1).SetAxisLabelHandler([](const ChartAxis&, const ChartSeries*, int, QString&) {
      throw std::runtime_error("label");
    });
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
  EXPECT_EQ(test::WhatOf(m_failures[0]), "label");
  // A change of data may fail anew and is handed on anew.
  m_series.carbonPerMonth->Add(1, QString());
  Chart(1).repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(m_failures.size(), 2u);
}

// Saving paints the chart afresh: a handler that fails there reaches the
// caller, who asked for the file, and the file is not written.
TEST_F(ChartFailure, ASaveThatCannotPaintThrowsAndWritesNothing) {
  FailLabels();
  const QTemporaryDir dir;
  for (const char* name : {"chart.png", "chart.pdf"}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    EXPECT_THROW(Chart(1).SaveImage(path), std::runtime_error) << name;
    EXPECT_FALSE(QFile::exists(path)) << name;
  }
  EXPECT_TRUE(m_failures.empty()) << "not the chart's to hand on";
}

}  // namespace
}  // namespace nuvrel
