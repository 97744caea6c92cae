// This year's target in the window: set through its dialog as a user sets
// it, kept in co2-target.txt, drawn as a line over the monthly CO2, and
// told at the foot of the window and on the comparison page. Without a
// target nothing of it is written or shown.

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <optional>

#include "core/household_comparison.h"
#include "core/number_text.h"
#include "core/target_months.h"
#include "storage/household_reference_file.h"
#include "storage/ledger_years.h"
#include "storage/year_target_file.h"
#include "tests/support/pdf_content.h"
#include "tests/support/test_files.h"
#include "ui/pages/comparison_page.h"
#include "ui/pages/saving_list.h"
#include "ui/dialogs/year_target_dialog.h"
#include "years_fixture.h"

namespace nuvrel {
namespace {

using test::PopplerText;
using test::ReadBytes;
using test::WriteBytes;

constexpr std::array<int, kResourceCount> kMarch = {310, 22, 25, 0, 30, 0, 15, 3};

class YearTargets : public Years {
 protected:
  // 2025 kept beside the ledger: January and February entered.
  void KeepLastYear() { KeepYearOf({{1, kJanuary}, {2, kFebruary}}, "co2-2025.csv"); }
  MainWindow& StartShown() {
    MainWindow& form = Start();
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    return form;
  }
  // The dialog, opened from the 設定 tab's button and answered with keys:
  // the percent typed, Tab to the base offered first, Enter. What the
  // dialog offered is kept.
  void SetTargetWithKeys(const char* percent) {
    AnswerDialogs([this] { QTest::mouseClick(Child<QPushButton>("YearTargetButton"), Qt::LeftButton); },
                  [this, percent](QWidget* modal) {
                    auto* dialog = qobject_cast<YearTargetDialog*>(modal);
                    if (dialog == nullptr) {
                      ADD_FAILURE() << "no target dialog";
                      modal->close();
                      return;
                    }
                    for (int i = 0; i < dialog->BaseBox()->count(); ++i) m_offered << dialog->BaseBox()->itemText(i);
                    // Keys go where a user's would: to the focus inside the
                    // dialog, once it is the active window.
                    dialog->activateWindow();
                    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
                    const auto key = [dialog](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
                      QTest::keyClick(dialog->focusWidget(), k, m);
                    };
                    EXPECT_EQ(dialog->focusWidget(), dialog->PercentBox()) << "the keys go to the percent first";
                    key(Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(dialog->focusWidget(), QString::fromLatin1(percent));
                    key(Qt::Key_Tab);
                    EXPECT_EQ(dialog->focusWidget(), dialog->BaseBox());
                    key(Qt::Key_Return);
                    if (dialog->isVisible()) {
                      ADD_FAILURE() << "Enter left the dialog open";
                      dialog->reject();
                    }
                  });
  }
  void RemoveTargetWithTheButton() {
    AnswerDialogs([this] { Child<QAction>("YearTargetAction")->trigger(); },
                  [](QWidget* modal) {
                    auto* dialog = qobject_cast<YearTargetDialog*>(modal);
                    ASSERT_NE(dialog, nullptr);
                    QTest::mouseClick(dialog->RemoveButton(), Qt::LeftButton);
                  });
  }
  QString Band() const { return BannerArea()->TargetLine(); }
  std::vector<double> TargetLine() const { return Series("TargetSeries")->Values(); }
  ComparisonPage* OpenComparison() {
    Pages()->setCurrentWidget(Child<QWidget>("TabSheet6"));
    return m_form->findChild<ComparisonPage*>();
  }
  // A kept year's CO2 of a month, as its file holds it.
  double KeptCo2(const char* file, int month) const {
    LedgerTable table;
    LoadArchivedYear(m_dir / file, table);
    return static_cast<double>(ParseDecimal(table.CellText(CarbonDioxideColumn, MonthRow(month)), {}));
  }
  double Co2(int month) const { return Cell(CarbonDioxideColumn, MonthRow(month)).toDouble(); }

  QStringList m_offered;
};

// Whole kilograms as the sentences write them.
QString Kg(double kg) { return QString::number(std::llround(std::fabs(kg))); }

TEST_F(YearTargets, WithoutATargetNothingIsWrittenAndNothingShows) {
  KeepLastYear();
  StartShown();
  Enter(1, kJanuary);
  const QImage band = BannerArea()->grab().toImage();
  ComparisonPage* page = OpenComparison();
  ASSERT_NE(page, nullptr);
  CloseYear(2026);
  Enter(1, kMarch);
  EXPECT_TRUE(Band().isEmpty());
  EXPECT_TRUE(TargetLine().empty());
  EXPECT_FALSE(Series("TargetSeries")->TakesPart());
  EXPECT_TRUE(page->TargetNote()->isHidden());
  EXPECT_TRUE(page->findChild<ChartSeries*>(QStringLiteral("CompareTargetSeries"))->Values().empty());
  // The band is as blank as it ever was: one colour throughout.
  for (int y = 0; y < band.height(); ++y) {
    for (int x = 0; x < band.width(); ++x) ASSERT_EQ(band.pixel(x, y), band.pixel(0, 0)) << x << "," << y;
  }
  Stop();
  for (const std::string& name : m_folder.Names()) EXPECT_EQ(name.find("target"), std::string::npos) << name;
  EXPECT_EQ(m_messages, 0);
}

// -5 % against last year, set with the keyboard in the dialog: the file,
// the line a month over Chart1's CO2, the band and the comparison page.
TEST_F(YearTargets, SetThroughTheDialogItIsKeptDrawnAndTold) {
  KeepLastYear();
  StartShown();
  SetTargetWithKeys("5");
  EXPECT_EQ(m_offered, (QStringList{QStringLiteral("2025年"), QStringLiteral("同じような世帯")}));
  EXPECT_EQ(ReadBytes(m_dir / "co2-target.txt"), "percent=5\r\nbase=year:2025\r\n");
  ASSERT_EQ(TargetLine().size(), 12u);
  for (int month = 1; month <= 12; ++month) {
    EXPECT_NEAR(TargetLine()[static_cast<std::size_t>(month - 1)], KeptCo2("co2-2025.csv", month) * 0.95, 1e-9)
        << month;
  }
  EXPECT_TRUE(Series("TargetSeries")->TakesPart());
  EXPECT_TRUE(Band().startsWith(QStringLiteral("今年の目標: 2025年より 5% 減（年間 ")));
  EXPECT_TRUE(Band().endsWith(QStringLiteral("今年の記録はまだありません。"))) << Band().toStdString();

  Enter(1, kMarch);
  const double january = Co2(1) - KeptCo2("co2-2025.csv", 1) * 0.95;
  const QString standing =
      QStringLiteral("1月まで: 目標より %1 kg %2").arg(Kg(january), january < 0 ? "少ない" : "多い");
  EXPECT_TRUE(Band().contains(standing)) << Band().toStdString();
  // The rest of the year as 2025 went: its February, nothing after.
  const double outlook = Co2(1) + KeptCo2("co2-2025.csv", 2);
  const double yearTarget = (KeptCo2("co2-2025.csv", 1) + KeptCo2("co2-2025.csv", 2)) * 0.95;
  EXPECT_TRUE(Band().contains(QStringLiteral("残りの月が2025年と同じなら、年間 %1 kg（目標より %2 kg %3）")
                                  .arg(Kg(outlook), Kg(outlook - yearTarget), outlook < yearTarget ? "少ない" : "多い")))
      << Band().toStdString();

  ComparisonPage* page = OpenComparison();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->TargetNote()->isVisible());
  EXPECT_TRUE(page->TargetNote()->text().contains(standing));
  EXPECT_EQ(page->findChild<ChartSeries*>(QStringLiteral("CompareTargetSeries"))->Values(), TargetLine());

