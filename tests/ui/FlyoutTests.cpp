#include <QAccessible>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "UiTestSupport.h"
#include "ui/Flyout.h"

using namespace Pindeck;
using Testing::NestedLoopProbe;

class FlyoutTests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clickOpensTheMenuBelowTheButtonWithoutBlocking();
    void itemsAreNamedByTheirText();

private:
    QWidget* window_ = nullptr;
    QPushButton* button_ = nullptr;
    QMenu* menu_ = nullptr;
};

void FlyoutTests::init() {
    window_ = new QWidget;
    window_->setGeometry(20, 20, 300, 200);
    button_ = new QPushButton("Edit binding 1", window_);
    menu_ = new QMenu(window_);
    menu_->addAction("Bind");
    menu_->addAction("&Clear");
    auto* column = new QVBoxLayout(window_);
    column->addWidget(button_);
    column->addStretch();
    AttachFlyout(button_, menu_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
}

void FlyoutTests::cleanup() {
    delete window_;
}

void FlyoutTests::clickOpensTheMenuBelowTheButtonWithoutBlocking() {
    QSignalSpy triggered(menu_, &QMenu::triggered);
    NestedLoopProbe probe([this] { menu_->close(); });
    QTest::mouseClick(button_, Qt::LeftButton);
    probe.CallReturned();

    QVERIFY2(!probe.RanInsideCall(), "the click ran an event loop of its own");
    QVERIFY(menu_->isVisible());
    const QPoint buttonBottomLeft = button_->mapToGlobal(QPoint(0, button_->height()));
    QVERIFY(std::abs(menu_->geometry().top() - buttonBottomLeft.y()) <= 2);
    QVERIFY(std::abs(menu_->geometry().left() - buttonBottomLeft.x()) <= 2);

    QTest::keyClick(menu_, Qt::Key_Down);
    QTest::keyClick(menu_, Qt::Key_Return);
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.at(0).at(0).value<QAction*>()->text(), QStringLiteral("Bind"));
    QVERIFY(!menu_->isVisible());
}

void FlyoutTests::itemsAreNamedByTheirText() {
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(menu_);
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->childCount(), 2);
    QCOMPARE(menu->child(0)->text(QAccessible::Name), QStringLiteral("Bind"));
    QCOMPARE(menu->child(1)->text(QAccessible::Name), QStringLiteral("Clear"));
}

PINDECK_QT_TEST_MAIN(FlyoutTests)
#include "FlyoutTests.moc"
