#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

namespace Pindeck {

// Shows one picture of a list at a time, scaled to fit with its aspect ratio kept, and a row of
// small dots under it, one per picture, the selected one filled. Left and Right step through the
// pictures when it has the focus (without wrapping round); a click on a dot selects that picture.
// The page sets its accessible name.
class FlipView : public QWidget {
    Q_OBJECT

public:
    explicit FlipView(QWidget* parent = nullptr);

    // The first picture added becomes the selected one.
    void AddItem(const QPixmap& picture);
    void Clear();
    int Count() const { return int(pictures_.size()); }
    // -1 when there are no pictures.
    int SelectedIndex() const { return selected_; }
    // An index outside the list is ignored.
    void SetSelectedIndex(int index);

    QSize sizeHint() const override;

signals:
    // Whenever the selection changes, by the user or by the program (-1 after Clear).
    void SelectionChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Select(int index);
    QRect PictureArea() const;
    QRectF DotRect(int index) const;
    void PaintDots(QPainter& painter) const;

    QList<QPixmap> pictures_;
    int selected_ = -1;
};

}  // namespace Pindeck
