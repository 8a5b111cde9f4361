#pragma once
// Windows kept whole on the screen they open on, whatever its size and scale factor: a window
// asks for the size its content wants, gets at most the screen's free area less the window
// manager's frame, and is placed inside that area, centred over its parent when it has one.
#include <QRect>
#include <QSize>

class QWidget;

namespace vardo {

// The screen's free area that a window of this parent (or the primary screen) may fill, frame
// excluded.
QRect roomOnScreen(const QWidget* parent);

// Bounds the window's minimum size and its wanted size to that room, resizes it and moves it
// inside. Call once its layout is built, before it shows.
void fitOnScreen(QWidget* window, QSize wanted);

// A window whose content grew: as large as it now wants, within the room, where it stands.
void growOnScreen(QWidget* window, QSize wanted);

// A list's minimum size: the size wanted, or less where the room is smaller, leaving space for
// the dialog's other rows.
QSize listMinimum(const QRect& room, QSize wanted);

}  // namespace vardo
