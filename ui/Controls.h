#pragma once

#include <QAbstractItemView>
#include <QString>

class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace Pindeck {

class ToggleSwitch;

// The controls every page builds the same way, made in one place: each is found by its object
// name (tests, the accessibility tree) and read out by the name a person sees.

// The page's title line.
QLabel* MakePageTitle(const QString& text, QWidget* parent);

// A push button read out by its own text.
QPushButton* MakeButton(const QString& text, const char* objectName, QWidget* parent);

// The row that ends a page: the way back on the left, the page's own action on the right, marked
// as the primary button and off until there is something to do.
QHBoxLayout* MakeActionRow(QPushButton* back, QPushButton* action);

// A switch with "On" and "Off" beside it.
ToggleSwitch* MakeSwitch(const char* objectName, const QString& accessibleName, QWidget* parent);

// A list, read out by `accessibleName`.
QListWidget* MakeList(const char* objectName, const QString& accessibleName, QWidget* parent,
                      QAbstractItemView::SelectionMode selection);

}  // namespace Pindeck
