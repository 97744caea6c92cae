#pragma once

#include <QColor>

namespace nuvrel {

// The cream of the fields and the ledger being kept.
inline constexpr QColor kCreamBase(255, 251, 240);
// A quantity typed and not yet registered.
inline constexpr QColor kUnregisteredBase(255, 226, 170);
// A text that is no quantity of its field: it cannot be registered.
inline constexpr QColor kUnreadableBase(255, 196, 196);
inline constexpr QColor kUnreadableText(160, 0, 0);

}  // namespace nuvrel
