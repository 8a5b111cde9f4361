#include "controls/screen_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vardo {

namespace {
// The window manager's frame is only known once the window shows: room for a usual one.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

// The rectangle moved inside the room: the right and bottom edges first, so that the top-left
// corner wins when it is larger.
QRect inside(QRect placed, const QRect& room) {
    placed.moveRight(std::min(placed.right(), room.right()));
    placed.moveBottom(std::min(placed.bottom(), room.bottom()));
    placed.moveLeft(std::max(placed.left(), room.left()));
    placed.moveTop(std::max(placed.top(), room.top()));
    return placed;
}

// Within the room, and tall enough for text wrapped at that width (a size hint guesses it).
QSize tallEnough(const QWidget* window, QSize size, const QRect& room) {
    size = size.boundedTo(room.size());
    if (const QLayout* layout = window->layout(); layout && layout->hasHeightForWidth())
        size.setHeight(std::clamp(layout->totalHeightForWidth(size.width()), size.height(),
                                  std::max(size.height(), room.height())));
    return size;
}

}  // namespace

QRect roomOnScreen(const QWidget* parent) {
    QScreen* screen = parent ? parent->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return QRect(0, 0, 640, 480);
    const QRect free = screen->availableGeometry();
    return free.adjusted(kFrameWidth / 2, kFrameHeight - kFrameWidth / 2, -kFrameWidth / 2,
                         -kFrameWidth / 2);
}

void fitOnScreen(QWidget* window, QSize wanted) {
    const QRect room = roomOnScreen(window->parentWidget() ? window->parentWidget() : window);
    // A layout would hold the window at its content's minimum: the screen has the last word.
    if (QLayout* layout = window->layout()) layout->setSizeConstraint(QLayout::SetNoConstraint);
    window->setMinimumSize(window->minimumSizeHint().boundedTo(room.size()));
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize size = tallEnough(window, wanted.expandedTo(window->minimumSize()), room);
    window->resize(size);
    const QWidget* parent = window->parentWidget();
    QRect placed(QPoint(), size);
    placed.moveCenter(parent ? parent->window()->geometry().center() : room.center());
    window->move(inside(placed, room).topLeft());
}

void growOnScreen(QWidget* window, QSize wanted) {
    const QRect room = roomOnScreen(window);
    const QSize size = tallEnough(window, wanted.expandedTo(window->size()), room);
    if (size == window->size()) return;
    window->resize(size);
    window->move(inside(QRect(window->pos(), size), room).topLeft());
}

QSize listMinimum(const QRect& room, QSize wanted) {
    return wanted.boundedTo(QSize(room.width() - 40, room.height() / 2));
}

}  // namespace vardo
