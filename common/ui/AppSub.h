// General helpers shared by both programs: dpi scaling, window placement and foreground.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

class QWidget;

// toScreen: value × screen dpi / 96; else value × 96 / screen dpi; rounded by adding 0.5 and
// truncating. The screen dpi is that of the primary screen in widget coordinates.
int ScaleDpi(int value, bool toScreen = true);
int ScaleDpiAt(int value, double dpi, bool toScreen);

// Brings the window to the front and gives it the keyboard focus.
void ForceForeground(QWidget *window);
// Restores the window when minimised, shows it and brings it to the front.
void ShowInFront(QWidget *window);

// Top-left corner for a form of formSize: centred over owner (when given) and kept inside the
// work area, the left and top edges winning; without owner centred in the work area.
QPoint CenteredPosition(QSize formSize, std::optional<QRect> owner, const QRect &workArea);
// Moves the form there, using the work area of the owner's screen (or of the form's own).
void CenterForm(QWidget *form, QWidget *owner);

// Top-left corner for a window that must stay visible beside owner: where it is when it does not
// cover owner; else right of owner, else left of it, each at owner's top and kept inside the work
// area; else at the work area's right edge.
QPoint BesidePosition(const QRect &window, const QRect &owner, const QRect &workArea);
// Moves the window there (the owner's screen) and brings it to the front.
void ShowBeside(QWidget *window, QWidget *owner);

// The placement of a dialog shown over owner (a file dialog): its top-left corner at offset from the
// owner's, kept inside the work area of the owner's screen.
std::function<QPoint(QSize)> OffsetPlacement(QWidget *owner, QPoint offset);

// Makes sure that mail addresses can be handed to the desktop. Nothing to repair here: the
// desktop's own handler for mailto links is the user's choice and is not touched.
void FixMailtoProtocol();
