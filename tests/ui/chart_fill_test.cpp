// Every registration empties the five chart series first and refills them
// from the table last.

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <stdexcept>

#include "core/number_text.h"
#include "ui/chart/chart_view.h"
#include "ui/ledger_charts.h"
#include "ui/widgets/spin_edit.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

using Lines = std::vector<std::string>;

class ChartFill : public WindowTest {
 protected:
  static std::vector<double> Values(const ChartSeries* series) { return series->Values(); }
  static QStringList Labels(const ChartSeries* series) {
    QStringList labels;
    for (int i = 0; i < series->Count(); ++i) labels << series->Label(i);
    return labels;
  }
  double CellNumber(int column, int row) const {
    return static_cast<double>(ParseDecimal(m_form->Table().CellText(column, row), m_form->Format()));
  }
  void Register() { QTest::mouseClick(RegisterButton(), Qt::LeftButton); }
};

TEST_F(ChartFill, AnyRegistrationRebuildsEveryPointFromTheTable) {
  Start();
  Months()->setCurrentIndex(6);  // July
  for (std::size_t k = 0; k < QuantityFields().size(); ++k) QuantityFields()[k]->SetValue(static_cast<int>(k) * 11 + 3);
  Register();
  Months()->setCurrentIndex(1);  // February: July's points stay
  QuantityFields()[0]->SetValue(250);
  Register();
  ASSERT_EQ(m_messages, 0);

  ASSERT_EQ(Series("Series1")->Count(), 12);
  ASSERT_EQ(Series("Series2")->Count(), 12);
  ASSERT_EQ(Series("BarSeries1")->Count(), 12);
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(Series("Series1")->Value(month - 1), CellNumber(9, month)) << month;
    EXPECT_EQ(Series("Series2")->Value(month - 1), CellNumber(10, month)) << month;
    EXPECT_EQ(Series("BarSeries1")->Value(month - 1), CellNumber(11, month)) << month;
    EXPECT_EQ(Series("BarSeries1")->Label(month - 1), "");
  }
  EXPECT_GT(Series("Series1")->Value(6), 0.0);
  EXPECT_GT(Series("Series1")->Value(1), 0.0);

  EXPECT_EQ(Labels(Series("Series3")).join(','), "電力,上水道,都市ガス,LPガス,ガソリン,軽油,灯油,ゴミ袋");
  EXPECT_EQ(Labels(Series("PieSeries1")).join(','), "電力,上水道,都市ガス,LPガス,ガソリン,軽油,灯油")
      << "refuse bags have no price and no slice";
  for (int column = 1; column <= 8; ++column) {
    EXPECT_EQ(Series("Series3")->Value(column - 1), CellNumber(column, 15)) << column;
    if (column <= 7) {
      EXPECT_EQ(Series("PieSeries1")->Value(column - 1), CellNumber(column, 16)) << column;
    }
  }
  EXPECT_EQ(Series("Series3")->Title(), "ゴミ袋") << "the title only carried the slice labels";
  EXPECT_EQ(Series("PieSeries1")->Title(), "灯油");
  EXPECT_EQ(Series("Series1")->Title(), "C");
  EXPECT_EQ(Series("Series1")->Colour(0), QColor(255, 128, 128));
  EXPECT_EQ(Series("BarSeries1")->Colour(11), QColor(128, 128, 0)) << "December olive";
  EXPECT_EQ(Series("Series3")->Colour(7), QColor(0, 128, 128)) << "refuse bags teal";
}

TEST_F(ChartFill, ValuesAreTheCellsRoundedToDoubles) {
  Lines lines = FreshLedgerLines();
  // Seventeen significant digits in the file: the chart holds the nearest
  // double of the text, not of a value cut to 15 digits.
  lines[3] = R"("３月","0","0","0","0","0","0","0","0","0.10000000000000001","0.37","1234.5678")";
  WriteLedger(lines);
  Start();
  ASSERT_EQ(m_messages, 0);
  EXPECT_EQ(Series("Series1")->Value(2), 0.1);
  EXPECT_EQ(Series("Series2")->Value(2), 0.37);
  EXPECT_EQ(Series("BarSeries1")->Value(2), 1234.5678);
}

