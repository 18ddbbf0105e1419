#pragma once

#include <QFrame>

namespace Pindeck {

// The frame around the drawn box. A pointer press on it that no drawn button takes (the buttons
// take their own) brings back the binding overview.
class BoxArea final : public QFrame {
    Q_OBJECT

public:
    explicit BoxArea(QWidget* parent) : QFrame(parent) {}

signals:
    void Pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace Pindeck
