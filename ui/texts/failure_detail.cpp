/*
 * Turns a caught exception into the Japanese sentence shown to the user. FailureDetail rethrows it
 * and lets the catch clauses sort it by type, while the helpers word the failures of files, of the
 * program's own data and of figures out of range. A failure in a kept year is caught by the clause
 * of its base type and told apart there by a dynamic_cast, which swaps in that year's file name. A
 * null pointer or an exception of no listed type gives an empty string.
 */
#include "ui/texts/failure_detail.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <new>

#include "core/errors.h"
#include "core/figure_range_error.h"
#include "core/household_reference.h"
#include "core/ledger_layout.h"
#include "core/rate_settings.h"
#include "core/saving_advice.h"
#include "storage/file_error.h"
#include "storage/ledger_file.h"
#include "storage/month_records_file.h"

namespace nuvrel {
namespace {

QString Quoted(const std::string& text) { return QStringLiteral("「") + QString::fromStdString(text) + QStringLiteral("」"); }

// The path's bytes are decoded the way Qt decodes file names, not simply as UTF-8 like the cell
// and rate texts.
QString FileName(const std::filesystem::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.string())); }

QString FileDetail(const FileError& error) {
  // An error without a path still gets a subject, the plain word for a file, so that each sentence
  // below reads whole.
  const QString file = error.path().empty() ? QStringLiteral("ファイル") : QStringLiteral("「%1」").arg(FileName(error.path()));
  QString detail;
  switch (error.kind()) {
    case FileErrorKind::Open:
      detail = file + QStringLiteral("を読めません。");
      break;
    case FileErrorKind::Create:
      detail = file + QStringLiteral("を作れません。");
      break;
    case FileErrorKind::Write:
      detail = file + QStringLiteral("に書き込めません。");
      break;
    case FileErrorKind::Exists:
      // The name alone says it; the system's "File exists" would repeat it.
      return file + QStringLiteral("はすでにあります。");
    // Like the case above, this returns at once, so no system reason is added to it.
    case FileErrorKind::TooFewLines:
      return file + QStringLiteral("の行が足りません（%1 行が必要です）。").arg(kLedgerRows);
  }
  // Zero means the system gave no reason. The system's message comes in the locale's encoding,
  // hence fromLocal8Bit.
  if (error.error() != 0) detail += QStringLiteral("（%1）").arg(QString::fromLocal8Bit(std::strerror(error.error())));
  return detail;
}

// The program's own data files: a damaged install, not the user's doing.
QString DataFileDetail(const QString& what, int line) {
  const QString file = QStringLiteral("%1の資料ファイル").arg(what);
  return (line > 0 ? QStringLiteral("%1の %2 行目を読めません。").arg(file).arg(line)
                   : QStringLiteral("%1を読めません。").arg(file)) +
         QStringLiteral("プログラムを入れ直してください。");
}

QString RecordsFileName() {
  return QString::fromUtf8(kMonthRecordsFileName);
}

