// The detail line under "設定に問題があります": what failed and where.

#include "ui/texts/failure_detail.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>

#include "core/errors.h"
#include "core/figure_range_error.h"
#include "storage/file_error.h"
#include "tests/support/qt_printers.h"

namespace nuvrel {
namespace {

// Checks the single line of Japanese text that FailureDetail gives for an exception, with one
// named test per row. A row holds a function that makes the failure and the exact text expected
// for it; SayWhatAndWhere calls that function, hands the result to FailureDetail and compares.
// Make covers failures built from plain arguments, and lambdas written in the table cover the
// rest. The failures travel as std::exception_ptr, including the null one of the last row, which
// stands for no failure and expects an empty text.
struct DetailCase {
  // Becomes the last part of the test's name through the generator at the end of the table, so it
  // must be unique and hold only letters, digits or underscores.
  const char* name;
  // Called in the test body, so the exception is built while its own test runs and not while the
  // table is.
  std::function<std::exception_ptr()> failure;
  const char* detail;
  int error = 0;  // the system's own words for it follow in brackets
};

// googletest finds this by argument-dependent lookup; without it a row would be printed as the raw
// bytes of the struct.
void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }

class Details : public ::testing::TestWithParam<DetailCase> {};

TEST_P(Details, SayWhatAndWhere) {
  const DetailCase& c = GetParam();
  QString expected = QString::fromUtf8(c.detail);
  // The system's words depend on the locale, so they are asked for at run time and decoded from
  // its encoding. In an English locale the UnreadableFile line ends in "（Permission denied）".
  if (c.error != 0) expected += QStringLiteral("（%1）").arg(QString::fromLocal8Bit(std::strerror(c.error)));
  EXPECT_EQ(FailureDetail(c.failure()), expected);
}

template <typename Error, typename... Arguments>
std::function<std::exception_ptr()> Make(Arguments... arguments) {
  // Captures copies, because the closure is called long after the temporaries in the table are
  // gone. Each call makes a new exception from the same arguments.
  return [=] { return std::make_exception_ptr(Error(arguments...)); };
}

INSTANTIATE_TEST_SUITE_P(
    Failures, Details,
    ::testing::Values(
        // Row 3 of the table is line 4 of the file, column 10 its field 11.
        DetailCase{"LedgerCell", Make<CellTextError>(10, 3, std::string("1,5")),
                   "co2.csv の 4 行目、11 番目の項目「1,5」を数値として読めません。"},
        // An empty field of the file, read as a blank, and a cell the line does not reach.
        DetailCase{"BlankLedgerCell", Make<CellTextError>(3, 1, std::string(" ")),
                   "co2.csv の 2 行目、4 番目の項目（空欄）を数値として読めません。"},
        DetailCase{"MissingLedgerCell", Make<CellTextError>(3, 1, std::string()),
                   "co2.csv の 2 行目、4 番目の項目（空欄）を数値として読めません。"},
        DetailCase{"CarbonFactor", Make<RateTextError>(1, std::string("0.12kg")),
                   "設定タブの「C係数 電力（kwh）」の値「0.12kg」を数値として読めません（nuvl.ini の E）。"},
        DetailCase{"BaseCharge", Make<RateTextError>(19, std::string("")),
                   "設定タブの「基本料金／月 LPガス(m3)」の値「」を数値として読めません（nuvl.ini の L_k）。"},
        DetailCase{"UnreadableFile",
                   Make<FileError>(FileErrorKind::Open, std::string("x"), std::filesystem::path("/home/a/co2.csv"),
                                   EACCES),
                   "「/home/a/co2.csv」を読めません。", EACCES},
        DetailCase{"FullDisk",
                   Make<FileError>(FileErrorKind::Write, std::string("x"), std::filesystem::path("nuvl.ini"), ENOSPC),
                   "「nuvl.ini」に書き込めません。", ENOSPC},
        DetailCase{"NoFolder",
                   Make<FileError>(FileErrorKind::Create, std::string("x"), std::filesystem::path("d/co2.csv.tmp"),
                                   ENOENT),
                   "「d/co2.csv.tmp」を作れません。", ENOENT},
        DetailCase{"ShortLedger",
                   Make<FileError>(FileErrorKind::TooFewLines, std::string("x"), std::filesystem::path("co2.csv")),
                   "「co2.csv」の行が足りません（17 行が必要です）。"},
        DetailCase{"LedgerLeftAtStart",
                   Make<LedgerLeftError>(FileError(FileErrorKind::TooFewLines, "x", std::filesystem::path("co2.csv"))),
                   "「co2.csv」の行が足りません（17 行が必要です）。このファイルには書き込まず、そのまま残します。"},
        DetailCase{"ArchiveTaken",
                   Make<FileError>(FileErrorKind::Exists, std::string("x"), std::filesystem::path("co2-2025.csv"),
                                   EEXIST),
                   "「co2-2025.csv」はすでにあります。"},
        DetailCase{"ChosenFileNotSaved",
                   [] { return std::make_exception_ptr(SaveError(QStringLiteral("/home/a/図.png"), QStringLiteral("理由"))); },
                   "「/home/a/図.png」を保存できませんでした。（理由）"},
        DetailCase{"ChosenFileNotSavedForNoReasonGiven",
                   [] { return std::make_exception_ptr(SaveError(QStringLiteral("a.pdf"), QString())); },
                   "「a.pdf」を保存できませんでした。"},
        DetailCase{"Overflow", Make<RangeError>(std::string("x")),
                   "計算の結果が扱える範囲を超えました。数量か設定の値が大きすぎます。"},
        DetailCase{"SettingsRateBeyondTheRange",
                   Make<FigureRangeError>(FigureRangeError::Where{FigureRangeError::Source::SettingsRate, 1, 0, 0, 0},
                                          std::string("1E4932")),
                   "設定タブの「C係数 電力（kwh）」の値「1E4932」（nuvl.ini の E）が大きすぎて、計算の結果が扱える範囲を超えました。"},
        DetailCase{"MonthRateBeyondTheRange",
                   Make<FigureRangeError>(FigureRangeError::Where{FigureRangeError::Source::MonthRate, 16, 3, 0, 0},
                                          std::string("-1E4932")),
                   "3月の「基本料金／月 電力（kwh）」の値「-1E4932」（co2-months.csv）が大きすぎて、計算の結果が扱える範囲を超えました。"},
        DetailCase{"BillBeyondTheRange",
                   Make<FigureRangeError>(FigureRangeError::Where{FigureRangeError::Source::Bill, 0, 12, 2, 0},
                                          std::string("1E4000")),
                   "12月の上水道の請求額「1E4000」（co2-months.csv）が大きすぎて、計算の結果が扱える範囲を超えました。"},
        DetailCase{"CellBeyondTheRange",
                   Make<FigureRangeError>(FigureRangeError::Where{FigureRangeError::Source::Cell, 0, 0, 7, 3},
                                          std::string("1E4932")),
                   "co2.csv の 4 行目、8 番目の項目「1E4932」が大きすぎて、計算の結果が扱える範囲を超えました。"},
        DetailCase{"KeptYearsCellBeyondTheRange",
                   [] {
                     const FigureRangeError error({FigureRangeError::Source::Cell, 0, 0, 10, 2}, "1E4932");
                     return std::make_exception_ptr(KeptYearRangeError(error, "co2-2025.csv"));
                   },
                   "co2-2025.csv の 3 行目、11 番目の項目「1E4932」が大きすぎて、計算の結果が扱える範囲を超えました。"},
        DetailCase{"OutOfMemory", [] { return std::make_exception_ptr(std::bad_alloc()); }, "メモリが足りません。"},
        DetailCase{"NothingToSay", Make<std::logic_error>(std::string("internal")), ""},
        DetailCase{"NoFailure", [] { return std::exception_ptr(); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nuvrel
