#include "UiTestSupport.h"

#include <QTimer>
#include <utility>

#include "ui/KeyboardActivation.h"
#include "ui/RootFrame.h"
#include "ui/Theme.h"

namespace Pindeck::Testing {

void PrepareApplication(QApplication& application) {
    ApplyTheme(application);
    ActivateButtonsWithReturn(application);
    RootFrame::SetAnimationsEnabled(false);
}

NestedLoopProbe::NestedLoopProbe(std::function<void()> unblock) : unblock_(std::move(unblock)) {
    QTimer::singleShot(0, this, [this] {
        if (!returned_) {
            ranInside_ = true;
            unblock_();
        }
    });
}

}  // namespace Pindeck::Testing
