#pragma once

#include <QString>

namespace nuvrel {

// What every document the program writes names as its maker: a PDF's
// Creator, a workbook's application and author.
inline constexpr char kDocumentCreator[] = "Nuvrel";

// The name offered when a chart is saved: `prefix`, "_" and `title`, made
// safe for any file system, then "." and `suffix` (given without its dot).
// Characters that file systems refuse (/ \ : * ? " < > |), control
// characters and full-width spaces become "_"; a run of "_" becomes one;
// "_" and dots at either end of the name go. A name with nothing left is
// "グラフ".
QString ExportFileName(const QString& prefix, const QString& title, const QString& suffix);

// The name offered for the year's report, by the export and by a print to
// a file alike: "2026年_年間レポート.pdf" for `yearName` "2026年".
QString ReportFileName(const QString& yearName);

// The title a document carries in its properties: `prefix` (the year), a
// space and `title`; `title` alone without a prefix.
QString DocumentTitle(const QString& prefix, const QString& title);

}  // namespace nuvrel
