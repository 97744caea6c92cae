// The "目安" tab: the year beside households like ours, the profile that
// says which, and the source of every reference figure.

#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBrowser>
#include <cerrno>

#include "core/household_comparison.h"
#include "storage/household_profile_file.h"
#include "tests/support/faulty_system_calls.h"
#include "tests/support/test_files.h"
#include "ui/pages/guide_page.h"
#include "ui/dialogs/household_dialog.h"
#include "ui/pages/saving_list.h"
#include "chart/chart_series.h"
#include "chart/chart_view.h"
#include "years_fixture.h"

namespace nuvrel {
namespace {

using test::ReadBytes;
using test::WriteBytes;

constexpr std::array<int, kResourceCount> kMarch = {310, 22, 25, 0, 30, 0, 15, 3};
const QString kProRating = QStringLiteral("月別の目安がないため、年間の目安を入力済みの月数で按分しています。");

class Guide : public Years {
 protected:
  void EnterThreeMonths() {
    Enter(1, kJanuary);
    Enter(2, kFebruary);
    Enter(3, kMarch);
  }
  // The page works its figures out when seen, as in a shown window.
  GuidePage* Open() {
    m_form->show();
    Pages()->setCurrentWidget(Child<QWidget>("TabSheet7"));
    return m_form->findChild<GuidePage*>();
  }
  QString Text(int row, int column) const {
    const QTableWidgetItem* item = m_form->findChild<GuidePage*>()->Table()->item(row, column);
    return item == nullptr ? QString() : item->text();
  }
  QString Notes() const { return m_form->findChild<GuidePage*>()->Notes()->toPlainText(); }
  // The ledger's own CO2 of a resource for the year.
  double LedgerKg(ResourceKind kind) const { return Cell(ColumnOf(kind), CarbonDioxideTotalRow).toDouble(); }
  // Chooses the household's size in the dialog that `act` opens and
  // accepts it.
  void AnswerProfile(const std::function<void()>& act, int peopleIndex) {
    AnswerDialogs(act, [peopleIndex](QWidget* modal) {
      auto* dialog = qobject_cast<HouseholdDialog*>(modal);
      if (dialog == nullptr) {
        ADD_FAILURE() << "no household dialog";
        modal->close();
        return;
      }
      dialog->PeopleBox()->setCurrentIndex(peopleIndex);
      dialog->accept();
    });
  }
};

TEST_F(Guide, IsNotBuiltAtStartAndNothingIsWrittenForIt) {
  Start();
  EXPECT_EQ(Pages()->tabText(5), QStringLiteral("目安"));
  EXPECT_EQ(Pages()->widget(5)->objectName(), QStringLiteral("TabSheet7"));
  EXPECT_EQ(m_form->findChild<GuidePage*>(), nullptr);
  EnterThreeMonths();
  EXPECT_EQ(m_form->findChild<GuidePage*>(), nullptr);
  ASSERT_NE(Open(), nullptr);
  Stop();
  EXPECT_FALSE(std::filesystem::exists(m_dir / kHouseholdProfileFileName));
  EXPECT_EQ(m_messages, 0);
}

// Three months entered: the annual reference times 3 ÷ 12, by hand from
// the shipped file (t-CO2 a year: 電気, 都市ガス + LPガス, 灯油; 自動車燃料 1.03).
struct ProfileCase {
  const char* name;
  const char* file;                     // co2-household.txt, or null for none
  std::array<const char*, 5> likeOurs;  // the four energies and their total
  const char* perPerson;                // null when the row is hidden
  std::vector<const char*> notes;
};

void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }

class GuideProfiles : public Guide, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(GuideProfiles, ShowTheFiguresOfHouseholdsLikeOursOverTheMonthsEntered) {
  const ProfileCase& c = GetParam();
  if (c.file != nullptr) WriteBytes(m_dir / kHouseholdProfileFileName, c.file);
  Start();
  EnterThreeMonths();
  GuidePage* page = Open();
  ASSERT_NE(page, nullptr);
  for (int row = 0; row < 4; ++row) EXPECT_EQ(Text(row, 2), QString::fromUtf8(c.likeOurs[row])) << row;
  EXPECT_EQ(Text(4, 2), QString::fromUtf8(c.likeOurs[4]));
  // Water and refuse bags are ours alone.
  for (int row : {6, 7}) EXPECT_EQ(Text(row, 2), QStringLiteral("—"));
  EXPECT_EQ(Text(6, 0), QStringLiteral("上水道"));
  EXPECT_EQ(Text(7, 0), QStringLiteral("ゴミ袋"));
  // Our side is the ledger's year, gas and fuel each two columns together.
  ASSERT_TRUE(page->Comparison().has_value());
  const HouseholdComparison& comparison = *page->Comparison();
  EXPECT_NEAR(static_cast<double>(comparison.Energy(ComparedEnergy::Electricity).ours),
              LedgerKg(ResourceKind::Electricity), 1e-9);
  EXPECT_NEAR(static_cast<double>(comparison.Energy(ComparedEnergy::Gas).ours),
              LedgerKg(ResourceKind::CityGas) + LedgerKg(ResourceKind::LpGas), 1e-9);
  EXPECT_NEAR(static_cast<double>(comparison.Energy(ComparedEnergy::VehicleFuel).ours),
              LedgerKg(ResourceKind::Gasoline) + LedgerKg(ResourceKind::Diesel), 1e-9);
  EXPECT_EQ(page->Table()->isRowHidden(5), c.perPerson == nullptr);
  if (c.perPerson != nullptr) {
    EXPECT_EQ(Text(5, 2), QString::fromUtf8(c.perPerson));
  }

