#pragma once

// A window over a household's years: months entered, a year closed, the
// year selector read, kept years made as the program saves them.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_files.h"
#include "ui/dialogs/year_questions.h"
#include "window_fixture.h"

namespace nuvrel {

class Years : public WindowTest {
 protected:
  void Enter(int month, std::array<int, kResourceCount> quantities) {
    Months()->setCurrentIndex(month - 1);
    for (std::size_t k = 0; k < kResourceCount; ++k) QuantityFields()[k]->SetValue(quantities[k]);
    QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  }
  // Answers the close's question with a year, or stops it (0); `then`
  // answers what comes next.
  void AnswerClose(int year, std::function<void()> then = {}) {
    QTimer::singleShot(0, [this, year, then] {
      auto* dialog = qobject_cast<CloseYearDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        ADD_FAILURE() << "the close asked nothing";
        if (QApplication::activeModalWidget() != nullptr) QApplication::activeModalWidget()->close();
        return;
      }
      m_suggested = dialog->Year();
      if (year == 0) {
        dialog->reject();
        return;
      }
      dialog->YearBox()->setValue(year);
      if (then) then();
      dialog->accept();
    });
  }
  void CloseYear(int year, std::function<void()> then = {}) {
    AnswerClose(year, std::move(then));
    Child<QAction>("CloseYearAction")->trigger();
  }
  QComboBox* YearBox() const { return Child<QComboBox>("YearBox"); }
  QStringList YearNames() const {
    QStringList names;
    for (int i = 0; i < YearBox()->count(); ++i) names << YearBox()->itemText(i);
    return names;
  }
  void ShowYear(int index) {
    YearBox()->setCurrentIndex(index);
    emit YearBox()->activated(index);
  }
  QString Notice() const {
    const auto* notice = Child<QLabel>("Notice");
    return notice->isHidden() ? QString() : notice->text();
  }
  // A year as the program saves it, written as a kept year.
  std::string KeepYearOf(const std::vector<std::pair<int, std::array<int, kResourceCount>>>& months,
                         const std::string& name) {
    Start();
    for (const auto& [month, quantities] : months) Enter(month, quantities);
    Stop();
    m_form.reset();
    const std::string bytes = test::ReadBytes(LedgerPath());
    test::WriteBytes(m_dir / name, bytes);
    std::filesystem::remove(LedgerPath());
    return bytes;
  }
  int m_suggested = 0;
};

inline constexpr std::array<int, kResourceCount> kJanuary = {300, 20, 30, 0, 40, 0, 18, 4};
inline constexpr std::array<int, kResourceCount> kFebruary = {280, 18, 28, 0, 35, 0, 20, 4};

}  // namespace nuvrel