// Which figure took a result beyond the range, where the household can
// mend it: the settings tab, a month's own rates or bill, a ledger cell.
QString FigureRangeDetail(const FigureRangeError& error) {
  const FigureRangeError::Where& where = error.where();
  const QString text = Quoted(error.text());
  // The cast gives null for a figure of this year; the file names then fall back to the standard
  // ones.
  const auto* kept = dynamic_cast<const KeptYearRangeError*>(&error);
  const QString records = kept != nullptr ? FileName(kept->file()) : RecordsFileName();
  QString figure;
  switch (where.source) {
    case FigureRangeError::Source::SettingsRate:
      // Rate numbers start at 1, so rate 1 is entry 0 of kRateInfo. The strings go into one arg
      // call, which fills all places in a single pass: a "%1" typed by the user is not taken for a
      // place to fill.
      figure = QStringLiteral("設定タブの「%1」の値%2（nuvl.ini の %3）")
                   .arg(RateCaption(where.number), text,
                        QString::fromUtf8(kRateInfo[static_cast<std::size_t>(where.number - 1)].key));
      break;
    case FigureRangeError::Source::MonthRate:
      figure = QStringLiteral("%1月の「%2」の値%3（%4）").arg(where.month).arg(RateCaption(where.number), text, records);
      break;
    case FigureRangeError::Source::Bill:
      // The column counts from 1 here, so column 1 is the first entry of kResourceNames. The month
      // is filled in first, and the call with the three strings then takes the places that are
      // left.
      figure = QStringLiteral("%1月の%2の請求額%3（%4）")
                   .arg(where.month)
                   .arg(QString::fromUtf8(kResourceNames[static_cast<std::size_t>(where.column - 1)].shortLabel), text,
                        records);
      break;
    case FigureRangeError::Source::Cell:
      figure = QStringLiteral("%1 の %2 行目、%3 番目の項目%4")
                   .arg(kept != nullptr ? FileName(kept->file()) : QString::fromUtf8(kLedgerFileName))
                   .arg(where.row + 1)
                   .arg(where.column + 1)
                   .arg(text);
      break;
  }
  return figure + QStringLiteral("が大きすぎて、計算の結果が扱える範囲を超えました。");
}

}  // namespace

QString FailureDetail(std::exception_ptr failure) {
  if (!failure) return {};
  try {
    // The order of the clauses matters. LedgerLeftError is also a FileError, so it has to be
    // caught first or its extra sentence would be lost; FigureRangeError, which can name the
    // figure, likewise stands ahead of the general RangeError.
    std::rethrow_exception(failure);
  } catch (const CellTextError& error) {
    // Row r of the table is line r + 1 of the ledger file, column c its
    // field c + 1; only the file can bring such a text.
    // A field left empty reads as a blank; shown in brackets it would look
    // like nothing at all, so it is called empty.
    const auto* kept = dynamic_cast<const KeptYearCellError*>(&error);
    // A text of spaces alone counts as empty too. Any other text is quoted untrimmed, so stray
    // spaces around it stay visible.
    const QString text = QString::fromStdString(error.text());
    return QStringLiteral("%1 の %2 行目、%3 番目の項目%4を数値として読めません。")
        .arg(kept != nullptr ? FileName(kept->file()) : QString::fromUtf8(kLedgerFileName))
        .arg(error.row() + 1)
        .arg(error.column() + 1)
        .arg(text.trimmed().isEmpty() ? QStringLiteral("（空欄）") : Quoted(error.text()));
  } catch (const RateTextError& error) {
    return QStringLiteral("設定タブの「%1」の値%2を数値として読めません（nuvl.ini の %3）。")
        .arg(RateCaption(error.number()), Quoted(error.text()),
             QString::fromUtf8(kRateInfo[static_cast<std::size_t>(error.number() - 1)].key));
  } catch (const SaveError& error) {
    const QString detail = QStringLiteral("「%1」を保存できませんでした。").arg(QDir::toNativeSeparators(error.path()));
    return error.reason().isEmpty() ? detail : detail + QStringLiteral("（%1）").arg(error.reason());
  } catch (const LedgerLeftError& error) {
    return FileDetail(error) + QStringLiteral("このファイルには書き込まず、そのまま残します。");
  } catch (const FileError& error) {
    return FileDetail(error);
  } catch (const HouseholdReferenceError& error) {
    return DataFileDetail(QStringLiteral("家庭CO2統計"), error.line());
  } catch (const SavingMeasuresError& error) {
    return DataFileDetail(QStringLiteral("省エネの工夫"), error.line());
  } catch (const FigureRangeError& error) {
    return FigureRangeDetail(error);
  } catch (const RangeError&) {
    // Nothing tells which figure was too large here, so the sentence can only point at quantities
    // and settings in general.
    return QStringLiteral("計算の結果が扱える範囲を超えました。数量か設定の値が大きすぎます。");
  } catch (const std::bad_alloc&) {
    return QStringLiteral("メモリが足りません。");
  } catch (...) {
  }
  // Exceptions of no listed type end in the empty clause above and arrive here, so they are not
  // passed on to the caller.
  return {};
}

}  // namespace nuvrel
