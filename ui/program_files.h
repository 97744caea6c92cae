#pragma once

#include <QString>

namespace nuvrel {

// The user guide installed with the program, or, for a program run where
// it was built, the one in its sources; empty when there is neither.
QString UserGuidePath();

// The terms the program is given under, as the About box says them.
QString LicenceText();

}  // namespace nuvrel
