#pragma once

#include <QString>

namespace nuvrel {

// What a rate is called on the settings tab, to a screen reader and in the
// history ("単価 電力（kwh）"), number 1 to 19; empty for any other number.
QString RateCaption(int number);

}  // namespace nuvrel
