#include "Controls.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "Theme.h"
#include "ToggleSwitch.h"

namespace Pindeck {

QLabel* MakePageTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setObjectName("PageTitle");
    return title;
}

QPushButton* MakeButton(const QString& text, const char* objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    return button;
}

QHBoxLayout* MakeActionRow(QPushButton* back, QPushButton* action) {
    action->setEnabled(false);
    MarkPrimary(action);
    auto* row = new QHBoxLayout;
    row->addWidget(back);
    row->addStretch(1);
    row->addWidget(action);
    return row;
}

ToggleSwitch* MakeSwitch(const char* objectName, const QString& accessibleName, QWidget* parent) {
    auto* toggle = new ToggleSwitch(parent);
    toggle->setObjectName(objectName);
    toggle->setAccessibleName(accessibleName);
    toggle->SetOnOffText(QCoreApplication::translate("Pindeck", "On"),
                         QCoreApplication::translate("Pindeck", "Off"));
    return toggle;
}

QListWidget* MakeList(const char* objectName, const QString& accessibleName, QWidget* parent,
                      QAbstractItemView::SelectionMode selection) {
    auto* list = new QListWidget(parent);
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    list->setSelectionMode(selection);
    return list;
}

}  // namespace Pindeck
