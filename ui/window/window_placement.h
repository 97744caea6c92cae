#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

#include "storage/settings_file.h"

namespace nuvrel {

// Where a window with the outer rectangle `frame` goes among screens with
// the usable areas `screens`. Where part of its title bar shows on a screen,
// it stays where it is. Otherwise (a position far off, or one on a monitor
// since unplugged) it moves onto the nearest screen and, as far as its size
// allows, within it, its title bar first. Works in 64 bits, so any stored
// value is safe.
QPoint ReachablePosition(const WindowGeometry& frame, const QList<QRect>& screens);

// The outer rectangle a window stored as `frame` opens with: on the screen
// its title bar shows on, or else the nearest one, and no larger than that
// screen's usable area. A window that had to shrink is placed wholly on
// the screen (a size stored at another scale factor or on a larger
// monitor); one that fits goes where ReachablePosition puts it.
WindowGeometry PlacedFrame(const WindowGeometry& frame, const QList<QRect>& screens);

// The usable areas of the screens there are now.
QList<QRect> ScreenAreas();

}  // namespace nuvrel
