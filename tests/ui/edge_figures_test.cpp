// Files whose figures lie at the edge of the extended range: the start
// reaches the window, says which figure is out of range, shows "—" where
// no figure makes sense, and lets the household mend the rate on the
// settings tab.

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "storage/month_records_file.h"
#include "tests/support/ledger_texts.h"
#include "tests/support/test_files.h"
#include "ui/texts/failure_detail.h"
#include "ui/pages/rate_change.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

using Lines = std::vector<std::string>;

// Three months of an ordinary household.
Lines ThreeMonths() {
  Lines lines = test::FreshLedgerLines();
  const char* const labels[] = {"１月", "２月", "３月"};
  for (int month = 1; month <= 3; ++month) {
    lines[static_cast<std::size_t>(month)] =
        test::QuotedLine({labels[month - 1], "300", "20", "30", "0", "40", "0", "18", "4", "0", "0", "0"});
  }
  return lines;
}

// A records file with the settings' rates for January but `key` as `text`,
// or a bill of `text` for March's electricity and water.
std::string Records(const std::string& key, const std::string& text) {
  MonthRecords records;
  if (key == "bill") {
    records.Month(3).Billed(ResourceKind::Electricity).amount = text;
    records.Month(3).Billed(ResourceKind::Water).amount = text;
  } else {
    RateSettings rates;
    for (int number = 1; number <= kRateCount; ++number) {
      if (kRateInfo[static_cast<std::size_t>(number - 1)].key == key) rates.SetText(number, text);
    }
    records.KeepRates(1, rates);
  }
  return MonthRecordsBytes(records);
}

class EdgeFigures : public WindowTest {
 protected:
  // Starts, then does what the program does once the window is painted,
  // and opens every page that works figures out.
  void StartAll() {
    Start();
    m_form->StartAdvice();
    for (const char* sheet : {"TabSheet6", "TabSheet7", "TabSheet3"}) {
      Pages()->setCurrentWidget(Child<QWidget>(sheet));
      QCoreApplication::processEvents();
    }
  }
  QLineEdit* Rate(int number) const { return RateFields()[static_cast<std::size_t>(number - 1)]; }
  // Types a rate on the settings tab and leaves the field; the question of
  // the month is answered with the whole year.
  void MendRate(int number, const QString& text) {
    AnswerDialogs(
        [&] {
          Rate(number)->setFocus();
          Rate(number)->setText(text);
          emit Rate(number)->editingFinished();
        },
        [](QWidget* modal) {
          auto* dialog = qobject_cast<RateChangeDialog*>(modal);
          if (dialog == nullptr) {
            ADD_FAILURE() << "no question of the month";
            modal->close();
            return;
          }
          dialog->FirstMonthBox()->setCurrentIndex(0);
          dialog->accept();
        });
  }
};

// The case that killed every start: a carbon factor of 1E4932 beside an
// ordinary ledger.
TEST_F(EdgeFigures, AHugeRateStartsSaysWhichRateAndIsMendedOnTheSettingsTab) {
  WriteSettings("[Setup]\r\nE=1E4932\r\n");
  WriteLedger(ThreeMonths());
  StartAll();
  ASSERT_EQ(m_messages, 1);
  EXPECT_TRUE(m_details[0].contains(QStringLiteral("「%1」の値「1E4932」").arg(RateCaption(1))))
      << m_details[0].toStdString();
  EXPECT_TRUE(m_details[0].contains(QStringLiteral("nuvl.ini の E"))) << m_details[0].toStdString();
  // The band still names a measure; its saving has no figure.
  EXPECT_TRUE(BannerArea()->AdviceLine().contains(QStringLiteral("約— kg"))) << BannerArea()->AdviceLine().toStdString();

  EXPECT_EQ(Pages()->currentWidget(), Child<QWidget>("TabSheet3"));
  EXPECT_TRUE(Rate(1)->isEnabled() && Rate(1)->isVisibleTo(m_form.get()));
  MendRate(1, QStringLiteral("0.12"));
  EXPECT_EQ(m_messages, 1);
  EXPECT_EQ(Cell(9, 1), "101.22");
  EXPECT_EQ(Cell(9, 14), "303.66");
  EXPECT_NE(ReadSettings().find("E=0.12\r\n"), std::string::npos) << ReadSettings();
  EXPECT_FALSE(BannerArea()->AdviceLine().contains(QStringLiteral("—"))) << BannerArea()->AdviceLine().toStdString();
  Stop();
  EXPECT_EQ(m_messages, 1);
}

// The bills' dialog still opens beside a price at the edge of the range:
// the estimate it gives has no figure.
TEST_F(EdgeFigures, AHugePriceEstimatesNoFigureInTheBillsDialog) {
  WriteSettings("[Setup]\r\nW_m=1E4932\r\n");
  WriteLedger(ThreeMonths());
  Start();
  ASSERT_EQ(m_messages, 1);
  Months()->setCurrentIndex(2);
  QString water;
  QString electricity;
  AnswerDialogs([&] { m_form->findChild<QAction*>(QStringLiteral("BillsAction"))->trigger(); },
                [&](QWidget* modal) {
                  for (auto* label : modal->findChildren<QLabel*>()) {
                    if (label->accessibleName() == QStringLiteral("上水道の見込み")) water = label->text();
                    if (label->accessibleName() == QStringLiteral("電力の見込み")) electricity = label->text();
                  }
                  modal->close();
                });
  EXPECT_EQ(m_messages, 1);
  EXPECT_EQ(water, QStringLiteral("—"));
  EXPECT_EQ(electricity, QStringLiteral("5880"));
}

