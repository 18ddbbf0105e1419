#include "MainTips.h"

#include <QCoreApplication>
#include <QTimer>

#include "ui/TeachingTip.h"

namespace Pindeck {
namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("MainPage", text);
}

}  // namespace

TeachingTip* MainTips::MakeFirstTimeTip(QWidget* page) {
    auto* tip = new TeachingTip(page);
    tip->setObjectName("FirstTimeTip");
    tip->SetTitle(Tr("Choose a profile"));
    tip->SetSubtitle(
        Tr("Your ready-made profiles are here. Pick one, then switch the controller on."));
    tip->setAccessibleName(tip->Title() + ". " + tip->Subtitle());
    // Beside the list, over the drawn box: below it, it would hide the controller switch and the
    // profile buttons the person needs next.
    tip->SetPreferredPlacement(TeachingTip::Placement::Left);
    return tip;
}

TeachingTip* MainTips::MakeDeleteAllTip(QWidget* page) {
    auto* tip = new TeachingTip(page);
    tip->setObjectName("DeleteAllTip");
    tip->SetTitle(Tr("Delete all data?"));
    tip->SetSubtitle(
        Tr("Every profile, button binding and setting is removed and "
           "Pindeck closes. This cannot be undone."));
    tip->SetActionButton(Tr("Delete everything"));
    tip->setAccessibleName(tip->Title());
    return tip;
}

void MainTips::OpenAt(TeachingTip* tip, QWidget* target, int closeAfterMs) {
    tip->SetTarget(target);
    tip->SetOpen(true);
    if (closeAfterMs > 0) {
        QTimer::singleShot(closeAfterMs, tip, [tip] { tip->SetOpen(false); });
    }
}

}  // namespace Pindeck
