#pragma once

#include <QIcon>
#include <QString>

namespace nuvrel {

// The name the desktop knows the program by: its desktop file and its icon.
inline constexpr char kDesktopId[] = "org.nuvrel.Nuvrel";

// The program's icon from the icon theme it was installed into, or, for a
// program run where it was built, from its sources; null when neither has it.
QIcon ProgramIcon();

// The user guide installed with the program, or, for a program run where
// it was built, the one in its sources; empty when there is neither.
QString UserManualPath();

// The terms the program is given under, as the About box says them.
QString LicenceText();

}  // namespace nuvrel
