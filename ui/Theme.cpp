#include "Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QVariant>
#include <utility>
#include <vector>

#include "ThemeStyle.h"

namespace Pindeck {

namespace {

// Every color of the theme, named by use. Contrast against the surface they sit on is at least
// 4.5:1 for text (disabled text 3:1) and 3:1 for the accent as a control color.
struct Colors {
    QColor window{0x1e, 0x1f, 0x22};
    QColor panel{0x2b, 0x2d, 0x31};  // inputs, lists, menus
    QColor alternatePanel{0x26, 0x28, 0x2c};
    QColor raised{0x30, 0x32, 0x37};  // tool tips and teaching tips
    QColor button{0x33, 0x36, 0x3b};
    QColor buttonHover{0x3c, 0x3f, 0x45};
    QColor buttonPressed{0x2a, 0x2c, 0x30};
    QColor border{0x4a, 0x4d, 0x54};
    QColor borderSubtle{0x3a, 0x3d, 0x42};
    QColor text{0xec, 0xed, 0xef};
    QColor placeholder{0x9a, 0x9e, 0xa4};
    QColor disabledText{0x82, 0x86, 0x8d};
    QColor disabledSurface{0x26, 0x28, 0x2c};
    QColor accent{0x5c, 0xb8, 0x74};  // fairway green
    QColor accentHover{0x6d, 0xc6, 0x84};
    QColor accentPressed{0x4e, 0xa5, 0x66};
    QColor accentText{0x0d, 0x1f, 0x12};  // text on the accent
    QColor accentDisabled{0x36, 0x4b, 0x3c};
    QColor accentDisabledText{0x93, 0xa0, 0x96};
    QColor selection{0x2f, 0x5a, 0x3b};  // selected list rows, under normal text
    QColor focus{0xec, 0xed, 0xef};
    QColor link{0x86, 0xd6, 0x9a};
};

const Colors kColors;

QPalette MakePalette() {
    const Colors& c = kColors;
    QPalette palette;
    palette.setColor(QPalette::Window, c.window);
    palette.setColor(QPalette::WindowText, c.text);
    palette.setColor(QPalette::Base, c.panel);
    palette.setColor(QPalette::AlternateBase, c.alternatePanel);
    palette.setColor(QPalette::ToolTipBase, c.raised);
    palette.setColor(QPalette::ToolTipText, c.text);
    palette.setColor(QPalette::PlaceholderText, c.placeholder);
    palette.setColor(QPalette::Text, c.text);
    palette.setColor(QPalette::Button, c.button);
    palette.setColor(QPalette::ButtonText, c.text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, c.border);
    palette.setColor(QPalette::Midlight, c.borderSubtle);
    palette.setColor(QPalette::Mid, c.buttonPressed);
    palette.setColor(QPalette::Dark, QColor(0x14, 0x15, 0x17));
    palette.setColor(QPalette::Shadow, QColor(0x0a, 0x0a, 0x0b));
    palette.setColor(QPalette::Highlight, c.accent);
    palette.setColor(QPalette::HighlightedText, c.accentText);
    palette.setColor(QPalette::Link, c.link);
    palette.setColor(QPalette::LinkVisited, c.link.darker(115));

    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        palette.setColor(QPalette::Disabled, role, c.disabledText);
    }
    palette.setColor(QPalette::Disabled, QPalette::Button, c.disabledSurface);
    palette.setColor(QPalette::Disabled, QPalette::Base, c.disabledSurface);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, c.accentDisabled);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, c.accentDisabledText);
    palette.setColor(QPalette::Disabled, QPalette::Light, c.borderSubtle);
    return palette;
}

// Written with @names for the colors above, filled in by MakeStyleSheet. Combo boxes, check
// boxes and radio buttons are drawn by ThemeStyle instead: a style-sheet combo box cannot draw
// its arrow without an image file.
constexpr char kStyleSheet[] = R"(
QPushButton {
    background-color: @button; color: @text;
    border: 1px solid @border; border-radius: 6px;
    padding: 5px 16px; min-height: 20px;
}
QPushButton:hover { background-color: @buttonHover; }
QPushButton:pressed { background-color: @buttonPressed; }
QPushButton:focus { border-color: @focus; }
QPushButton:disabled {
    background-color: @disabledSurface; color: @disabledText; border-color: @borderSubtle;
}
QPushButton[primary="true"] {
    background-color: @accent; color: @accentText; border-color: @accent; font-weight: bold;
}
QPushButton[primary="true"]:hover { background-color: @accentHover; border-color: @accentHover; }
QPushButton[primary="true"]:pressed {
    background-color: @accentPressed; border-color: @accentPressed;
}
QPushButton[primary="true"]:focus { border-color: @focus; }
QPushButton[primary="true"]:disabled {
    background-color: @accentDisabled; color: @accentDisabledText; border-color: @accentDisabled;
}
QToolButton {
    background-color: transparent; border: 1px solid transparent; border-radius: 6px;
    padding: 4px;
}
QToolButton:hover { background-color: @buttonHover; }
QToolButton:pressed { background-color: @buttonPressed; }
QToolButton:focus { border-color: @focus; }
QComboBox QAbstractItemView {
    background-color: @panel; border: 1px solid @border; padding: 4px; outline: 0;
    selection-background-color: @selection; selection-color: @text;
}
QComboBox QAbstractItemView::item { min-height: 26px; padding: 0 6px; }
QLineEdit {
    background-color: @panel; border: 1px solid @border; border-radius: 6px;
    padding: 4px 8px; min-height: 22px;
    selection-background-color: @accent; selection-color: @accentText;
}
QLineEdit:focus { border-color: @accent; }
QLineEdit:disabled { color: @disabledText; border-color: @borderSubtle; }
QListView {
    background-color: @panel; border: 1px solid @borderSubtle; border-radius: 6px;
    padding: 4px; outline: 0;
}
QListView:focus { border-color: @focus; }
QListView::item { padding: 6px 8px; border-radius: 4px; }
/* The binding lines wrap; the list view measures a wrapped line without the item's side padding,
   so the space at the sides is the list's own. */
