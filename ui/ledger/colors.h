#pragma once

#include <QColor>

namespace nuvrel {

// The cream of the fields and the ledger being kept.
inline constexpr QColor kCreamBase(255, 251, 240);
// A quantity typed and not yet registered.
inline constexpr QColor kUnregisteredBase(255, 226, 170);

}  // namespace nuvrel
