// The charts show the table as it stands: every registration that goes
// through refills them from it, one that fails leaves them alone.

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <stdexcept>

#include "core/number_text.h"
#include "chart/chart_view.h"
#include "ui/ledger/ledger_charts.h"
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

// A quantity the file brought that is no number stops the start-up's
// registration: the table stays as the file gave it, the charts show what
// they can read of it, and the message says which line and field.
TEST_F(ChartFill, AnUnreadableLedgerCellIsNamedAndTheChartsShowTheTable) {
  Lines lines = FreshLedgerLines();
  lines[5] = R"("５月","abc","0","0","0","0","0","0","0","1","3.7","9")";
  WriteLedger(lines);
  Start();
  EXPECT_EQ(m_messages, 1);
  ASSERT_EQ(m_details.size(), 1U);
  EXPECT_EQ(m_details[0], QStringLiteral("co2.csv の 6 行目、2 番目の項目「abc」を数値として読めません。"));
  EXPECT_EQ(Cell(11, 5), "9") << "nothing of the failed registration stays";
  ASSERT_EQ(Series("Series1")->Count(), 12);
  EXPECT_EQ(Series("Series1")->Value(4), 1.0);
  EXPECT_EQ(Series("BarSeries1")->Value(4), 9.0);
}

// A change that fails changes nothing: not the table, not the charts, not
// the rate in force; the next one that goes through takes effect whole.
TEST_F(ChartFill, AFailedRegistrationLeavesTableAndChartsAsTheyWere) {
  Start();
  QuantityFields()[0]->SetValue(300);
  Register();
  const std::vector<double> carbon = Values(Series("Series1"));
  const std::vector<double> pie = Values(Series("Series3"));
  const LedgerTable before = m_form->Table();
  SetRate(10, QStringLiteral("2OO"));  // water's price, letters O for zeros
  EXPECT_EQ(m_messages, 1);
  ASSERT_EQ(m_details.size(), 1U);
  EXPECT_EQ(m_details[0], QStringLiteral("設定タブの「単価 上水道(m3)」の値「2OO」を数値として読めません（nuvl.ini の W_m）。"));
  EXPECT_TRUE(m_form->Table().HasSameCells(before));
  EXPECT_EQ(Values(Series("Series1")), carbon);
  EXPECT_EQ(Values(Series("Series3")), pie);
  EXPECT_EQ(RateFields()[9]->text(), QStringLiteral("200")) << "the field shows the price in force again";

  SetRate(10, QStringLiteral("２００"));  // full-width digits are read as meant: no change
  Months()->setCurrentIndex(1);
  QuantityFields()[0]->SetValue(0);
  QuantityFields()[1]->SetValue(20);
  Register();
  EXPECT_EQ(m_messages, 1);
  EXPECT_EQ(Cell(2, 2), "20");
  EXPECT_EQ(Cell(11, 2), "5200");  // 20 x 200 + 1200
}

// The electricity price rises mid-year: the months entered before keep the
// price they were billed at, December is charged the new one, and the money
// column, the resources' money row and the two money charts still tell one
// and the same year.
TEST_F(ChartFill, APriceChangeKeepsEarlierMonthsAndBothMoneyChartsAgree) {
  Start();
  for (int month : {1, 2, 3}) {
    Months()->setCurrentIndex(month - 1);
    QuantityFields()[0]->SetValue(300);
    Register();
  }
  SetRate(9, QStringLiteral("31"), 4);  // from April
  Months()->setCurrentIndex(11);
  QuantityFields()[0]->SetValue(300);
  Register();
  ASSERT_EQ(m_messages, 0);
  EXPECT_EQ(Cell(11, 1), "5880");    // 300 x 17 + 780
  EXPECT_EQ(Cell(11, 12), "10080");  // 300 x 31 + 780
  EXPECT_EQ(Cell(11, 16), "27720");
  long double resources = 0.0L;
  for (int column = 1; column <= 8; ++column) resources += ParseDecimal(Cell(column, 16).toStdString(), {});
  EXPECT_EQ(FormatDecimal(resources, {}), "27720");
  double bars = 0.0;
  double slices = 0.0;
  for (double value : Values(Series("BarSeries1"))) bars += value;
  for (double value : Values(Series("PieSeries1"))) slices += value;
  EXPECT_EQ(bars, 27720.0);
  EXPECT_EQ(slices, 27720.0);
}

// The charts follow the table: a reset shows the zeros at once.
TEST_F(ChartFill, ResetEmptiesTheChartsWithTheTable) {
  Start();
  QuantityFields()[0]->SetValue(300);
  Register();
  ASSERT_GT(Series("Series1")->Value(0), 0.0);
  AnswerQuestionWithButton(QStringLiteral("はい"));
  QTest::mouseClick(ResetButton(), Qt::LeftButton);
  EXPECT_EQ(Cell(9, 1), "0");
  EXPECT_EQ(Series("Series1")->Value(0), 0.0);
  EXPECT_EQ(Series("Series3")->Value(0), 0.0);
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
