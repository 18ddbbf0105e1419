// Renders every control in the program's theme, at scale 1 and 2 (CTest sets QT_SCALE_FACTOR), and
// holds each picture against its reference in docs/images/controls (see PictureCheck): a control
// that changes unnoticed fails here.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "PictureCheck.h"
#include "UiTestSupport.h"
#include "ui/CloseIcon.h"
#include "ui/ContentDialog.h"
#include "ui/DrillInTransition.h"
#include "ui/EditIcon.h"
#include "ui/FlipView.h"
#include "ui/Flyout.h"
#include "ui/InfoBar.h"
#include "ui/TeachingTip.h"
#include "ui/Theme.h"
#include "ui/ToggleSwitch.h"

using namespace Pindeck;

namespace {

// A stand-in for the box backgrounds: a 1280 x 720 picture with a gradient and a label.
QPixmap MakeBackground(const QColor& top, const QColor& bottom, const QString& label) {
    QPixmap picture(1280, 720);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, 720);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(96);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, label);
    return picture;
}

QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setMinimumWidth(140);
    return label;
}

}  // namespace

class ScreenshotTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void toggleSwitch();
    void infoBar();
    void teachingTip_data();
    void teachingTip();
    void contentDialog();
    void flipView();
    void icons();
    void flyout();
    void themeGallery();
    void drillIn();

private:
    // Shows the window, lets it settle, and saves it (or `part` of it) as NAME@Nx.png.
    void Save(QWidget* window, const QString& name, QWidget* part = nullptr);
};

void ScreenshotTests::initTestCase() {}

void ScreenshotTests::Save(QWidget* window, const QString& name, QWidget* part) {
    if (!window->isVisible()) {
        window->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QString problem =
        Testing::PictureCheck::Check((part != nullptr ? part : window)->grab(), name);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void ScreenshotTests::toggleSwitch() {
    QWidget window;
    auto* form = new QFormLayout(&window);
    form->setContentsMargins(16, 16, 16, 16);
    form->setVerticalSpacing(12);
    const auto add = [&](const QString& caption, bool checked, bool enabled) {
        auto* toggle = new ToggleSwitch(&window);
        toggle->setChecked(checked);
        toggle->setEnabled(enabled);
        form->addRow(Caption(caption, &window), toggle);
        return toggle;
    };
    add("Off", false, true);
    add("On", true, true);
    add("Disabled, off", false, false);
    add("Disabled, on", true, false);
    ToggleSwitch* focused = add("Focused", true, true);
    add("Custom text", true, true)->SetOnOffText("Recording", "Not recording");
    add("No text", false, true)->SetOnOffText("", "");
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    focused->setFocus();
    Save(&window, "toggle-switch");
}

void ScreenshotTests::infoBar() {
    QWidget window;
    window.resize(520, 500);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    const auto add = [&](Severity severity, const QString& title, const QString& message) {
        auto* bar = new InfoBar(&window);
        bar->SetSeverity(severity);
        bar->SetTitle(title);
        bar->SetMessage(message);
        bar->SetOpen(true);
        column->addWidget(bar);
    };
    add(Severity::Informational, "Tip", "Press a box button to see what it plays.");
    add(Severity::Success, "Saved", "The profile was saved.");
    add(Severity::Warning, "No box", "Plug the button box in; Pindeck finds it on its own.");
    add(Severity::Error, "Not saved",
        "The profile file could not be written. The old file was kept; check that the data "
        "folder is writable and try again.");
    add(Severity::Success, "Profile deleted", "");
    add(Severity::Informational, "", "A message without a title.");
    column->addStretch();
    Save(&window, "info-bar");
}

void ScreenshotTests::teachingTip_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("target");
    QTest::addColumn<bool>("withAction");
    QTest::newRow("below") << "teaching-tip-below" << QRect(40, 30, 150, 32) << true;
    QTest::newRow("above") << "teaching-tip-above" << QRect(330, 300, 150, 32) << false;
    QTest::newRow("at the edge") << "teaching-tip-edge" << QRect(476, 8, 36, 32) << true;
}

void ScreenshotTests::teachingTip() {
    QFETCH(QString, name);
    QFETCH(QRect, target);
    QFETCH(bool, withAction);
    QWidget page;
    page.resize(520, 360);
    auto* background = new QLabel(
        "The page's own content lies under the tip. The tip is drawn over it, with its arrow "
        "pointing at the button it explains.",
        &page);
    background->setWordWrap(true);
    background->setGeometry(20, 120, 480, 80);
    auto* button = new QPushButton(withAction ? "Delete all data" : "New profile", &page);
    button->setGeometry(target);
    auto* tip = new TeachingTip(&page);
    tip->SetTarget(button);
    tip->SetTitle(withAction ? "Delete everything?" : "Your first profile");
    tip->SetSubtitle(withAction
                         ? "Every profile, binding and setting is removed. This cannot be undone."
                         : "Start here: a profile says what each button of the box plays.");
    if (withAction) {
        tip->SetActionButton("Delete everything");
    }
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    tip->SetOpen(true);
    Save(&page, name);
}

void ScreenshotTests::contentDialog() {
    QWidget window;
    window.resize(600, 420);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* dialog = new ContentDialog(&window);
    dialog->SetTitle("Choose your box");
    auto* choices = new QWidget;
    auto* column = new QVBoxLayout(choices);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel("Which button box is plugged in?"));
    for (const char* model : {"Wired", "Wireless", "Bluetooth", "Wired V3", "Tav-14", "Dex-14"}) {
        auto* choice = new QRadioButton(model);
        choice->setChecked(QString(model) == "Wireless");
        column->addWidget(choice);
    }
    dialog->SetContent(choices);
    dialog->SetPrimaryButtonText("Continue");
    dialog->SetCloseButtonText("Cancel");
    dialog->ShowAsync();
    Save(dialog, "content-dialog");
    dialog->done(QDialog::Rejected);
}

