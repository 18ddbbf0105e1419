#include "MainMenu.h"

#include <QMenu>

namespace Pindeck {

MainMenu::MainMenu(QWidget* parent) : QMenuBar(parent), anchor_(new QWidget(this)) {
    setObjectName("MainMenuBar");
    setNativeMenuBar(false);
    QMenu* menu = addMenu(tr("Menu"));
    menu->setObjectName("Menu");
    menu->menuAction()->setObjectName("MenuAction");
    ExplainMenuItem = menu->addAction(tr("How it works"));
    ExplainMenuItem->setObjectName("ExplainMenuItem");
    KeybindsMenuItem = menu->addAction(tr("Button bindings"));
    KeybindsMenuItem->setObjectName("KeybindsMenuItem");
    menu->addSeparator();
    DeleteAllMenuItem = menu->addAction(tr("Delete all data"));
    DeleteAllMenuItem->setObjectName("DeleteAllMenuItem");
    menu->addSeparator();
    PreferencesMenuItem = menu->addAction(tr("Preferences"));
    PreferencesMenuItem->setObjectName("PreferencesMenuItem");
    RulesMenuItem = menu->addAction(tr("Automatic profiles"));
    RulesMenuItem->setObjectName("RulesMenuItem");
    menu->addSeparator();
    ExportMenuItem = menu->addAction(tr("Export profiles"));
    ExportMenuItem->setObjectName("ExportMenuItem");
    ImportMenuItem = menu->addAction(tr("Import profiles"));
    ImportMenuItem->setObjectName("ImportMenuItem");
    anchor_->setObjectName("MenuAnchor");
    anchor_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchor_->setFocusPolicy(Qt::NoFocus);
}

QWidget* MainMenu::TitleAnchor() {
    anchor_->setGeometry(actionGeometry(actions().front()));
    return anchor_;
}

}  // namespace Pindeck
