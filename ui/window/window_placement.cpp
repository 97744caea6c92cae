#include "ui/window/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace nuvrel {
namespace {

// The strip along the frame's top that holds the title bar, and how much of
// it must show on one screen for the user to take hold of the window.
constexpr std::int64_t kTitleHeight = 30;
constexpr std::int64_t kGripWidth = 64;
constexpr std::int64_t kGripHeight = 16;

struct Span {
  std::int64_t first;
  std::int64_t end;  // one past the last
};

std::int64_t Overlap(Span a, Span b) { return std::max<std::int64_t>(0, std::min(a.end, b.end) - std::max(a.first, b.first)); }

std::int64_t Gap(Span a, Span b) { return std::max<std::int64_t>({0, b.first - a.end, a.first - b.end}); }

Span Horizontal(const QRect& r) { return {r.left(), std::int64_t{r.left()} + r.width()}; }
Span Vertical(const QRect& r) { return {r.top(), std::int64_t{r.top()} + r.height()}; }

// Within the screen where the window fits; at its start where it does not.
std::int64_t Within(std::int64_t position, std::int64_t size, Span screen) {
  return std::max(screen.first, std::min(position, screen.end - size));
}

// The screen a window belongs to: the first its title bar shows on, or
// else the nearest; none when there is no screen.
struct ScreenChoice {
  const QRect* screen = nullptr;
  bool titleShows = false;
};

ScreenChoice ChooseScreen(const WindowGeometry& frame, const QList<QRect>& screens) {
  const std::int64_t width = std::max(0, frame.width);
  const std::int64_t height = std::max(0, frame.height);
  const Span across{frame.left, frame.left + width};
  const Span title{frame.top, frame.top + std::min(height, kTitleHeight)};
  const Span down{frame.top, frame.top + height};

  ScreenChoice nearest;
  std::int64_t nearestDistance = std::numeric_limits<std::int64_t>::max();
  for (const QRect& screen : screens) {
    if (screen.isEmpty()) continue;
    if (Overlap(across, Horizontal(screen)) >= std::min(width, kGripWidth) &&
        Overlap(title, Vertical(screen)) >= std::min(title.end - title.first, kGripHeight)) {
      return {&screen, true};
    }
    // Squared distance between the two rectangles; the values stay far
    // below 2^62 since every coordinate fits in 32 bits.
    const std::int64_t dx = Gap(across, Horizontal(screen));
    const std::int64_t dy = Gap(down, Vertical(screen));
    if (dx * dx + dy * dy < nearestDistance) {
      nearestDistance = dx * dx + dy * dy;
      nearest.screen = &screen;
    }
  }
  return nearest;
}

QPoint WithinScreen(const WindowGeometry& frame, const QRect& screen) {
  return {static_cast<int>(Within(frame.left, std::max(0, frame.width), Horizontal(screen))),
          static_cast<int>(Within(frame.top, std::max(0, frame.height), Vertical(screen)))};
}

}  // namespace

QPoint ReachablePosition(const WindowGeometry& frame, const QList<QRect>& screens) {
  const ScreenChoice choice = ChooseScreen(frame, screens);
  if (choice.screen == nullptr || choice.titleShows) return {frame.left, frame.top};
  return WithinScreen(frame, *choice.screen);
}

WindowGeometry PlacedFrame(const WindowGeometry& frame, const QList<QRect>& screens) {
  const ScreenChoice choice = ChooseScreen(frame, screens);
  if (choice.screen == nullptr) return frame;  // no screen to go to
  WindowGeometry placed = frame;
  placed.width = std::min(std::max(0, frame.width), choice.screen->width());
  placed.height = std::min(std::max(0, frame.height), choice.screen->height());
  if (choice.titleShows && placed.width == frame.width && placed.height == frame.height) return placed;
  const QPoint position = WithinScreen(placed, *choice.screen);
  placed.left = position.x();
  placed.top = position.y();
  return placed;
}

QList<QRect> ScreenAreas() {
  QList<QRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) areas.append(screen->availableGeometry());
  return areas;
}

}  // namespace nuvrel
