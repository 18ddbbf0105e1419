#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

#include "UiTestSupport.h"
#include "ui/Theme.h"

using namespace Pindeck;

namespace {

double Luminance(const QColor& color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

}  // namespace

class ThemeTests : public QObject {
    Q_OBJECT

private slots:
    void colorsContrastWithTheirSurface_data();
    void colorsContrastWithTheirSurface();
    void primaryButtonsAreFilledWithTheAccent_data();
    void primaryButtonsAreFilledWithTheAccent();
};

// Text at least 4.5:1 (WCAG AA), disabled text 3:1, the accent as a control color 3:1.
void ThemeTests::colorsContrastWithTheirSurface_data() {
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<QPalette::ColorRole>("foreground");
    QTest::addColumn<QPalette::ColorRole>("background");
    QTest::addColumn<double>("minimum");
    const auto row = [](const char* name, QPalette::ColorGroup group, QPalette::ColorRole fore,
                        QPalette::ColorRole back, double minimum) {
        QTest::newRow(name) << group << fore << back << minimum;
    };
    using P = QPalette;
    row("window text", P::Active, P::WindowText, P::Window, 7.0);
    row("text on panels", P::Active, P::Text, P::Base, 4.5);
    row("button text", P::Active, P::ButtonText, P::Button, 4.5);
    row("text on the accent", P::Active, P::HighlightedText, P::Highlight, 4.5);
    row("placeholder text", P::Active, P::PlaceholderText, P::Base, 4.5);
    row("tool tip text", P::Active, P::ToolTipText, P::ToolTipBase, 4.5);
    row("links", P::Active, P::Link, P::Window, 4.5);
    row("accent on the window", P::Active, P::Highlight, P::Window, 3.0);
    row("accent on panels", P::Active, P::Highlight, P::Base, 3.0);
    row("disabled window text", P::Disabled, P::WindowText, P::Window, 3.0);
    row("disabled button text", P::Disabled, P::ButtonText, P::Button, 3.0);
    row("disabled text on panels", P::Disabled, P::Text, P::Base, 3.0);
    row("inactive window text", P::Inactive, P::WindowText, P::Window, 7.0);
}

void ThemeTests::colorsContrastWithTheirSurface() {
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(QPalette::ColorRole, foreground);
    QFETCH(QPalette::ColorRole, background);
    QFETCH(double, minimum);
    const QPalette palette = QApplication::palette();
    const double contrast =
        Contrast(palette.color(group, foreground), palette.color(group, background));
    QVERIFY2(contrast >= minimum, qPrintable(QString("contrast %1").arg(contrast)));
}

void ThemeTests::primaryButtonsAreFilledWithTheAccent_data() {
    QTest::addColumn<QString>("when");
    QTest::newRow("marked before it is shown") << "before";
    QTest::newRow("marked while on screen") << "after";
    QTest::newRow("not marked") << "never";
}

void ThemeTests::primaryButtonsAreFilledWithTheAccent() {
    QFETCH(QString, when);
    QWidget window;
    auto* button = new QPushButton("Continue", &window);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(button);
    if (when == "before") {
        MarkPrimary(button);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (when == "after") {
        MarkPrimary(button);
    }

    // Left of the text, clear of the rounded corners.
    const QImage image = button->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QColor fill = image.pixelColor(QPoint(int(8 * ratio), int(button->height() / 2 * ratio)));
    if (when == "never") {
        QVERIFY(Distance(fill, AccentColor()) > 100);
    } else {
        QVERIFY2(Distance(fill, AccentColor()) < 12, qPrintable(fill.name()));
    }
}

PINDECK_QT_TEST_MAIN(ThemeTests)
#include "ThemeTests.moc"