QListView#BindingList { padding: 4px 10px; }
QListView#BindingList::item { padding: 3px 0; }
QListView::item:hover { background-color: @button; }
QListView::item:selected { background-color: @selection; color: @text; }
QMenuBar { background-color: @window; padding: 2px 4px; }
QMenuBar::item { padding: 5px 10px; border-radius: 4px; background: transparent; }
QMenuBar::item:selected { background-color: @button; }
QMenuBar::item:pressed { background-color: @buttonPressed; }
QMenu { background-color: @panel; border: 1px solid @border; padding: 4px; min-width: 120px; }
QMenu::item { padding: 6px 28px 6px 12px; border-radius: 4px; }
QMenu::item:selected { background-color: @buttonHover; }
QMenu::item:disabled { color: @disabledText; }
QMenu::separator { height: 1px; background: @borderSubtle; margin: 4px 8px; }
QToolTip { background-color: @raised; color: @text; border: 1px solid @border; padding: 4px; }
QPushButton[boxButton="true"] {
    background: transparent; border: 2px solid transparent; border-radius: 10px; padding: 0;
}
QPushButton[boxButton="true"]:hover { border-color: @borderSubtle; }
QPushButton[boxButton="true"]:focus { border-color: @focus; }
QPushButton[boxButton="true"][waitingForPress="true"] { background: green; }
QLabel#PageTitle { font-size: 17pt; font-weight: 600; }
QLabel[heading="true"] { font-size: 12pt; font-weight: 600; }
QLabel[secondary="true"] { color: @placeholder; }
QLabel[slotNumber="true"] { color: white; margin-left: 5px; padding-left: 10px; }
QLabel[slotText="true"] { color: white; margin-left: 5px; }
QLabel[holdText="true"] { color: @placeholder; margin-left: 5px; }
)";

QString MakeStyleSheet() {
    const Colors& c = kColors;
    // Longer names first, so "@accentText" is not read as "@accent" followed by "Text".
    const std::vector<std::pair<const char*, QColor>> names = {
        {"@accentDisabledText", c.accentDisabledText},
        {"@accentDisabled", c.accentDisabled},
        {"@accentPressed", c.accentPressed},
        {"@accentHover", c.accentHover},
        {"@accentText", c.accentText},
        {"@accent", c.accent},
        {"@buttonPressed", c.buttonPressed},
        {"@buttonHover", c.buttonHover},
        {"@button", c.button},
        {"@borderSubtle", c.borderSubtle},
        {"@border", c.border},
        {"@disabledSurface", c.disabledSurface},
        {"@disabledText", c.disabledText},
        {"@placeholder", c.placeholder},
        {"@selection", c.selection},
        {"@window", c.window},
        {"@panel", c.panel},
        {"@raised", c.raised},
        {"@focus", c.focus},
        {"@text", c.text},
    };
    QString sheet = QString::fromLatin1(kStyleSheet);
    for (const auto& [name, color] : names) {
        sheet.replace(QLatin1String(name), color.name());
    }
    return sheet;
}

}  // namespace

void ApplyTheme(QApplication& application) {
    application.setStyle(new ThemeStyle);
    application.setPalette(MakePalette());
    application.setStyleSheet(MakeStyleSheet());
}

void MarkPrimary(QAbstractButton* button) {
    button->setProperty("primary", true);
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->update();
}

QColor AccentColor() {
    return kColors.accent;
}

QColor MixColors(const QColor& from, const QColor& to, qreal amount) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * amount,
                            from.greenF() + (to.greenF() - from.greenF()) * amount,
                            from.blueF() + (to.blueF() - from.blueF()) * amount,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * amount);
}

}  // namespace Pindeck
