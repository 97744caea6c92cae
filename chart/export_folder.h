#pragma once

#include <QString>

namespace nuvrel {

// The folder a file was last saved into, by any of the program's saves (a
// chart, a report, a workbook), so that the next save dialog opens there.
// Empty until a save or the program sets it; the program keeps it between
// runs, the chart layer only within one.
const QString& ExportFolder();
void SetExportFolder(const QString& folder);

// What a save dialog offers: `fileName` in the export folder, or
// `fallback` (a folder) when none is known yet; `fileName` as it is when
// there is neither.
QString InExportFolder(const QString& fileName, const QString& fallback = {});

}  // namespace nuvrel
