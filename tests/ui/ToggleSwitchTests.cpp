#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "UiTestSupport.h"
#include "ui/ToggleSwitch.h"

using namespace Pindeck;

namespace {

// How far apart two colors are, channel by channel.
int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

}  // namespace

class ToggleSwitchTests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyWayOfTogglingEmitsToggled_data();
    void everyWayOfTogglingEmitsToggled();
    void sizeHintFitsTheLongerTextInBothStates();
    void trackTakesTheAccentWhenOn();

private:
    void Toggle(const QString& way);

    QWidget* window_ = nullptr;
    ToggleSwitch* toggle_ = nullptr;
};

void ToggleSwitchTests::init() {
    window_ = new QWidget;
    auto* column = new QVBoxLayout(window_);
    toggle_ = new ToggleSwitch(window_);
    column->addWidget(toggle_);
    column->addStretch();
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    toggle_->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), toggle_);
}

void ToggleSwitchTests::cleanup() {
    delete window_;
}

// Keys go to whatever has the focus, as the user's would.
void ToggleSwitchTests::Toggle(const QString& way) {
    if (way == "setChecked") {
        toggle_->setChecked(!toggle_->isChecked());
    } else if (way == "click on the track") {
        QTest::mouseClick(toggle_, Qt::LeftButton, {}, QPoint(10, toggle_->height() / 2));
    } else if (way == "click on the text") {
        QTest::mouseClick(toggle_, Qt::LeftButton, {},
                          QPoint(toggle_->width() - 4, toggle_->height() / 2));
    } else if (way == "assistive technology") {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(toggle_);
        QVERIFY(accessible->state().checkable);
        QCOMPARE(bool(accessible->state().checked), toggle_->isChecked());
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions != nullptr);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
    } else {
        const Qt::Key key = way == "Space"    ? Qt::Key_Space
                            : way == "Return" ? Qt::Key_Return
                                              : Qt::Key_Enter;
        QTest::keyClick(static_cast<QWidget*>(nullptr), key);
    }
}

void ToggleSwitchTests::everyWayOfTogglingEmitsToggled_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("enabled");
    for (const char* way : {"setChecked", "click on the track", "click on the text", "Space",
                            "Return", "Enter", "assistive technology"}) {
        QTest::addRow("%s", way) << QString(way) << true;
    }
    for (const char* way : {"click on the track", "Space", "Return", "Enter"}) {
        QTest::addRow("%s while disabled", way) << QString(way) << false;
    }
}

void ToggleSwitchTests::everyWayOfTogglingEmitsToggled() {
    QFETCH(QString, way);
    QFETCH(bool, enabled);
    toggle_->setEnabled(enabled);
    QSignalSpy toggled(toggle_, &ToggleSwitch::toggled);

    Toggle(way);
    Toggle(way);

    if (!enabled) {
        QCOMPARE(toggled.count(), 0);
        QVERIFY(!toggle_->isChecked());
        return;
    }
    QCOMPARE(toggled.count(), 2);
    QCOMPARE(toggled.at(0).at(0).toBool(), true);
    QCOMPARE(toggled.at(1).at(0).toBool(), false);
    QVERIFY(!toggle_->isChecked());
}

void ToggleSwitchTests::sizeHintFitsTheLongerTextInBothStates() {
    toggle_->SetOnOffText("Recording", "Off");
    const QSize off = toggle_->sizeHint();
    toggle_->setChecked(true);
    QCOMPARE(toggle_->sizeHint(), off);
    const int longer = toggle_->fontMetrics().horizontalAdvance("Recording");
    toggle_->SetOnOffText("", "");
    const QSize bare = toggle_->sizeHint();
    QVERIFY2(off.width() >= bare.width() + longer, "the text is never clipped");
    QVERIFY(bare.height() >= toggle_->fontMetrics().height());
}

// Sampled just inside the track's left end, which the thumb leaves when the switch is on.
void ToggleSwitchTests::trackTakesTheAccentWhenOn() {
    const QColor accent = toggle_->palette().color(QPalette::Highlight);
    const auto trackColor = [this] {
        const QImage image = toggle_->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(QPoint(int(7 * ratio), int(toggle_->height() / 2 * ratio)));
    };
    QVERIFY(Distance(trackColor(), accent) > 60);
    toggle_->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(Distance(trackColor(), accent) < 30, 10000);
    toggle_->setChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(Distance(trackColor(), accent) > 60, 10000);
}

PINDECK_QT_TEST_MAIN(ToggleSwitchTests)
#include "ToggleSwitchTests.moc"
