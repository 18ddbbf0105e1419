#include "NoticeArea.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace Pindeck {

NoticeArea::NoticeArea(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(6);
    hide();
}

InfoBar* NoticeArea::Notice(InfoBar*& notice, const char* name, Severity severity,
                            const QString& message) {
    if (!notice) {
        notice = new InfoBar(this);
        notice->setObjectName(name);
        notice->SetSeverity(severity);
        notice->installEventFilter(this);
        layout_->addWidget(notice);
    }
    if (!message.isEmpty()) {
        notice->SetMessage(message);
        notice->setAccessibleName(message);
    }
    return notice;
}

bool NoticeArea::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        ShowWhileANoticeIsOpen();
    }
    return QWidget::eventFilter(watched, event);
}

void NoticeArea::ShowWhileANoticeIsOpen() {
    bool anyOpen = false;
    for (const InfoBar* notice : findChildren<InfoBar*>(Qt::FindDirectChildrenOnly)) {
        anyOpen = anyOpen || notice->isVisibleTo(this);
    }
    setVisible(anyOpen);
}

void NoticeArea::Flash(InfoBar*& notice, const char* name, Severity severity,
                       const QString& message, int closeAfterMs) {
    Notice(notice, name, severity, message)->SetSeverity(severity);
    OpenFor(notice, closeAfterMs);
}

void NoticeArea::OpenFor(InfoBar* notice, int closeAfterMs) {
    if (!notice) {
        return;
    }
    notice->SetOpen(true);
    QTimer::singleShot(closeAfterMs, notice, [notice] { notice->SetOpen(false); });
}

}  // namespace Pindeck
