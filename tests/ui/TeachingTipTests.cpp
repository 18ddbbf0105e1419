#include <QAbstractButton>
#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/TeachingTip.h"

using namespace Pindeck;

namespace {

QAbstractButton* ButtonNamed(QWidget* parent, const QString& accessibleName) {
    for (QAbstractButton* button : parent->findChildren<QAbstractButton*>()) {
        if (button->accessibleName() == accessibleName) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

class TeachingTipTests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void staysInsideThePageAndPointsAtItsTarget_data();
    void staysInsideThePageAndPointsAtItsTarget();
    void followsItsTargetWhenThePageIsResized();
    void openingFocusesCloseAndTabReachesTheAction();
    void escapeClosesIt_data();
    void escapeClosesIt();

private:
    void VerifyPointsAtTarget();

    QWidget* page_ = nullptr;
    QPushButton* target_ = nullptr;
    TeachingTip* tip_ = nullptr;
};

// The page's window is the page itself: the tip must stay inside it.
void TeachingTipTests::init() {
    page_ = new QWidget;
    page_->resize(500, 400);
    target_ = new QPushButton("Delete all data", page_);
    tip_ = new TeachingTip(page_);
    tip_->SetTitle("Delete everything?");
    tip_->SetSubtitle("Every profile, binding and setting is removed. This cannot be undone.");
    tip_->SetActionButton("Delete everything");
    tip_->SetTarget(target_);
    page_->show();
    page_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page_));
}

void TeachingTipTests::cleanup() {
    delete page_;
}

void TeachingTipTests::VerifyPointsAtTarget() {
    const QRect target = target_->geometry();
    QVERIFY2(page_->rect().contains(tip_->geometry()), "inside the page");
    const QPoint arrow = tip_->ArrowTip();
    if (tip_->CurrentPlacement() == TeachingTip::Placement::Left) {
        QVERIFY2(arrow.y() >= target.top() && arrow.y() <= target.bottom(), "beside the target");
        QVERIFY2(std::abs(arrow.x() - target.left()) <= 4, "touching the target's left edge");
        QVERIFY2(!tip_->geometry().intersects(target), "not over the target");
        return;
    }
    QVERIFY2(arrow.x() >= target.left() && arrow.x() <= target.right(), "over the target");
    const int edge = tip_->CurrentPlacement() == TeachingTip::Placement::Below ? target.bottom() + 1
                                                                               : target.top();
    QVERIFY2(std::abs(arrow.y() - edge) <= 4, "touching the target's near edge");
}

void TeachingTipTests::staysInsideThePageAndPointsAtItsTarget_data() {
    QTest::addColumn<QRect>("target");
    QTest::addColumn<TeachingTip::Placement>("preferred");
    QTest::addColumn<TeachingTip::Placement>("placement");
    using P = TeachingTip::Placement;
    QTest::newRow("top left corner") << QRect(0, 0, 120, 30) << P::Below << P::Below;
    QTest::newRow("top right corner") << QRect(380, 0, 120, 30) << P::Below << P::Below;
    QTest::newRow("small, at the right edge") << QRect(476, 40, 24, 24) << P::Below << P::Below;
    QTest::newRow("middle") << QRect(190, 180, 120, 30) << P::Below << P::Below;
    QTest::newRow("bottom left corner") << QRect(0, 370, 120, 30) << P::Below << P::Above;
    QTest::newRow("bottom right corner") << QRect(380, 370, 120, 30) << P::Below << P::Above;
    QTest::newRow("low, no room below") << QRect(190, 300, 120, 30) << P::Below << P::Above;
    QTest::newRow("left, room on the left") << QRect(380, 60, 120, 30) << P::Left << P::Left;
    QTest::newRow("left, at the bottom") << QRect(380, 370, 120, 30) << P::Left << P::Left;
    QTest::newRow("left, no room there") << QRect(100, 60, 120, 30) << P::Left << P::Below;
}

void TeachingTipTests::staysInsideThePageAndPointsAtItsTarget() {
    QFETCH(QRect, target);
    QFETCH(TeachingTip::Placement, preferred);
    QFETCH(TeachingTip::Placement, placement);
    target_->setGeometry(target);
    tip_->SetPreferredPlacement(preferred);
    // A widget made after the tip lies above it until the tip is raised.
    auto* later = new QWidget(page_);
    later->setGeometry(page_->rect());
    later->show();

    tip_->SetOpen(true);

    QVERIFY(tip_->IsOpen());
    QVERIFY(tip_->isVisible());
    QVERIFY2(!tip_->isWindow() && tip_->parentWidget() == page_, "a child of the page");
    QWidget* shown = page_->childAt(tip_->geometry().center());
    QVERIFY2(shown == tip_ || tip_->isAncestorOf(shown), "drawn over the page's other widgets");
    QCOMPARE(tip_->CurrentPlacement(), placement);
    VerifyPointsAtTarget();
}

void TeachingTipTests::followsItsTargetWhenThePageIsResized() {
    // The target keeps to the page's bottom-right corner through the layout.
    auto* grid = new QGridLayout(page_);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    grid->addWidget(target_, 1, 1);
    QTRY_VERIFY(target_->geometry().bottom() > 300);
    tip_->SetOpen(true);
    VerifyPointsAtTarget();

    page_->resize(700, 600);
    QTRY_VERIFY(target_->geometry().bottom() > 500);
    VerifyPointsAtTarget();

    page_->resize(360, 320);
    QTRY_VERIFY(target_->geometry().right() < 360);
    VerifyPointsAtTarget();
}

void TeachingTipTests::openingFocusesCloseAndTabReachesTheAction() {
    target_->setFocus();
    QSignalSpy action(tip_, &TeachingTip::ActionButtonClicked);
    tip_->SetOpen(true);

    QAbstractButton* close = ButtonNamed(tip_, "Close");
    QAbstractButton* deleteEverything = ButtonNamed(tip_, "Delete everything");
    QVERIFY(close != nullptr && deleteEverything != nullptr);
    QTRY_COMPARE(QApplication::focusWidget(), close);

    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), deleteEverything);
    QCOMPARE(action.count(), 0);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Space);
    QCOMPARE(action.count(), 1);
    QVERIFY2(tip_->IsOpen(), "the page decides what the action does, closing included");
}

void TeachingTipTests::escapeClosesIt_data() {
    QTest::addColumn<QString>("focused");
    QTest::newRow("focus on Close") << "Close";
    QTest::newRow("focus on the action") << "Delete everything";
}

void TeachingTipTests::escapeClosesIt() {
    QFETCH(QString, focused);
    target_->setFocus();
    tip_->SetOpen(true);
    ButtonNamed(tip_, focused)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), ButtonNamed(tip_, focused));
    QSignalSpy closed(tip_, &TeachingTip::Closed);

    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);

    QCOMPARE(closed.count(), 1);
    QVERIFY(!tip_->IsOpen());
    QVERIFY(!tip_->isVisible());
    QCOMPARE(QApplication::focusWidget(), target_);
}

PINDECK_QT_TEST_MAIN(TeachingTipTests)
#include "TeachingTipTests.moc"
