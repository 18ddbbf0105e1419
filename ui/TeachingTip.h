#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPainterPath;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace Pindeck {

// A callout drawn over its parent (the page), with a small arrow pointing at a target widget: a
// title, a subtitle, an optional action button and a close button. It is a child widget, not a
// popup window, so the keyboard and assistive technology reach its buttons. It sits below the
// target, or above when there is no room below (or, when asked, to the target's left, so that
// it covers nothing under the target), always inside the parent, and follows the target when
// the page is resized or laid out again. Opening it puts the focus on its close button (an
// action may be destructive); Tab goes on to the action button; Escape closes it.
class TeachingTip : public QWidget {
    Q_OBJECT

public:
    enum class Placement { Below, Above, Left };
    Q_ENUM(Placement)

    explicit TeachingTip(QWidget* parent);

    // Any widget inside the parent (usually one of the page's buttons). Without a target the tip
    // sits in the parent's bottom-right corner, without an arrow.
    void SetTarget(QWidget* target);
    // Left: beside the target on its left wherever there is room for it there (else below or
    // above as usual). Below (the default) and Above: below, or above when there is no room.
    void SetPreferredPlacement(Placement placement) { preferred_ = placement; }
    QWidget* Target() const { return target_; }
    void SetTitle(const QString& title);
    QString Title() const;
    void SetSubtitle(const QString& subtitle);
    QString Subtitle() const;
    // An empty text removes the action button. The button's accessible name is its text.
    void SetActionButton(const QString& text);

    void SetOpen(bool open);
    bool IsOpen() const { return open_; }

    // Where the tip went last time it was placed, and the point of its arrow in the parent's
    // coordinates (null without a target).
    Placement CurrentPlacement() const { return placement_; }
    QPoint ArrowTip() const;

signals:
    // The action button was clicked; the tip stays open until the page closes it.
    void ActionButtonClicked();
    // The user closed it with the close button or Escape (not emitted by SetOpen(false)).
    void Closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CloseByUser();
    void Reposition();
    // Places the tip on the target's left; false when there is no room for it there.
    bool PlaceLeftOf(const QRect& target, const QRect& area, int width);
    QRect TargetRectInParent() const;
    void SetArrowSide(Placement placement, bool hasArrow);
    void WatchTargetAndAncestors();
    void StopWatching();
    QRectF BubbleRect() const;
    QPainterPath ArrowPath(const QRectF& bubble) const;

    QPointer<QWidget> target_;
    QList<QPointer<QWidget>> watched_;
    Placement placement_ = Placement::Below;
    Placement preferred_ = Placement::Below;
    bool hasArrow_ = false;
    // The arrow's centre along the side it is on (x above or below, y on the right), in the tip's
    // own coordinates.
    int arrowAt_ = 0;
    bool open_ = false;

    QVBoxLayout* layout_;
    QLabel* title_;
    QLabel* subtitle_;
    QToolButton* closeButton_;
    QPushButton* actionButton_;
};

}  // namespace Pindeck
