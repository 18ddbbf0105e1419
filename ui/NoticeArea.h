#pragma once

#include <QWidget>

#include "InfoBar.h"

class QVBoxLayout;

namespace Pindeck {

// Where a page's notices slide in, one below the other. Each notice is made when it is first
// needed (most runs never show most of them) and kept for the next time. With no notice open
// the area is hidden and takes no room.
class NoticeArea final : public QWidget {
    Q_OBJECT

public:
    explicit NoticeArea(QWidget* parent);

    // The notice in `notice`, made on first use with this object name and severity; a message,
    // when given, becomes its text and accessible name.
    InfoBar* Notice(InfoBar*& notice, const char* name, Severity severity,
                    const QString& message = {});
    // Opens the notice and closes it again after `closeAfterMs`.
    static void OpenFor(InfoBar* notice, int closeAfterMs);
    // Notice and OpenFor in one: a message shown for a while.
    void Flash(InfoBar*& notice, const char* name, Severity severity, const QString& message,
               int closeAfterMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowWhileANoticeIsOpen();

    QVBoxLayout* layout_;
};

}  // namespace Pindeck