// Every start over such files reaches the window with the settings tab
// usable, and the one message names the figure to mend.
struct StartCase {
  const char* name;
  std::string settings;
  std::function<void(Lines&)> ledger;
  std::string recordsKey;  // "" for no records file; "bill" for bills
  std::string recordsText;
  const char* detail;  // what the message says, or null for no message
  // A kept year 2025 beside the ledger, and this year's target against it.
  std::function<void(Lines&)> keptYear = {};
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class EdgeStarts : public EdgeFigures, public ::testing::WithParamInterface<StartCase> {};

TEST_P(EdgeStarts, ReachTheWindowAndNameTheFigure) {
  const StartCase& c = GetParam();
  if (!c.settings.empty()) WriteSettings(c.settings);
  Lines lines = ThreeMonths();
  if (c.ledger) c.ledger(lines);
  if (!c.recordsKey.empty()) test::WriteBytes(m_dir / kMonthRecordsFileName, Records(c.recordsKey, c.recordsText));
  if (c.keptYear) {
    Lines kept = ThreeMonths();
    c.keptYear(kept);
    WriteLedger(kept);
    std::filesystem::rename(LedgerPath(), m_dir / "co2-2025.csv");
    test::WriteBytes(m_dir / "co2-year.txt", "2026\r\n");
    test::WriteBytes(m_dir / "co2-target.txt", "percent=5\r\nbase=year:2025\r\n");
  }
  WriteLedger(lines);
  StartAll();
  if (c.detail == nullptr) {
    EXPECT_EQ(m_messages, 0) << (m_details.empty() ? "" : m_details[0].toStdString());
  } else {
    ASSERT_EQ(m_messages, 1);
    EXPECT_TRUE(m_details[0].contains(QString::fromUtf8(c.detail))) << m_details[0].toStdString();
    EXPECT_TRUE(m_details[0].endsWith(QStringLiteral("が大きすぎて、計算の結果が扱える範囲を超えました。")))
        << m_details[0].toStdString();
  }
  EXPECT_EQ(Pages()->currentWidget(), Child<QWidget>("TabSheet3"));
  for (int number = 1; number <= kRateCount; ++number) EXPECT_TRUE(Rate(number)->isEnabled()) << number;
  Stop();
}

INSTANTIATE_TEST_SUITE_P(
    Files, EdgeStarts,
    ::testing::Values(
        StartCase{"negative factor", "[Setup]\r\nE=-1E4932\r\n", {}, "", "", "nuvl.ini の E）"},
        StartCase{"unit price", "[Setup]\r\nT_m=1E4932\r\n", {}, "", "", "nuvl.ini の T_m）"},
        StartCase{"base charge", "[Setup]\r\nW_k=1.1E4932\r\nW_m=1.1E4932\r\n", {}, "", "", "nuvl.ini の W_"},
        StartCase{"refuse bags", "[Setup]\r\nGomi=1E4932\r\n", {}, "", "", "nuvl.ini の Gomi）"},
        StartCase{"every rate", [] {
                    std::string text = "[Setup]\r\n";
                    for (const RateInfo& rate : kRateInfo) text += std::string(rate.key) + "=1E4932\r\n";
                    return text;
                  }(),
                  {}, "", "", "nuvl.ini の "},
        StartCase{"tiny rate", "[Setup]\r\nE=1E-4950\r\nE_m=-1E-4950\r\n", {}, "", "", nullptr},
        StartCase{"money and CO2 of a kept year's month", "", {}, "", "", nullptr,
                  [](Lines& lines) {
                    lines[2] = test::QuotedLine({"２月", "300", "20", "30", "0", "40", "0", "18", "4", "1E4931", "1E4932",
                                                 "1E4000"});
                  }},
        StartCase{"tiny figures of a kept year", "", {}, "", "", nullptr,
                  [](Lines& lines) {
                    lines[1] = test::QuotedLine({"１月", "1E-4950", "0", "0", "0", "0", "0", "0", "0", "1E-4950",
                                                 "1E-4950", "-1E-4950"});
                  }},
        StartCase{"quantity of a month", "",
                  [](Lines& lines) {
                    lines[3] = test::QuotedLine({"３月", "0", "0", "0", "0", "0", "0", "1E4932", "0", "0", "0", "0"});
                  },
                  "", "", "co2.csv の 4 行目、8 番目の項目「1E4932」"},
        StartCase{"month's own rate", "", {}, "E", "1E4932", "1月の「"},
        StartCase{"month's own tiny rate", "", {}, "E_m", "1E-4950", nullptr},
        StartCase{"bills", "", {}, "bill", "1E4932", "3月の"}));

}  // namespace
}  // namespace nuvrel
