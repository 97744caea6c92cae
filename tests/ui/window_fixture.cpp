/*
 * Runs the main window for the UI tests, acts on it as a user would, and reads back its cells and
 * files. Start makes a session and a window over it, and the helpers that look at controls or
 * cells need that window first. A modal dialog blocks the call that opens it, so answers are set
 * up beforehand and run from timers inside the dialog's event loop. Failure messages are collected
 * through a hook, and a watch timer ends dialogs that nobody answers.
 */
#include "window_fixture.h"

#include "core/number_text.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <sstream>

#include "storage/month_records_file.h"
#include "storage/text_codec.h"
#include "tests/support/ledger_texts.h"
#include "ui/dialogs/failure_message.h"
#include "ui/window/failure_report.h"
#include "ui/pages/rate_change.h"

namespace nuvrel {

WindowTest::WindowTest() {
  // A question no test answers would wait for ever: it fails the test and
  // is closed once it has stood unanswered for a while.
  m_unansweredWatch.setInterval(250);
  QObject::connect(&m_unansweredWatch, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // The tick that first sees a dialog only notes it; the eighth tick after that fails the test.
    // At 250 ms a tick, a dialog has 2 to 2.25 seconds. Another dialog, or none, starts the count
    // again.
    if (box == nullptr || box != m_unanswered) {
      m_unanswered = box;
      m_unansweredTicks = 0;
      return;
    }
    if (++m_unansweredTicks < 8) return;
    auto* message = qobject_cast<QMessageBox*>(box);
    ADD_FAILURE() << "an unanswered question: " << (message ? message->text() : box->windowTitle()).toStdString();
    box->reject();
  });
  m_unansweredWatch.start();
  SetFailureMessageHook([this](const QString& detail) {
    ++m_messages;
    m_details.push_back(detail);
  });
}

WindowTest::~WindowTest() {
  // The window uses the session, so it goes first. The hook captures this object and must be taken
  // out before the object is gone.
  m_form.reset();
  m_session.reset();
  SetFailureMessageHook({});
}

MainWindow& WindowTest::Start() { return StartWith(Files()); }

MainWindow& WindowTest::StartWith(const SessionFiles& files) {
  // On a second start the old window has to go before the assignment below destroys the session it
  // uses.
  m_form.reset();
  m_session = std::make_unique<ProgramSession>(files);
  m_form = m_session->CreateWindow(NumberFormatOf(QLocale::system()));
  return *m_form;
}

void WindowTest::Stop() {
  // End hands a failure back as an exception pointer, null when all went well. The window stays,
  // so its cells can still be read after Stop.
  if (const std::exception_ptr failure = m_session->End(*m_form)) ReportFailure(failure);
}

void WindowTest::WriteLedger(const std::vector<std::string>& lines) const {
  // Binary mode keeps the CR LF written here as it is on every platform.
  std::ofstream out(LedgerPath(), std::ios::binary);
  for (const auto& line : lines) out << ToCp932(line) << "\r\n";
}

std::vector<std::string> WindowTest::ReadLedger() const {
  std::ifstream in(LedgerPath(), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each step skips the two bytes of CR LF. For "a\r\nb\r\n" start goes 0, 3, 6 and ends at the
  // size, 6. A tail without CR LF is not returned and fails the check below; a file that is absent
  // or empty gives no lines.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(FromCp932(text.substr(start, end - start)));
  }
  EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
  return lines;
}

void WindowTest::WriteSettings(const std::string& text) const {
  std::ofstream out(SettingsPath(), std::ios::binary);
  out << text;
}

std::string WindowTest::ReadSettings() const {
  std::ifstream in(SettingsPath(), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> WindowTest::FreshLedgerLines() { return test::FreshLedgerLines(); }

void WindowTest::ExpectTheYearAgrees(const std::string& money) const {
  EXPECT_EQ(Cell(11, 16).toStdString(), money);
  // Row 16 holds the year: column 11 its money, columns 1 to 8 the resources. Both sums are
  // formatted before they are compared, so they must match as text.
  long double months = 0.0L;
  for (int row = 1; row <= 12; ++row) months += ParseDecimal(Cell(11, row).toStdString(), {});
  long double resources = 0.0L;
  for (int column = 1; column <= 8; ++column) resources += ParseDecimal(Cell(column, 16).toStdString(), {});
  EXPECT_EQ(FormatDecimal(months, {}), money);
  EXPECT_EQ(FormatDecimal(resources, {}), money);
}

QString WindowTest::Cell(int column, int row) const {
  return QString::fromStdString(m_form->Table().CellText(column, row));
}

void WindowTest::AnswerQuestionWithKeys(std::initializer_list<Qt::Key> keys) {
  // The keys are copied because an initializer list's storage ends with the caller's statement,
  // before the timer fires. The first event loop to run must be the question's, so call this right
  // before the action that opens it.
  QTimer::singleShot(0, [this, keys = std::vector<Qt::Key>(keys)] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      ADD_FAILURE() << "no question is open";
      return;
    }
    if (auto* message = qobject_cast<QMessageBox*>(box)) {
      m_question = message->text();
      m_questionDetail = message->informativeText();
    }
    // Keys go where a user's keys would: to the focus inside the question,
    // once it is the active window.
    box->activateWindow();
    if (!QTest::qWaitForWindowActive(box)) ADD_FAILURE() << "the question never became active";
    for (Qt::Key key : keys) {
      // Looked up anew for each key, since a key such as Tab moves the focus.
      QWidget* focused = box->focusWidget();
      if (focused == nullptr || !box->isAncestorOf(focused)) {
        ADD_FAILURE() << "nothing in the question has the focus";
        box->reject();
        return;
      }
      QTest::keyClick(focused, key);
    }
  });
}

