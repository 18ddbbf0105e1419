#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace Pindeck {

// The root frame's drill-in: a cover over the frame that shows a picture of the arriving page
// growing from slightly smaller to its size while fading in over the window background. The
// real page is already current underneath and receives the clicks; the cover only paints, and
// removes itself when done. It takes its picture on the first frame after the navigation, once
// the page's layout has settled.
class DrillInTransition : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDurationMs = 200;
    static constexpr qreal kStartScale = 0.94;

    DrillInTransition(QWidget* frame, QWidget* page);

    void Start();
    // Ends the animation at once and removes the cover.
    void Finish();
    // 0 shows only the background, 1 the page as it is.
    void SetProgress(qreal progress);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> page_;
    QPixmap snapshot_;
    qreal progress_ = 0;
    bool finished_ = false;
    QVariantAnimation* animation_;
};

}  // namespace Pindeck