void ScreenshotTests::flipView() {
    QWidget window;
    window.resize(440, 300);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(16, 16, 16, 16);
    auto* view = new FlipView(&window);
    view->AddItem(MakeBackground(QColor(0x1b, 0x5e, 0x20), QColor(0x0d, 0x2b, 0x10), "Fairway"));
    view->AddItem(MakeBackground(QColor(0x15, 0x65, 0xc0), QColor(0x0b, 0x2a, 0x55), "Water"));
    view->AddItem(MakeBackground(QColor(0xc8, 0xa9, 0x6e), QColor(0x6d, 0x55, 0x2b), "Bunker"));
    view->AddItem(MakeBackground(QColor(0x44, 0x44, 0x44), QColor(0x11, 0x11, 0x11), "Night"));
    view->SetSelectedIndex(1);
    column->addWidget(view);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    Save(&window, "flip-view");
}

void ScreenshotTests::icons() {
    QWidget window;
    auto* grid = new QVBoxLayout(&window);
    grid->setContentsMargins(16, 16, 16, 16);
    for (const bool edit : {true, false}) {
        auto* row = new QHBoxLayout;
        for (const int size : {16, 20, 24, 32}) {
            for (const bool enabled : {true, false}) {
                auto* button = new QToolButton(&window);
                const QColor color = window.palette().color(QPalette::WindowText);
                button->setIcon(edit ? MakeEditIcon(color) : MakeCloseIcon(color));
                button->setIconSize(QSize(size, size));
                button->setEnabled(enabled);
                row->addWidget(button, 0, Qt::AlignBottom);
            }
        }
        row->addStretch();
        grid->addLayout(row);
    }
    auto* labelled = new QPushButton(MakeEditIcon(window.palette().color(QPalette::ButtonText)),
                                     "Edit profile", &window);
    grid->addWidget(labelled, 0, Qt::AlignLeft);
    Save(&window, "icons");
}

