#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace Pindeck {

// A surface laid out in a fixed design space and scaled as a whole to fit the widget, aspect
// ratio kept and centred: the box pictures are drawn for button positions in their own pixels,
// so the picture and the buttons on it scale together and the layout holds at any window size
// and screen density. Placed children follow every resize through one transform.
class DesignCanvas : public QWidget {
    Q_OBJECT

public:
    DesignCanvas(QSizeF designSize, QWidget* parent);

    // Drawn over the whole design space; a null picture draws nothing.
    void SetBackground(const QPixmap& picture);
    // Drawn under the children instead of (or on top of) the background, in design coordinates.
    void SetBackdrop(std::function<void(QPainter&)> paint);
    // Shows only this part of the design space, scaled to fit (the whole space by default).
    void SetViewRect(const QRectF& view);
    // Places a child widget at a rectangle of the design space (it becomes a child of the canvas).
    void Place(QWidget* child, const QRectF& designRect);
    // Forgets a placed child (the caller deletes it).
    void Unplace(QWidget* child);

    QSizeF DesignSize() const { return designSize_; }
    // Design coordinates to widget coordinates.
    QTransform DesignToWidget() const;
    double Scale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // After every change of scale: placed children may need sharper pictures.
    void Rescaled(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placement {
        QPointer<QWidget> widget;
        QRectF rect;
    };
    void Layout(const Placement& placement) const;

    const QSizeF designSize_;
    QRectF view_;
    QPixmap background_;
    std::function<void(QPainter&)> backdrop_;
    std::vector<Placement> placements_;
};

}  // namespace Pindeck