TEST_F(ChartFill, AFailingCellLeavesThePointsBeforeIt) {
  Lines lines = FreshLedgerLines();
  // A May line one field short, as a hand-edited file may have it: its
  // money cell stays empty.
  lines[5] = R"("５月","0","0","0","0","0","0","0","0","1","3.7")";
  WriteLedger(lines);
  Start();
  EXPECT_EQ(m_messages, 1);
  EXPECT_EQ(Series("Series3")->Count(), 8);
  EXPECT_EQ(Series("PieSeries1")->Count(), 7);
  EXPECT_EQ(Series("Series1")->Count(), 5) << "months 1 to 5";
  EXPECT_EQ(Series("Series2")->Count(), 5);
  EXPECT_EQ(Series("BarSeries1")->Count(), 4) << "months 1 to 4";
  EXPECT_EQ(Series("Series1")->Value(4), 1.0);
}

TEST_F(ChartFill, AnEarlierFailureLeavesEveryChartEmpty) {
  Start();
  ASSERT_EQ(Series("Series1")->Count(), 12);
  RateFields()[0]->setText(QStringLiteral("1,5"));  // not a number
  QuantityFields()[0]->SetValue(10);
  Register();
  EXPECT_EQ(m_messages, 1);
  for (const ChartSeries* s : {Series("Series1"), Series("Series2"), Series("Series3"), Series("BarSeries1"), Series("PieSeries1")}) {
    EXPECT_EQ(s->Count(), 0) << s->objectName().toStdString();
  }
  RateFields()[0]->setText(QStringLiteral("0.12"));
  Register();
  EXPECT_EQ(Series("Series1")->Count(), 12) << "the next registration that completes fills them again";
}

TEST_F(ChartFill, ResetButtonLeavesTheChartsUntilTheNextRegistration) {
  Start();
  QuantityFields()[0]->SetValue(300);
  Register();
  const double january = Series("Series1")->Value(0);
  ASSERT_GT(january, 0.0);
  AnswerQuestionWithButton(QStringLiteral("はい"));
  QTest::mouseClick(ResetButton(), Qt::LeftButton);
  EXPECT_EQ(Cell(9, 1), "0");
  EXPECT_EQ(Series("Series1")->Value(0), january);
  QuantityFields()[0]->SetValue(0);
  Register();
  EXPECT_EQ(Series("Series1")->Value(0), 0.0);
}

TEST_F(ChartFill, MonthChartsNameTheirOwnBottomAxisOnly) {
  Start();
  const ChartView* chart1 = Chart(1);
  const ChartView* chart3 = Chart(3);
  const struct {
    const ChartView* handlerChart;  // whose handler runs
    const ChartView* axisChart;
    AxisPosition position;
    int index;
    const char* result;
  } cases[] = {
      {chart1, chart1, AxisPosition::Bottom, 0, "1月"},
      {chart1, chart1, AxisPosition::Bottom, 11, "12月"},
      {chart1, chart1, AxisPosition::Bottom, 12, "keep"},
      {chart1, chart1, AxisPosition::Bottom, -1, "keep"},
      {chart1, chart1, AxisPosition::Left, 3, "keep"},
      {chart1, chart3, AxisPosition::Bottom, 3, "keep"},
      {chart3, chart3, AxisPosition::Bottom, 9, "10月"},
      {chart3, chart1, AxisPosition::Bottom, 9, "keep"},
  };
  for (const auto& c : cases) {
    QString text = QStringLiteral("keep");
    const ChartAxis axis{c.axisChart, c.position};
    if (c.handlerChart == chart1) {
      chart1->LabelHandler()(axis, Series("Series1"), c.index, text);
    } else {
      chart3->LabelHandler()(axis, Series("BarSeries1"), c.index, text);
    }
    EXPECT_EQ(text, QString::fromUtf8(c.result)) << c.index;
  }
}

TEST_F(ChartFill, AFailingChartIsReportedOnceWithTheProgramsMessage) {
  MainWindow& form = Start();
  ASSERT_EQ(m_messages, 0);
  Chart(1)->SetAxisLabelHandler([](const ChartAxis&, const ChartSeries*, int, QString&) {
    throw std::runtime_error("label");
  });
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  Pages()->setCurrentIndex(0);
  Chart(1)->repaint();
  Chart(1)->repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(m_messages, 1);
}

}  // namespace
}  // namespace nuvrel
