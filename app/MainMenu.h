#pragma once

#include <QMenuBar>

class QAction;

namespace Pindeck {

// The main page's menu bar: one menu, Menu, with the page's commands in their order. Like the
// panel beside the box it only builds the elements; the main page runs them.
class MainMenu final : public QMenuBar {
    Q_OBJECT

public:
    explicit MainMenu(QWidget* parent);

    QAction* ExplainMenuItem = nullptr;
    QAction* KeybindsMenuItem = nullptr;
    QAction* DeleteAllMenuItem = nullptr;
    QAction* PreferencesMenuItem = nullptr;
    QAction* RulesMenuItem = nullptr;
    QAction* ExportMenuItem = nullptr;
    QAction* ImportMenuItem = nullptr;

    // A widget over the menu's title, for a tip to point at (a menu bar entry is not a widget).
    QWidget* TitleAnchor();

private:
    QWidget* anchor_;
};

}  // namespace Pindeck
