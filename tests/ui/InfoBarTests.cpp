#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "UiTestSupport.h"
#include "ui/InfoBar.h"

using namespace Pindeck;

class InfoBarTests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void closedBarIsHiddenAndTakesNoRoom_data();
    void closedBarIsHiddenAndTakesNoRoom();

private:
    QWidget* window_ = nullptr;
    InfoBar* bar_ = nullptr;
    QLabel* below_ = nullptr;
};

void InfoBarTests::init() {
    window_ = new QWidget;
    window_->resize(400, 300);
    auto* column = new QVBoxLayout(window_);
    column->setContentsMargins(0, 0, 0, 0);
    bar_ = new InfoBar(window_);
    bar_->SetSeverity(Severity::Success);
    bar_->SetTitle("Saved");
    bar_->SetMessage("The profile was saved.");
    below_ = new QLabel("The rest of the page", window_);
    column->addWidget(bar_);
    column->addWidget(below_);
    column->addStretch();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
}

void InfoBarTests::cleanup() {
    delete window_;
}

void InfoBarTests::closedBarIsHiddenAndTakesNoRoom_data() {
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<int>("closedSignals");
    QTest::newRow("closed with its close button") << true << 1;
    QTest::newRow("closed by the page") << false << 0;
}

void InfoBarTests::closedBarIsHiddenAndTakesNoRoom() {
    QFETCH(bool, byUser);
    QFETCH(int, closedSignals);
    QVERIFY2(!bar_->IsOpen() && !bar_->isVisible(), "a new bar starts closed");
    const int topWhenClosed = below_->y();

    bar_->SetOpen(true);
    QVERIFY(bar_->IsOpen());
    QVERIFY(bar_->isVisible());
    QTRY_VERIFY(below_->y() >= bar_->geometry().bottom());

    QSignalSpy closed(bar_, &InfoBar::Closed);
    if (byUser) {
        QAbstractButton* close = nullptr;
        for (QAbstractButton* button : bar_->findChildren<QAbstractButton*>()) {
            if (button->accessibleName() == "Close") {
                close = button;
            }
        }
        QVERIFY2(close != nullptr && close->isVisible(), "a visible button named Close");
        QTest::mouseClick(close, Qt::LeftButton);
    } else {
        bar_->SetOpen(false);
    }

    QCOMPARE(closed.count(), closedSignals);
    QVERIFY(!bar_->IsOpen());
    QVERIFY(!bar_->isVisible());
    QTRY_COMPARE(below_->y(), topWhenClosed);
}

PINDECK_QT_TEST_MAIN(InfoBarTests)
#include "InfoBarTests.moc"