void WindowTest::AnswerQuestionWithButton(const QString& caption) {
  QTimer::singleShot(0, [this, caption] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      ADD_FAILURE() << "no question is open";
      return;
    }
    if (auto* message = qobject_cast<QMessageBox*>(box)) {
      m_question = message->text();
      m_questionDetail = message->informativeText();
    }
    PressButton(box, caption);
  });
}

void WindowTest::PressButton(QWidget* modal, const QString& caption) {
  for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
    if (button->text() == caption) {
      // The click runs its handlers before it returns and may close the dialog, so the search ends
      // here.
      button->click();
      return;
    }
  }
  ADD_FAILURE() << "no button " << caption.toStdString();
  // Without this the dialog would keep blocking the code that opened it.
  if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
}

void WindowTest::AnswerSaveDialog(const std::filesystem::path& file, QString* suggested) {
  QTimer::singleShot(0, [file, suggested] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no file dialog";
      return;
    }
    // Read before selectFile replaces the suggestion. The pointer is written when the timer fires,
    // so its target must live until then.
    if (suggested != nullptr) *suggested = dialog->selectedFiles().value(0);
    dialog->selectFile(QString::fromStdString(file.string()));
    // QFileDialog's own accept is protected; through the base class it can be called, and the
    // override still runs.
    static_cast<QDialog*>(dialog)->accept();  // as the save button does
  });
}

void WindowTest::AnswerDialogs(const std::function<void()>& act, const std::function<void(QWidget*)>& answer) {
  QTimer poll;
  // Looked for at once: a name selected once a file dialog has listed its
  // folder is not always taken.
  poll.setInterval(0);
  QWidget* last = nullptr;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // With a zero interval the timer can fire again while a dialog is still open; remembering the
    // last one hands it over once.
    if (modal == nullptr || modal == last) return;
    last = modal;
    answer(modal);
  });
  poll.start();
  act();
}

void WindowTest::SetRate(int number, const QString& text, int first) {
  AnswerDialogs(
      [&] {
        // Rate numbers and months count from 1, indexes from 0: rate 19 is element 18, and a first
        // month of 4 is index 3 below.
        RateFields()[static_cast<std::size_t>(number - 1)]->setText(text);
        QCoreApplication::processEvents();
      },
      [&](QWidget* modal) {
        auto* question = qobject_cast<RateChangeDialog*>(modal);
        if (question == nullptr) {
          // Some other dialog is closed unanswered, so that processEvents can return.
          modal->close();
          return;
        }
        question->FirstMonthBox()->setCurrentIndex(first - 1);
        question->accept();
      });
}

void WindowTest::RecordEveryMonthAtTodaysRates() const {
  MonthRecords records;
  for (int month = 1; month <= 12; ++month) records.KeepRates(month, RateSettings());
  SaveMonthRecords(MonthRecordsPath(LedgerPath()), records);
}

QAction* WindowTest::ChartMenuAction(int chart, const QString& caption) const {
  ChartView* view = Chart(chart);
  // Emits the chart's own signal, so no mouse event is needed. The menu must open without
  // blocking, as it is looked for right after.
  emit view->contextMenuRequested(view->mapToGlobal(QPoint(10, 10)));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) {
    ADD_FAILURE() << "no menu opened for Chart" << chart;
    return nullptr;
  }
  // findChild compares object names, not texts, so the action's object name must equal its
  // caption.
  auto* action = menu->findChild<QAction*>(caption);
  if (action == nullptr) ADD_FAILURE() << "no action " << caption.toStdString();
  return action;
}

ChartView* WindowTest::Chart(int number) const {
  return Child<ChartView>(("Chart" + std::to_string(number)).c_str());
}

std::array<SpinEdit*, kResourceCount> WindowTest::QuantityFields() const {
  std::array<SpinEdit*, kResourceCount> fields{};
  for (std::size_t k = 0; k < fields.size(); ++k) {
    fields[k] = Child<SpinEdit>(("SpinEdit" + std::to_string(k + 1)).c_str());
  }
  return fields;
}

std::array<QLineEdit*, kRateCount> WindowTest::RateFields() const {
  std::array<QLineEdit*, kRateCount> fields{};
  for (std::size_t k = 0; k < fields.size(); ++k) {
    fields[k] = Child<QLineEdit>(("Edit" + std::to_string(k + 1)).c_str());
  }
  return fields;
}

QString WindowTest::Field(const char* objectName) const {
  // Unlike Child, this does not build the settings page when the name is not found. A missing
  // widget and one of another kind both end in the failure below, as qobject_cast gives null for
  // either.
  QWidget* widget = m_form->findChild<QWidget*>(QString::fromLatin1(objectName));
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) return spin->text();
  ADD_FAILURE() << "no field " << objectName;
  return {};
}

}  // namespace nuvrel
