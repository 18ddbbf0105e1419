#include "ExplainPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "boxview/AssetPicture.h"
#include "boxview/BoxLayouts.h"
#include "ui/Controls.h"
#include "ui/DesignCanvas.h"
#include "ui/PageNames.h"
#include "ui/PindeckLogo.h"
#include "ui/RootFrame.h"

namespace Pindeck {
namespace {

struct Section {
    const char* title;
    const char* text;
};

// The explanation, a few short paragraphs.
const Section kSections[] = {
    {QT_TRANSLATE_NOOP("ExplainPage", "Your button box"),
     QT_TRANSLATE_NOOP("ExplainPage",
                       "The box next to your simulator is a game controller. Pindeck reads its "
                       "buttons and, for each press, types keys or clicks the mouse in the "
                       "program you are playing, just as if you had done it yourself.")},
    {QT_TRANSLATE_NOOP("ExplainPage", "Profiles"),
     QT_TRANSLATE_NOOP("ExplainPage",
                       "A profile says what every button of the box does: press a key, click, "
                       "move the cursor, wait, or switch to another profile. Choose the active "
                       "profile on the main page; the panel beside the box lists what each "
                       "button does, and clicking a drawn button shows its steps.")},
    {QT_TRANSLATE_NOOP("ExplainPage", "Presets"),
     QT_TRANSLATE_NOOP("ExplainPage",
                       "Pindeck comes with ready-made profiles for TGC, TGC 2019, GSPro, "
                       "OptiShot, E6 Connect and FSX Play. Use one as it is, or press Edit to "
                       "change it; New builds a profile of your own from named actions and from "
                       "keys and clicks you record.")},
    {QT_TRANSLATE_NOOP("ExplainPage", "A second action on hold"),
     QT_TRANSLATE_NOOP("ExplainPage",
                       "In the profile builder every button can get a second action, On hold. "
                       "Such a button does nothing as it goes down: let it go at once and its "
                       "own action plays; keep it down for the hold time (half a second, or as "
                       "set in Preferences) and the hold action plays instead, once. That gives "
                       "a small box more actions, and keeps a costly one such as a mulligan "
                       "away from a careless tap. On the drawn box such buttons carry an H.")},
    {QT_TRANSLATE_NOOP("ExplainPage", "The controller switch"),
     QT_TRANSLATE_NOOP("ExplainPage",
                       "Nothing is played until you switch the controller on. If the box is "
                       "unplugged the switch turns off by itself, and on again when the box "
                       "comes back.")},
    {QT_TRANSLATE_NOOP("ExplainPage", "Button bindings"),
     QT_TRANSLATE_NOOP("ExplainPage",
                       "If the buttons of your box do not match the drawing, open Button "
                       "bindings from the menu, choose a button on the drawing and press the "
                       "real button that should be it.")},
};

QWidget* MakeBoxPicture(QWidget* parent) {
    auto* canvas = new DesignCanvas(BoxLayouts::kDesignSize, parent);
    canvas->setObjectName("ExplainBoxPicture");
    canvas->SetBackground(AssetPicture(DefaultBackgroundAddress(), DefaultBackgroundAddress()));
    const QPixmap button = AssetPicture(DefaultButtonAddress(), DefaultButtonAddress());
    for (const QPointF& position : BoxLayouts::MainPagePositions(0)) {
        auto* picture = new QLabel(canvas);
        picture->setPixmap(button);
        picture->setScaledContents(true);
        canvas->Place(picture,
                      QRectF(position, QSizeF(BoxLayouts::kButtonSize, BoxLayouts::kButtonSize)));
    }
    canvas->setMinimumHeight(220);
    return canvas;
}

}  // namespace

ExplainPage::ExplainPage() {
    setObjectName("ExplainPage");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);

    auto* header = new QHBoxLayout;
    auto* ExplainBackButton = MakeButton(tr("Back"), "ExplainBackButton", this);
    connect(ExplainBackButton, &QPushButton::clicked, this,
            [this] { Frame()->Navigate(PageNames::kMainPage); });
    auto* logo = new QLabel(this);
    logo->setPixmap(PindeckLogo(40, devicePixelRatioF()));
    auto* title = MakePageTitle(tr("How Pindeck works"), this);
    header->addWidget(ExplainBackButton);
    header->addSpacing(12);
    header->addWidget(logo);
    header->addWidget(title, 1);
    layout->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* body = new QHBoxLayout(content);
    body->setSpacing(24);
    auto* text = new QVBoxLayout;
    text->setSpacing(6);
    for (const Section& section : kSections) {
        auto* heading = new QLabel(tr(section.title), content);
        heading->setProperty("heading", true);
        auto* paragraph = new QLabel(tr(section.text), content);
        paragraph->setWordWrap(true);
        paragraph->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->addWidget(heading);
        text->addWidget(paragraph);
        text->addSpacing(8);
    }
    text->addStretch(1);
    body->addLayout(text, 1);
    body->addWidget(MakeBoxPicture(content), 1, Qt::AlignTop);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
}

}  // namespace Pindeck