  const QString notes = Notes();
  for (const char* note : c.notes) EXPECT_TRUE(notes.contains(QString::fromUtf8(note))) << note;
  // Every reference figure shown names where it comes from.
  for (const QString& always :
       {kProRating, QString::fromUtf8(kStatisticsFactorNote.data()), QStringLiteral("家庭部門のCO2排出実態統計調査"),
        QStringLiteral("2022年度 第6-4-1表 https://www.env.go.jp/earth/ondanka/kateico2tokei/co2/detail/05"),
        QStringLiteral("https://www.env.go.jp/earth/ondanka/kateico2tokei/trend/detail/01")}) {
    EXPECT_TRUE(notes.contains(always)) << always.toStdString();
  }
  EXPECT_EQ(m_messages, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, GuideProfiles,
    ::testing::Values(
        ProfileCase{"NoProfile",
                    nullptr,
                    {"435", "132.5", "80", "257.5", "905"},
                    nullptr,
                    {"世帯の情報が設定されていないため、全世帯（全体）の平均と比べています。", "比べた月: "}},
        ProfileCase{
            "FourPeople", "people=4\r\n", {"632.5", "202.5", "90", "257.5", "1,182.5"}, "295.625", {"この家: 4人"}},
        ProfileCase{"SixOrMore",
                    "people=6\r\n",
                    {"955", "207.5", "190", "257.5", "1,610"},
                    "268.333",
                    {"この家: 6人以上", "6人以上の世帯は6人として1人当たりを計算しています。"}},
        // The shipped file has no regional or dwelling figures.
        ProfileCase{
            "RegionUnpublished",
            "people=2\r\nregion=kanto\r\ndwelling=flat\r\n",
            {"442.5", "142.5", "95", "257.5", "937.5"},
            "468.75",
            {"この家: 2人・関東甲信・集合", "地方別・建て方別の値がないため、目安は世帯人数だけを考慮しています。"}}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

TEST_F(Guide, TheDialogSavesTheProfileBesideTheLedgerAndTheViewFollows) {
  Start();
  EnterThreeMonths();
  GuidePage* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->ProfileButton()->accessibleName(), page->ProfileButton()->text());
  AnswerProfile([&] { page->ProfileButton()->click(); }, 4);
  EXPECT_EQ(ReadBytes(m_dir / kHouseholdProfileFileName), "people=4\r\n");
  EXPECT_EQ(Text(0, 2), QStringLiteral("632.5"));
  EXPECT_TRUE(Notes().contains(QStringLiteral("この家: 4人")));

  // From the settings page too, back to saying nothing: the file goes.
  auto* settingsButton = Child<QPushButton>("HouseholdButton");
  ASSERT_NE(settingsButton, nullptr);
  EXPECT_EQ(settingsButton->accessibleName(), QStringLiteral("世帯の情報…"));
  AnswerProfile([&] { settingsButton->click(); }, 0);
  EXPECT_FALSE(std::filesystem::exists(m_dir / kHouseholdProfileFileName));
  EXPECT_EQ(Text(0, 2), QStringLiteral("435"));
  EXPECT_EQ(m_messages, 0);
}

TEST_F(Guide, FollowsARegistrationAndItsUndo) {
  Start();
  Enter(1, kJanuary);
  Open();
  EXPECT_EQ(Text(0, 2), QStringLiteral("145"));  // 1,740 ÷ 12
  Enter(2, kFebruary);
  EXPECT_EQ(Text(0, 2), QStringLiteral("290"));
  Child<QAction>("UndoAction")->trigger();
  EXPECT_EQ(Text(0, 2), QStringLiteral("145"));
}

// Month by month, like with like: our four energies' bars add up to the
// table's total of them over the months entered, and without a profile a
// household like ours spends a twelfth of all households' year each month:
// (1.74 + 0.38 + 0.15 + 0.32 + 1.03) t ÷ 12.
TEST_F(Guide, TheMonthChartSetsOurFourEnergiesBesideATwelfthOfTheStatistics) {
  Start();
  EnterThreeMonths();
  GuidePage* page = Open();
  ASSERT_NE(page, nullptr);
  const auto values = [page](const char* name) {
    return page->MonthChart()->findChild<ChartSeries*>(QString::fromLatin1(name))->Values();
  };
  const std::vector<double> ours = values("ThisYearSeries");
  const std::vector<double> like = values("PastYearSeries");
  ASSERT_EQ(ours.size(), 12u);
  ASSERT_EQ(like.size(), 12u);
  for (double month : like) EXPECT_NEAR(month, 3620.0 / 12, 1e-9);
  double entered = 0;
  for (int month = 0; month < 3; ++month) {
    EXPECT_GT(ours[static_cast<std::size_t>(month)], 0) << month + 1;
    entered += ours[static_cast<std::size_t>(month)];
  }
  for (std::size_t month = 3; month < 12; ++month) EXPECT_EQ(ours[month], 0) << month + 1;
  ASSERT_TRUE(page->Comparison());
  EXPECT_NEAR(entered, static_cast<double>(page->Comparison()->total.ours), 1e-6);
  // Water and refuse bags stay out: their CO2 is in the ledger's months.
  const double ledgerMonths = Cell(CarbonDioxideColumn, MonthRow(1)).toDouble() +
                              Cell(CarbonDioxideColumn, MonthRow(2)).toDouble() +
                              Cell(CarbonDioxideColumn, MonthRow(3)).toDouble();
  EXPECT_NEAR(ledgerMonths - entered, LedgerKg(ResourceKind::Water) + LedgerKg(ResourceKind::Garbage), 1e-6);
}

TEST_F(Guide, AKeptYearShownIsComparedAsAWholeYear) {
  KeepYearOf({{1, kFebruary}, {2, kFebruary}, {3, kFebruary}}, "co2-2025.csv");
  Start();
  Enter(1, kJanuary);
  Open();
  EXPECT_EQ(Text(0, 2), QStringLiteral("145"));
  ShowYear(1);
  EXPECT_EQ(Text(0, 2), QStringLiteral("1,740"));
  EXPECT_TRUE(Notes().contains(QStringLiteral("2025年")));
  EXPECT_FALSE(Notes().contains(kProRating));
  ShowYear(0);
  EXPECT_EQ(Text(0, 2), QStringLiteral("145"));
  EXPECT_EQ(m_messages, 0);
}

TEST_F(Guide, AProfileThatCannotBeWrittenIsReportedOnceAndNotShown) {
  Start();
  EnterThreeMonths();
  GuidePage* page = Open();
  ASSERT_NE(page, nullptr);
  testing::FailCreates(EACCES);
  AnswerProfile([&] { page->ProfileButton()->click(); }, 4);
  testing::ClearFaults();
  EXPECT_EQ(m_messages, 1);
  EXPECT_EQ(m_details.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(m_dir / kHouseholdProfileFileName));
  EXPECT_EQ(Text(0, 2), QStringLiteral("435"));
}

// Three months of January to March as entered: petrol 105 L and city gas
// 83 m3 a year's quarter, so a tenth of the year's 420 L and 332 m3 holds
// eco-driving and the bath below their published 83.57 L and 38.20 m3; at
// the default rates (petrol 0.64 and city gas 0.64 kg of carbon, 100 and
// 127 yen) they save 42 × 2.368 and 33.2 × 2.368 kg.
TEST_F(Guide, ListsTheMeasuresThatWouldSaveTheMostWithTheirSource) {
  Start();
  EnterThreeMonths();
  GuidePage* page = Open();
  ASSERT_NE(page, nullptr);
  const QTableWidget* list = page->Savings()->Table();
  ASSERT_EQ(list->rowCount(), static_cast<int>(page->Ranked().size()));
  ASSERT_GE(list->rowCount(), 3);
  const auto text = [&](int row, int column) { return list->item(row, column)->text(); };
  EXPECT_EQ(text(0, 0), QStringLiteral("ふんわりアクセル「eスタート」"));
  EXPECT_EQ(text(0, 1), QStringLiteral("99"));
  EXPECT_EQ(text(0, 2), QStringLiteral("4,200"));
  EXPECT_EQ(text(1, 0), QStringLiteral("入浴は間隔をあけずに（追い焚きをしない）"));
  EXPECT_EQ(text(1, 1), QStringLiteral("79"));
  EXPECT_EQ(text(1, 2), QStringLiteral("4,216"));
  const QString details = list->item(0, 0)->toolTip();
  EXPECT_TRUE(details.contains(QStringLiteral("この家の使用量（年 約420 L）の1割の 42.00 L としました"))) << details.toStdString();
  EXPECT_TRUE(details.contains(QStringLiteral("https://kuruma-news.jp/post/864819/2")));
  EXPECT_TRUE(page->Savings()->Source()->text().startsWith(QStringLiteral("出典: 資源エネルギー庁 省エネポータルサイト")));
  EXPECT_EQ(list->accessibleName(), QStringLiteral("CO2を減らす工夫"));
  EXPECT_EQ(m_messages, 0);
}

TEST_F(Guide, AKeptYearsMeasuresArePricedAtTheSettingsAndTheListFollowsTheYear) {
  KeepYearOf({{1, kFebruary}, {2, kFebruary}, {3, kFebruary}}, "co2-2025.csv");
  Start();
  Enter(1, {0, 0, 0, 0, 0, 0, 0, 1});
  GuidePage* page = Open();
  EXPECT_EQ(page->Savings()->Table()->rowCount(), 0);  // this year uses nothing yet
  ShowYear(1);
  ASSERT_FALSE(page->Ranked().empty());
  EXPECT_EQ(page->Ranked().front().measure->id, "eco-start");
  EXPECT_EQ(page->Savings()->Table()->item(0, 2)->text(), QStringLiteral("4,200"));  // 42 L at 100 yen
  EXPECT_EQ(m_messages, 0);
}

}  // namespace
}  // namespace nuvrel
