#pragma once

#include <QPixmap>

class QPainter;
class QRectF;

namespace Pindeck {

// Pindeck's mark: a button box seen from above, three round buttons on a dark green deck and a
// white ball on the right one. The same drawing as the desktop icon (assets/pindeck.svg).
void PaintPindeckLogo(QPainter& painter, const QRectF& area);
QPixmap PindeckLogo(int side, qreal devicePixelRatio);

}  // namespace Pindeck
