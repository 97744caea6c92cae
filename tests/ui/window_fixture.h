#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QRect>
#include <QString>

#include <ostream>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

#include <array>

#include "tests/support/qt_printers.h"
#include "tests/support/test_files.h"
#include "chart/chart_series.h"
#include "chart/chart_view.h"
#include "app/program_session.h"
#include "ui/window/main_window.h"
#include "ui/widgets/banner_view.h"
#include "ui/widgets/month_box.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/splitter.h"
#include "ui/widgets/string_grid.h"

namespace nuvrel {

// A window started in a fresh temporary folder that is also the working
// directory, so its two files are real files there. Failure messages are
// counted instead of shown.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  // Starts the window as the program does: the files read first, then the
  // window made over them.
  MainWindow& Start();
  MainWindow& StartWith(const SessionFiles& files);
  // Ends it as the program does at exit: the files are saved, the save
  // folder kept, and a failure reported.
  void Stop();

  std::filesystem::path SettingsPath() const { return m_dir / "nuvl.ini"; }
  std::filesystem::path LedgerPath() const { return m_dir / "co2.csv"; }
  SessionFiles Files() const { return {SettingsPath(), "co2.csv"}; }

  // File contents in UTF-8 with "\n" between lines, and back as CP932 with
  // CR LF after each line.
  void WriteLedger(const std::vector<std::string>& lines) const;
  std::vector<std::string> ReadLedger() const;
  void WriteSettings(const std::string& text) const;
  std::string ReadSettings() const;
  // The lines a freshly filled table saves as.
  static std::vector<std::string> FreshLedgerLines();

  // The next modal question is answered as a user would: with keys, or by
  // clicking the button with that caption. Its text is kept in m_question.
  void AnswerQuestionWithKeys(std::initializer_list<Qt::Key> keys);
  void AnswerQuestionWithButton(const QString& caption);
  // Presses the button of `modal` that bears `caption`; a failure when
  // there is none, and the question is then turned down.
  static void PressButton(QWidget* modal, const QString& caption);
  // The next modal file dialog saves as `file`, as a user who types that
  // name and presses the save button; the name it suggested goes to
  // `suggested` when given.
  void AnswerSaveDialog(const std::filesystem::path& file, QString* suggested = nullptr);

  // Answers the windows that open while `act` runs: each modal widget in
  // turn is handed to `answer`, which must close it.
  void AnswerDialogs(const std::function<void()>& act, const std::function<void(QWidget*)>& answer);

  // Sets rate `number`'s field (1 to 19) as a paste or an assistive tool
  // does, without the focus, and lets the window take it: the question of
  // the first month, when asked, is answered with `first`.
  void SetRate(int number, const QString& text, int first = 1);
  // Month records beside the ledger that give every month today's default
  // rates, as a ledger the program kept has them.
  void RecordEveryMonthAtTodaysRates() const;

  // The action with that caption in the menu a chart opens when it asks
  // for one, as on a right click; the menu stays open until triggered or
  // closed.
  QAction* ChartMenuAction(int chart, const QString& caption) const;

  QString Cell(int column, int row) const;
  // The year's money three ways: its cell, the months' cells and the
  // resources' row; they must agree to the last digit.
  void ExpectTheYearAgrees(const std::string& money) const;
  QString Field(const char* objectName) const;

  // The window's controls, found by the names the layout gives them. The
  // settings page's are there once it is built, as opening its tab does.
  template <typename Control = QWidget>
  Control* Child(const char* objectName) const {
    auto* control = m_form->findChild<Control*>(QString::fromLatin1(objectName));
    if (control == nullptr) {
      m_form->Settings();
      control = m_form->findChild<Control*>(QString::fromLatin1(objectName));
    }
    if (control == nullptr) ADD_FAILURE() << "no control " << objectName;
    return control;
  }
  StringGrid* Grid() const { return Child<StringGrid>("StringGrid1"); }
  MonthBox* Months() const { return Child<MonthBox>("ComboBox1"); }
  // What the notice at the foot of the window says; empty when nothing.
  QString NoticeText() const {
    for (auto* label : m_form->findChildren<QLabel*>()) {
      if (label->inherits("nuvrel::NoticeBar")) return label->text();
    }
    return {};
  }
  QPushButton* RegisterButton() const { return Child<QPushButton>("Button1"); }
  QPushButton* ResetButton() const { return Child<QPushButton>("Button2"); }
  QTabWidget* Pages() const { return Child<QTabWidget>("PageControl1"); }
  BannerView* BannerArea() const { return Child<BannerView>("WebBrowser1"); }
  ChartView* Chart(int number) const;
  ChartSeries* Series(const char* objectName) const { return Child<ChartSeries>(objectName); }
  // SpinEdit1 to SpinEdit8 and Edit1 to Edit19, in order.
  std::array<SpinEdit*, kResourceCount> QuantityFields() const;
  std::array<QLineEdit*, kRateCount> RateFields() const;

  // The folder goes last, after the working directory is back and the
  // window is gone; it lifts any fault a test set up, even after a failed
  // assertion.
  test::TempFolder m_folder;
  const std::filesystem::path m_dir = m_folder.path();
  test::WorkingDirectory m_workingDirectory{m_dir};
  // Declared before the window, which uses it until it goes.
  std::unique_ptr<ProgramSession> m_session;
  std::unique_ptr<MainWindow> m_form;
  int m_messages = 0;
  // The detail line of each failure message, in order.
  std::vector<QString> m_details;
  QString m_question;
  QString m_questionDetail;  // the question's informative text

 private:
  QTimer m_unansweredWatch;
  QPointer<QDialog> m_unanswered;
  int m_unansweredTicks = 0;
};

}  // namespace nuvrel
