#pragma once

#include <QAbstractButton>
#include <QString>

class QVariantAnimation;

namespace Pindeck {

// A checkable button drawn as a switch: a rounded track, a round thumb that slides to the right
// when on (the track then takes the accent color) and the state's text beside it. Being a real
// checkable button, assistive technology can read and toggle it; setChecked emits toggled
// exactly as a click does. Space, Enter and Return toggle it when it has the focus.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    // The texts shown beside the track; empty texts show the bare switch.
    void SetOnOffText(const QString& onText, const QString& offText);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    void SlideThumb(bool checked);
    QRectF TrackRect() const;
    void PaintTrack(QPainter& painter, const QRectF& track) const;
    void PaintThumb(QPainter& painter, const QRectF& track) const;
    void PaintFocusRing(QPainter& painter, const QRectF& track) const;
    QColor OffColor() const;
    int LongestTextWidth() const;

    QString onText_;
    QString offText_;
    // 0 at the left (off) to 1 at the right (on); follows the state through the animation.
    qreal thumbPosition_ = 0;
    QVariantAnimation* thumbAnimation_;
};

}  // namespace Pindeck
