#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/chart/qt_printers.h"
#include "ui/month_box.h"
#include "ui/tform1.h"

namespace nuvrel {

// A window started in a fresh temporary folder that is also the working
// directory, so its two files are real files there. Failure messages are
// counted instead of shown.
class FormTest : public ::testing::Test {
 protected:
  FormTest();
  ~FormTest() override;

  // Starts the window (runs its start-up).
  TForm1& Start();
  // Ends it as the program does at exit.
  void Stop();

  std::filesystem::path SettingsPath() const { return m_dir / "nuvl.ini"; }
  std::filesystem::path LedgerPath() const { return m_dir / "co2.csv"; }
  FormFiles Files() const { return {SettingsPath(), "co2.csv"}; }

  // File contents in UTF-8 with "\n" between lines, and back as CP932 with
  // CR LF after each line.
  void WriteLedger(const std::vector<std::string>& lines) const;
  std::vector<std::string> ReadLedger() const;
  void WriteSettings(const std::string& text) const;
  std::string ReadSettings() const;
  // The lines a freshly filled table saves as.
  static std::vector<std::string> FreshLedgerLines();

  QString Cell(int column, int row) const;
  QString Field(const char* objectName) const;

  std::filesystem::path m_dir;
  std::filesystem::path m_oldDir;
  std::unique_ptr<TForm1> m_form;
  int m_messages = 0;
};

}  // namespace nuvrel
