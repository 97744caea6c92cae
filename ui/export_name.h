#pragma once

#include <QString>

namespace nuvrel {

// The name offered when a chart is saved: `prefix`, "_" and `title`, made
// safe for any file system, then "." and `suffix` (given without its dot).
// Characters that file systems refuse (/ \ : * ? " < > |), control
// characters and full-width spaces become "_"; a run of "_" becomes one;
// "_" and dots at either end of the name go. A name with nothing left is
// "グラフ".
QString ExportFileName(const QString& prefix, const QString& title, const QString& suffix);

}  // namespace nuvrel