  // Another registration moves the standing with it.
  Enter(2, kFebruary);
  EXPECT_TRUE(Band().contains(QStringLiteral("2月まで: "))) << Band().toStdString();
  EXPECT_TRUE(page->TargetNote()->text().contains(QStringLiteral("2月まで: ")));

  // Saved as a picture, the chart keeps its line.
  const QString picture = QString::fromStdString((m_dir / "chart.png").string());
  ASSERT_TRUE(Chart(1)->SaveImage(picture));
  const QImage saved(picture);
  int green = 0;
  for (int y = 0; y < saved.height(); ++y) {
    for (int x = 0; x < saved.width(); ++x) green += saved.pixelColor(x, y) == QColor(0, 128, 0);
  }
  EXPECT_GT(green, 200) << "the line and its legend box";
  std::filesystem::remove(m_dir / "chart.png");

  // A kept year shown in the charts has no target of its own.
  ShowYear(1);
  EXPECT_TRUE(TargetLine().empty());
  ShowYear(0);
  EXPECT_EQ(TargetLine().size(), 12u);

  RemoveTargetWithTheButton();
  EXPECT_FALSE(std::filesystem::exists(m_dir / "co2-target.txt"));
  EXPECT_TRUE(Band().isEmpty());
  EXPECT_TRUE(TargetLine().empty());
  EXPECT_TRUE(page->TargetNote()->isHidden());
  Stop();
  EXPECT_EQ(m_messages, 0);
}

// No year kept: households like ours, energies against energies, and the
// texts say what is left out.
TEST_F(YearTargets, WithoutAKeptYearTheBaseIsHouseholdsLikeOursOverTheEnergies) {
  StartShown();
  SetTargetWithKeys("10");
  EXPECT_EQ(m_offered, QStringList{QStringLiteral("同じような世帯")});
  EXPECT_EQ(ReadBytes(m_dir / "co2-target.txt"), "percent=10\r\nbase=households\r\n");
  Enter(1, kJanuary);
  const HouseholdReference reference = LoadHouseholdReference(HouseholdReferencePath());
  const std::array<long double, 12> all = HouseholdMonths(HouseholdLikeOurs(reference, {}));
  ASSERT_EQ(TargetLine().size(), 12u);
  EXPECT_NEAR(TargetLine()[0], static_cast<double>(all[0]) * 0.9, 1e-6);
  // January's energies: the month's CO2 less water's and the bags'.
  const double waterAndBags = Cell(ColumnOf(ResourceKind::Water), CarbonDioxideTotalRow).toDouble() +
                              Cell(ColumnOf(ResourceKind::Garbage), CarbonDioxideTotalRow).toDouble();
  const double january = Co2(1) - waterAndBags - static_cast<double>(all[0]) * 0.9;
  EXPECT_TRUE(Band().contains(QStringLiteral("1月まで: 目標より %1 kg").arg(Kg(january)))) << Band().toStdString();
  EXPECT_TRUE(Band().contains(QStringLiteral("残りの月が同じような世帯と同じなら")));
  EXPECT_TRUE(Band().endsWith(QStringLiteral("（上水道とゴミ袋を除く）")));
  ComparisonPage* page = OpenComparison();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->TargetNote()->text().contains(QStringLiteral("上水道とゴミ袋は両方から除いています")));

