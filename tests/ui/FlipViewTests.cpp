#include <QSignalSpy>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/FlipView.h"

using namespace Pindeck;

namespace {

QPixmap Filled(const QSize& size, const QColor& color) {
    QPixmap picture(size);
    picture.fill(color);
    return picture;
}

QList<int> Indices(const QSignalSpy& spy) {
    QList<int> indices;
    for (const QList<QVariant>& arguments : spy) {
        indices << arguments.at(0).toInt();
    }
    return indices;
}

}  // namespace

class FlipViewTests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void arrowKeysStepAndStopAtTheEnds_data();
    void arrowKeysStepAndStopAtTheEnds();
    void programmaticSelectionIsReportedAndOutOfRangeIgnored_data();
    void programmaticSelectionIsReportedAndOutOfRangeIgnored();
    void addingToAnEmptyViewSelectsAndClearingDeselects();
    void picturesFitWithTheirAspectKept_data();
    void picturesFitWithTheirAspectKept();

private:
    void Fill(int count);

    FlipView* view_ = nullptr;
};

void FlipViewTests::init() {
    view_ = new FlipView;
    view_->resize(300, 300);
    view_->show();
    view_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view_));
    view_->setFocus();
}

void FlipViewTests::cleanup() {
    delete view_;
}

void FlipViewTests::Fill(int count) {
    for (int index = 0; index < count; ++index) {
        view_->AddItem(Filled({16, 9}, QColor::fromHsv(index * 40, 200, 200)));
    }
}

void FlipViewTests::arrowKeysStepAndStopAtTheEnds_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("Right from the first") << 3 << 0 << Qt::Key_Right << 1;
    QTest::newRow("Left from the last") << 3 << 2 << Qt::Key_Left << 1;
    QTest::newRow("Right at the last") << 3 << 2 << Qt::Key_Right << 2;
    QTest::newRow("Left at the first") << 3 << 0 << Qt::Key_Left << 0;
    QTest::newRow("Right with one picture") << 1 << 0 << Qt::Key_Right << 0;
    QTest::newRow("Right with none") << 0 << -1 << Qt::Key_Right << -1;
}

void FlipViewTests::arrowKeysStepAndStopAtTheEnds() {
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(Qt::Key, key);
    QFETCH(int, expected);
    Fill(count);
    view_->SetSelectedIndex(start);
    QSignalSpy changed(view_, &FlipView::SelectionChanged);

    QTRY_COMPARE(QApplication::focusWidget(), view_);
    QTest::keyClick(static_cast<QWidget*>(nullptr), key);

    QCOMPARE(view_->SelectedIndex(), expected);
    QCOMPARE(Indices(changed), expected == start ? QList<int>() : QList<int>{expected});
}

void FlipViewTests::programmaticSelectionIsReportedAndOutOfRangeIgnored_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("another picture") << 2 << 2;
    QTest::newRow("the selected one") << 0 << 0;
    QTest::newRow("minus one") << -1 << 0;
    QTest::newRow("one past the end") << 3 << 0;
    QTest::newRow("far beyond") << 1000 << 0;
}

void FlipViewTests::programmaticSelectionIsReportedAndOutOfRangeIgnored() {
    QFETCH(int, index);
    QFETCH(int, expected);
    Fill(3);
    QSignalSpy changed(view_, &FlipView::SelectionChanged);
    view_->SetSelectedIndex(index);
    QCOMPARE(view_->SelectedIndex(), expected);
    QCOMPARE(Indices(changed), expected == 0 ? QList<int>() : QList<int>{expected});
}

void FlipViewTests::addingToAnEmptyViewSelectsAndClearingDeselects() {
    QSignalSpy changed(view_, &FlipView::SelectionChanged);
    QCOMPARE(view_->SelectedIndex(), -1);
    Fill(2);
    QCOMPARE(view_->Count(), 2);
    QCOMPARE(view_->SelectedIndex(), 0);
    view_->SetSelectedIndex(1);
    view_->Clear();
    QCOMPARE(view_->Count(), 0);
    QCOMPARE(view_->SelectedIndex(), -1);
    QCOMPARE(Indices(changed), (QList<int>{0, 1, -1}));
}

// A red picture in a 300 x 280 picture area (less a 3-pixel margin for the focus ring): where it
// reaches shows whether it kept its shape.
void FlipViewTests::picturesFitWithTheirAspectKept_data() {
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    QTest::newRow("wide: full width, bands above and below")
        << QSize(200, 100) << QPoint(5, 140) << QPoint(150, 40);
    QTest::newRow("tall: full height, bands left and right")
        << QSize(100, 200) << QPoint(150, 5) << QPoint(40, 140);
    QTest::newRow("small: grows to fit") << QSize(20, 20) << QPoint(150, 274) << QPoint(8, 140);
}

void FlipViewTests::picturesFitWithTheirAspectKept() {
    QFETCH(QSize, pictureSize);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    view_->AddItem(Filled(pictureSize, Qt::red));
    const QImage image = view_->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    QCOMPARE(image.pixelColor(inside * ratio), QColor(Qt::red));
    QVERIFY(image.pixelColor(outside * ratio) != QColor(Qt::red));
}

PINDECK_QT_TEST_MAIN(FlipViewTests)
#include "FlipViewTests.moc"
