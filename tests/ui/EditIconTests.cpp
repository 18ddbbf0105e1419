#include <QIcon>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/CloseIcon.h"
#include "ui/EditIcon.h"

using namespace Pindeck;

namespace {

struct Ink {
    QRect bounds;   // of every pixel with any ink
    int solid = 0;  // pixels (nearly) covered, in the icon's color
    int maxAlpha = 0;
};

Ink InkOf(const QImage& image, const QColor& color) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0) {
                continue;
            }
            ink.bounds |= QRect(x, y, 1, 1);
            ink.maxAlpha = std::max(ink.maxAlpha, pixel.alpha());
            const int distance = std::abs(pixel.red() - color.red()) +
                                 std::abs(pixel.green() - color.green()) +
                                 std::abs(pixel.blue() - color.blue());
            if (pixel.alpha() >= 192 && distance <= 6) {
                ++ink.solid;
            }
        }
    }
    return ink;
}

}  // namespace

class EditIconTests : public QObject {
    Q_OBJECT

private slots:
    void drawnSharpAtEverySizeAndScale_data();
    void drawnSharpAtEverySizeAndScale();
};

void EditIconTests::drawnSharpAtEverySizeAndScale_data() {
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("ratio");
    for (const char* icon : {"edit", "close"}) {
        for (const int size : {16, 20, 24, 32}) {
            for (const qreal ratio : {1.0, 2.0}) {
                QTest::addRow("%s %d px at %gx", icon, size, ratio)
                    << QString(icon) << size << ratio;
            }
        }
    }
}

// Drawn for the device pixels asked for: the ink spans the icon, stays off its edges, has strokes
// dense enough to read in the icon's color, and fades when disabled.
void EditIconTests::drawnSharpAtEverySizeAndScale() {
    QFETCH(QString, icon);
    QFETCH(int, size);
    QFETCH(qreal, ratio);
    const QColor color(0xec, 0xed, 0xef);
    const QIcon made = icon == "edit" ? MakeEditIcon(color) : MakeCloseIcon(color);
    const int pixels = int(size * ratio);

    const QPixmap normal = made.pixmap(QSize(size, size), ratio);
    QCOMPARE(normal.size(), QSize(pixels, pixels));
    QCOMPARE(normal.devicePixelRatio(), ratio);
    const Ink ink = InkOf(normal.toImage(), color);
    QVERIFY2(ink.bounds.width() >= pixels / 2 && ink.bounds.height() >= pixels / 2,
             "the drawing grows with the size");
    QVERIFY2(QRect(0, 0, pixels, pixels).contains(ink.bounds), "inside the square");
    QVERIFY2(ink.bounds.left() > 0 && ink.bounds.top() > 0, "not cut at the edges");
    QVERIFY2(ink.solid >= pixels / 2, "strokes dense enough to read");

    const QPixmap disabled = made.pixmap(QSize(size, size), ratio, QIcon::Disabled);
    QVERIFY(InkOf(disabled.toImage(), color).maxAlpha < 160);
}

PINDECK_QT_TEST_MAIN(EditIconTests)
#include "EditIconTests.moc"