  // The household's size changes who is like us, and the target follows.
  AnswerDialogs([this] { QTest::mouseClick(Child<QPushButton>("HouseholdButton"), Qt::LeftButton); },
                [](QWidget* modal) {
                  auto* box = modal->findChild<QComboBox*>(QStringLiteral("PeopleBox"));
                  ASSERT_NE(box, nullptr);
                  box->setCurrentIndex(1);  // one person
                  QTest::keyClick(modal, Qt::Key_Return);
                });
  const std::array<long double, 12> one = HouseholdMonths(HouseholdLikeOurs(reference, {.people = 1}));
  EXPECT_NEAR(TargetLine()[0], static_cast<double>(one[0]) * 0.9, 1e-6);
  Stop();
  EXPECT_EQ(m_messages, 0);
}

// A close takes the target with the year, the new year has none, and
// taking the close back brings it back.
TEST_F(YearTargets, GoesWithTheClosedYearAndComesBackWithItsUndo) {
  KeepLastYear();
  WriteBytes(m_dir / "co2-year.txt", "2026\r\n");
  MainWindow& form = StartShown();
  SetTargetWithKeys("5");
  Enter(1, kMarch);
  ASSERT_FALSE(Band().isEmpty());
  CloseYear(2026);
  EXPECT_FALSE(std::filesystem::exists(m_dir / "co2-target.txt"));
  EXPECT_EQ(ReadBytes(m_dir / "co2-2026-target.txt"), "percent=5\r\nbase=year:2025\r\n");
  EXPECT_TRUE(Band().isEmpty());
  EXPECT_TRUE(TargetLine().empty());

  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  Grid()->setFocus();
  QTest::keySequence(Grid(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(ReadBytes(m_dir / "co2-target.txt"), "percent=5\r\nbase=year:2025\r\n");
  EXPECT_TRUE(Band().contains(QStringLiteral("1月まで: "))) << Band().toStdString();
  EXPECT_EQ(TargetLine().size(), 12u);
  Stop();
  EXPECT_EQ(m_messages, 0);
}

// The report of a kept year prints the target it was closed with and where
// the year ended against it; the new year's report says it has none.
TEST_F(YearTargets, AKeptYearsReportCarriesTheTargetItWasClosedWith) {
  KeepLastYear();
  WriteBytes(m_dir / "co2-year.txt", "2026\r\n");
  StartShown();
  SetTargetWithKeys("5");
  Enter(1, kMarch);
  CloseYear(2026);
  const auto reportText = [this](const char* name) {
    const QString file = QString::fromStdString((m_dir / name).string());
    AnswerDialogs([this] { Child<QAction>("ReportPdfAction")->trigger(); },
                  [&file](QWidget* modal) {
                    auto* dialog = qobject_cast<QFileDialog*>(modal);
                    if (dialog == nullptr) {
                      ADD_FAILURE() << "not a file dialog";
                      modal->close();
                      return;
                    }
                    dialog->selectFile(file);
                    static_cast<QDialog*>(dialog)->accept();
                  });
    return PopplerText(file).simplified();
  };
  const int kept = YearBox()->findText(QStringLiteral("2026年"), Qt::MatchStartsWith);
  ASSERT_GT(kept, 0) << YearNames().join(u' ').toStdString();
  ShowYear(kept);
  const QString closed = reportText("closed.pdf");
  EXPECT_TRUE(closed.contains(QStringLiteral("今年の目標: 2025年より 5% 減"))) << closed.toStdString();
  EXPECT_TRUE(closed.contains(QStringLiteral("1月まで: 目標より"))) << closed.toStdString();
  ShowYear(0);
  const QString next = reportText("next.pdf");
  EXPECT_TRUE(next.contains(QStringLiteral("目標は設定されていません。"))) << next.toStdString();
  EXPECT_FALSE(next.contains(QStringLiteral("今年の目標:")));
  EXPECT_EQ(m_messages, 0);
}

// Once the window has been painted, the band names the measure that would
// save this year the most, the 目安 list's first; a year with nothing
// entered has none.
TEST_F(YearTargets, TheBandNamesTheBestMeasureOnceTheWindowIsPainted) {
  WriteBytes(m_dir / "co2-year.txt", "2026\r\n");
  MainWindow& form = StartShown();
  Enter(1, kMarch);
  const auto advice = [this] { return BannerArea()->AdviceLine(); };
  EXPECT_TRUE(advice().isEmpty()) << "read before the first paint";
  form.StartAdvice();
  Pages()->setCurrentWidget(Child<QWidget>("TabSheet7"));
  const auto* list = m_form->findChild<SavingList*>();
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->Table()->rowCount(), 0);
  const QString best = list->Table()->item(0, 0)->text();
  EXPECT_TRUE(advice().startsWith(QStringLiteral("いちばん効く省エネ: ") + best + QStringLiteral(": 年間 約")))
      << advice().toStdString() << " / " << best.toStdString();
  EXPECT_TRUE(BannerArea()->toolTip().contains(advice()));
  CloseYear(2026);
  EXPECT_TRUE(advice().isEmpty()) << advice().toStdString();
  Stop();
  EXPECT_EQ(m_messages, 0);
}

// A target whose kept year is gone says so and draws nothing; one whose
// file is broken is reported, counts as none, and its file stays.
TEST_F(YearTargets, AMissingBaseOrABrokenFileShowsNoTargetAndSaysWhy) {
  WriteBytes(m_dir / "co2-target.txt", "percent=5\r\nbase=year:2023\r\n");
  StartShown();
  EXPECT_TRUE(Band().contains(QStringLiteral("基準の2023年が残っていないため、目標と比べられません。"))) << Band().toStdString();
  EXPECT_TRUE(TargetLine().empty());
  Enter(1, kJanuary);
  EXPECT_TRUE(TargetLine().empty());
  Stop();
  EXPECT_EQ(m_messages, 0);
  m_form.reset();

  const std::string broken = "percent=500\r\nbase=year:2023\r\n";
  WriteBytes(m_dir / "co2-target.txt", broken);
  StartShown();
  EXPECT_EQ(m_messages, 1);
  ASSERT_FALSE(m_details.empty());
  EXPECT_TRUE(m_details.back().contains(QStringLiteral("co2-target.txt"))) << m_details.back().toStdString();
  EXPECT_TRUE(Notice().contains(QStringLiteral("今年の目標はないものとしています")));
  EXPECT_TRUE(Band().isEmpty());
  Enter(1, kJanuary);
  EXPECT_TRUE(TargetLine().empty());
  Stop();
  EXPECT_EQ(ReadBytes(m_dir / "co2-target.txt"), broken);
}

}  // namespace
}  // namespace nuvrel
