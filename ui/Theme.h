#pragma once

#include <QColor>

class QAbstractButton;
class QApplication;

namespace Pindeck {

// The program's one look: the Fusion style (with ThemeStyle's own check boxes, radio buttons and
// combo boxes), a dark palette with a golf-green accent, and a small style sheet (rounded
// buttons, the primary button, lists, line edits, menus, focus outlines). Call once, before the
// first window is shown.
void ApplyTheme(QApplication& application);

// Gives a push button the primary look (accent fill) through its "primary" property, and polishes
// it again so the change shows even on a button already on screen.
void MarkPrimary(QAbstractButton* button);

// The accent, for controls that paint themselves; the palette's Highlight holds the same color.
QColor AccentColor();

// The color `amount` of the way from `from` to `to` (0 is `from`, 1 is `to`), alpha included.
QColor MixColors(const QColor& from, const QColor& to, qreal amount);

}  // namespace Pindeck
