// The one way the program saves a file the user chooses: the dialog in the
// remembered folder, the suffix, the writing, and a failure told once.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <vector>

#include "storage/file_error.h"
#include "tests/support/qt_printers.h"
#include "ui/texts/failure_detail.h"
#include "ui/window/failure_report.h"
#include "ui/window/file_saver.h"

namespace nuvrel {
namespace {

using Rule = FileSaver::TypedSuffix;

TEST(WithSuffix, AddsTheChosenFiltersUnlessTheUserTypedOneThatCounts) {
  const QStringList pictures = {QStringLiteral("PNG 画像 等倍 772×209 (*.png)"), QStringLiteral("PDF 文書 (*.pdf)")};
  const QStringList report = {QStringLiteral("PDF 文書 (*.pdf)")};
  const struct {
    const char* typed;
    const QStringList& filters;
    qsizetype chosen;
    Rule rule;
    const char* saved;
  } cases[] = {
      {"/d/a", report, 0, Rule::OnlyTheFilters, "/d/a.pdf"},
      {"/d/a.PDF", report, 0, Rule::OnlyTheFilters, "/d/a.PDF"},
      {"/d/a.txt", report, 0, Rule::OnlyTheFilters, "/d/a.txt.pdf"},
      {"/d.x/a", report, 0, Rule::OnlyTheFilters, "/d.x/a.pdf"},
      {"/d/a", pictures, 1, Rule::Kept, "/d/a.pdf"},
      {"/d/a", pictures, -1, Rule::Kept, "/d/a.png"},
      {"/d/a.jpg", pictures, 0, Rule::Kept, "/d/a.jpg"},
      {"/d.x/a", pictures, 0, Rule::Kept, "/d.x/a.png"},
      {"/d/a.pdf", pictures, 0, Rule::OnlyTheFilters, "/d/a.pdf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithSuffix(QString::fromUtf8(c.typed), c.filters, c.chosen, c.rule), QString::fromUtf8(c.saved))
        << c.typed;
  }
  EXPECT_EQ(FilterSuffix(QStringLiteral("Excel ブック (*.xlsx)")), QStringLiteral("xlsx"));
  EXPECT_EQ(FilterSuffix(QStringLiteral("すべて (*)")), QString());
}

TEST(SuggestedPath, IsInTheRememberedFolderOrTheStartFolder) {
  FileSaver saver;
  EXPECT_EQ(saver.SuggestedPath(QStringLiteral("a.pdf")), QStringLiteral("a.pdf"));
  saver.SetStartFolder(QStringLiteral("/ledger"));
  EXPECT_EQ(saver.SuggestedPath(QStringLiteral("a.pdf")), QStringLiteral("/ledger/a.pdf"));
  saver.SetFolder(QStringLiteral("/saved"));
  EXPECT_EQ(saver.SuggestedPath(QStringLiteral("a.pdf")), QStringLiteral("/saved/a.pdf"));
}

// What a writer does, and what the user is told: only a save that went
// well is answered and remembers its folder; a failure is reported once.
struct WriterCase {
  const char* name;
  std::function<bool(QString* reason)> write;
  bool saved;
  // The failure's detail, where "{path}" stands for the path chosen and
  // "{ENOSPC}" for the system's words for a full disk.
  const char* detail;
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class Writers : public ::testing::TestWithParam<WriterCase> {
 protected:
  Writers() { SetFailureSink([this](std::exception_ptr failure) { m_failures.push_back(failure); }); }
  ~Writers() override { SetFailureSink({}); }
  std::vector<std::exception_ptr> m_failures;
};

TEST_P(Writers, OnlyASuccessIsAnsweredAndEveryFailureIsReportedOnce) {
  const WriterCase& c = GetParam();
  const QTemporaryDir dir;
  QWidget parent;
  FileSaver saver(&parent);
  const QString chosen = dir.filePath(QStringLiteral("report"));
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("書き出す"));
    dialog->selectFile(chosen);
    static_cast<QDialog*>(dialog)->accept();
  });
  QStringList paths;
  const std::optional<QString> saved =
      saver.Save({QStringLiteral("書き出す"), QStringLiteral("report.pdf"), {QStringLiteral("PDF 文書 (*.pdf)")}},
                 [&](const QString& path, qsizetype filter, QString* reason) {
                   paths << path;
                   EXPECT_EQ(filter, 0);
                   return c.write(reason);
                 });
  const QString path = chosen + QStringLiteral(".pdf");
  EXPECT_EQ(paths, QStringList{path}) << "written once, with the suffix";
  if (c.saved) {
    EXPECT_EQ(saved, path);
    EXPECT_EQ(saver.Folder(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_TRUE(m_failures.empty());
  } else {
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saver.Folder().isEmpty());
    ASSERT_EQ(m_failures.size(), 1u);
    const QString detail = QString::fromUtf8(c.detail)
                               .replace(QStringLiteral("{path}"), path)
                               .replace(QStringLiteral("{ENOSPC}"), QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_EQ(FailureDetail(m_failures[0]), detail);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, Writers,
    ::testing::Values(WriterCase{"Written", [](QString*) { return true; }, true, ""},
                      WriterCase{"Refused",
                                 [](QString* reason) {
                                   *reason = QStringLiteral("ディスクがいっぱいです");
                                   return false;
                                 },
                                 false, "「{path}」を保存できませんでした。（ディスクがいっぱいです）"},
                      WriterCase{"RefusedWithoutAReason", [](QString*) { return false; }, false,
                                 "「{path}」を保存できませんでした。"},
                      WriterCase{"FileErrorWithTheSystemsReason",
                                 [](QString*) -> bool {
                                   throw FileError(FileErrorKind::Write, "x", "elsewhere.tmp", ENOSPC);
                                 },
                                 false, "「{path}」を保存できませんでした。（{ENOSPC}）"},
                      WriterCase{"FileErrorWithoutOne",
                                 [](QString*) -> bool { throw FileError(FileErrorKind::Create, "x", "elsewhere"); },
                                 false, "「{path}」を保存できませんでした。（ファイルを作れません）"},
                      WriterCase{"NotTheFilesFault", [](QString*) -> bool { throw std::bad_alloc(); }, false,
                                 "メモリが足りません。"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nuvrel
