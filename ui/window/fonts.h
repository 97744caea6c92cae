#pragma once

#include <QFont>
#include <QStringList>

namespace nuvrel {

// The families of a font list that are installed, in order; the whole list
// when none is. A family that is not installed sends every text through the
// font system's fallback search, the largest single cost of a first paint.
QStringList InstalledFamilies(const QStringList& wanted);

// The window's font: the proportional Gothic face, or its metric-compatible
// stand-in, 12 pixels high.
QFont WindowFont();

}  // namespace nuvrel