void ScreenshotTests::flyout() {
    QWidget window;
    window.setGeometry(40, 40, 320, 200);
    auto* column = new QVBoxLayout(&window);
    auto* button = new QToolButton(&window);
    button->setIcon(MakeEditIcon(window.palette().color(QPalette::WindowText)));
    button->setAccessibleName("Edit slot 1");
    auto* menu = new QMenu(&window);
    menu->addAction("Preset");
    menu->addAction("Custom");
    menu->addSeparator();
    menu->addAction("Clear");
    AttachFlyout(button, menu);
    column->addWidget(button, 0, Qt::AlignLeft);
    column->addStretch();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Down);
    // The menu is a window of its own: it is drawn into the picture of the page where it opened.
    QPixmap picture = window.grab();
    {
        QPainter painter(&picture);
        painter.drawPixmap(window.mapFromGlobal(menu->pos()), menu->grab());
    }
    menu->close();
    const QString problem = Testing::PictureCheck::Check(picture, "flyout");
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void ScreenshotTests::themeGallery() {
    QWidget window;
    window.resize(560, 460);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(&window);
    QMenu* menu = bar->addMenu("Menu");
    menu->addAction("How it works");
    menu->addAction("Button bindings");
    menu->addAction("Delete all data");
    column->setMenuBar(bar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(12);
    column->addLayout(body);
    auto* buttons = new QHBoxLayout;
    auto* primary = new QPushButton("Save profile", &window);
    MarkPrimary(primary);
    auto* focused = new QPushButton("Cancel", &window);
    auto* disabled = new QPushButton("Disabled", &window);
    disabled->setEnabled(false);
    auto* disabledPrimary = new QPushButton("Disabled primary", &window);
    MarkPrimary(disabledPrimary);
    disabledPrimary->setEnabled(false);
    for (QPushButton* button : {primary, focused, disabled, disabledPrimary}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    body->addLayout(buttons);

    auto* form = new QFormLayout;
    auto* profile = new QComboBox(&window);
    profile->addItems({"GSPro", "TGC 2019", "E6 Connect"});
    auto* profileLabel = new QLabel("Profile", &window);
    profileLabel->setBuddy(profile);
    form->addRow(profileLabel, profile);
    auto* name = new QLineEdit(&window);
    name->setPlaceholderText("Profile name");
    form->addRow("Name", name);
    auto* disabledEdit = new QLineEdit("Cannot change", &window);
    disabledEdit->setEnabled(false);
    form->addRow("Disabled", disabledEdit);
    form->addRow("Controller", new ToggleSwitch(&window));
    auto* check = new QCheckBox("Send the key up when repeating", &window);
    check->setChecked(true);
    form->addRow("", check);
    body->addLayout(form);

    auto* list = new QListWidget(&window);
    list->addItems({"Button 1: Mulligan", "Button 2: Aim left", "Button 3: Aim right",
                    "Button 4: Not Assigned"});
    list->setCurrentRow(1);
    body->addWidget(list);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    focused->setFocus();
    Save(&window, "theme-gallery");
}

// The drill-in's cover at three moments, over a page with some content.
void ScreenshotTests::drillIn() {
    QWidget frame;
    frame.resize(480, 300);
    auto* page = new QWidget(&frame);
    page->setGeometry(frame.rect());
    auto* column = new QVBoxLayout(page);
    column->addWidget(new QLabel("Button bindings"));
    auto* list = new QListWidget(page);
    list->addItems({"Box button 1", "Box button 2", "Box button 3"});
    column->addWidget(list);
    auto* save = new QPushButton("Save bindings");
    MarkPrimary(save);
    column->addWidget(save, 0, Qt::AlignRight);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto* cover = new DrillInTransition(&frame, page);
    cover->raise();
    cover->show();
    for (const double progress : {0.25, 0.5, 0.75}) {
        cover->SetProgress(progress);
        Save(&frame, QString("drill-in-%1").arg(int(progress * 100)));
    }
}

PINDECK_QT_TEST_MAIN(ScreenshotTests)
#include "ScreenshotTests.moc"
