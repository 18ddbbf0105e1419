#pragma once

#include <QFrame>

namespace Pindeck {

class DrawnBox;

// The frame around the main page's drawn box (its background picture and buttons). A pointer
// press on it that no drawn button takes (the buttons take their own) brings back the binding
// overview.
class BoxArea final : public QFrame {
    Q_OBJECT

public:
    explicit BoxArea(QWidget* parent);

    DrawnBox* Canvas() const { return canvas_; }

signals:
    void Pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    DrawnBox* canvas_;
};

}  // namespace Pindeck
