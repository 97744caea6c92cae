#include "form_fixture.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

#include <fstream>
#include <random>
#include <sstream>

#include "storage/text_codec.h"
#include "ui/failure_message.h"

namespace nuvrel {

FormTest::FormTest() {
  std::random_device random;
  m_dir = std::filesystem::temp_directory_path() / ("nuvrel-ui-" + std::to_string(random()));
  std::filesystem::create_directories(m_dir);
  m_oldDir = std::filesystem::current_path();
  std::filesystem::current_path(m_dir);
  SetFailureMessageHook([this] { ++m_messages; });
}

FormTest::~FormTest() {
  m_form.reset();
  SetFailureMessageHook({});
  std::filesystem::current_path(m_oldDir);
  std::error_code ignored;
  std::filesystem::remove_all(m_dir, ignored);
}

TForm1& FormTest::Start() {
  m_form = std::make_unique<TForm1>(Files());
  return *m_form;
}

void FormTest::Stop() { m_form->Shutdown(); }

void FormTest::WriteLedger(const std::vector<std::string>& lines) const {
  std::ofstream out(LedgerPath(), std::ios::binary);
  for (const auto& line : lines) out << ToCp932(line) << "\r\n";
}

std::vector<std::string> FormTest::ReadLedger() const {
  std::ifstream in(LedgerPath(), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(FromCp932(text.substr(start, end - start)));
  }
  EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
  return lines;
}

void FormTest::WriteSettings(const std::string& text) const {
  std::ofstream out(SettingsPath(), std::ios::binary);
  out << text;
}

std::string FormTest::ReadSettings() const {
  std::ifstream in(SettingsPath(), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> FormTest::FreshLedgerLines() {
  LedgerTable table;
  table.FillInitial();
  std::vector<std::string> lines;
  for (int row = 0; row < kLedgerRows; ++row) {
    std::string line;
    for (int column = 0; column < kLedgerColumns; ++column) {
      if (column > 0) line += ',';
      line += '"' + table.CellText(column, row) + '"';
    }
    lines.push_back(line);
  }
  return lines;
}

QString FormTest::Cell(int column, int row) const {
  return QString::fromStdString(m_form->Table().CellText(column, row));
}

QString FormTest::Field(const char* objectName) const {
  QWidget* widget = m_form->findChild<QWidget*>(QString::fromLatin1(objectName));
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) return spin->text();
  ADD_FAILURE() << "no field " << objectName;
  return {};
}

}  // namespace nuvrel
