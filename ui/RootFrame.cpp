#include "RootFrame.h"

#include <QStackedLayout>

#include "DrillInTransition.h"
#include "Page.h"
#include "PageRegistry.h"

namespace Pindeck {

bool RootFrame::animationsEnabled_ = true;

RootFrame::RootFrame(const PageRegistry& registry, QWidget* parent)
    : QWidget(parent), registry_(registry), stack_(new QStackedLayout(this)) {
    stack_->setContentsMargins(0, 0, 0, 0);
}

bool RootFrame::Navigate(const QString& typeName, Transition transition) {
    const bool kept = registry_.IsKept(typeName);
    Page* arriving = PageFor(typeName, kept);
    if (arriving == nullptr) {
        emit NavigationFailed(typeName);
        return false;
    }
    Page* leaving = current_;
    const bool leavingKept = currentKept_;
    if (leaving != nullptr) {
        leaving->OnNavigatedFrom();
    }
    Show(arriving, typeName, kept);
    if (leaving != nullptr && leaving != arriving && !leavingKept) {
        Discard(leaving);
    }
    arriving->OnNavigatedTo();
    if (current_ != arriving) {
        return true;  // OnNavigatedTo went on to another page, which has reported itself
    }
    if (transition == Transition::DrillIn) {
        PlayDrillIn(arriving);
    }
    emit Navigated(typeName);
    return true;
}

Page* RootFrame::CurrentPage() const {
    return current_;
}

QString RootFrame::CurrentTypeName() const {
    return current_ ? currentTypeName_ : QString();
}

void RootFrame::SetAnimationsEnabled(bool enabled) {
    animationsEnabled_ = enabled;
}

// A kept page is reused; anything else is made afresh. The frame adopts a new page at once, so
// it always has a parent.
Page* RootFrame::PageFor(const QString& typeName, bool kept) {
    if (kept) {
        const auto found = keptPages_.find(typeName);
        if (found != keptPages_.end() && found->second) {
            return found->second;
        }
    }
    Page* page = registry_.Create(typeName);
    if (page == nullptr) {
        return nullptr;
    }
    stack_->addWidget(page);
    page->AttachToFrame(this);
    if (kept) {
        keptPages_[typeName] = page;
    }
    return page;
}

void RootFrame::Show(Page* page, const QString& typeName, bool kept) {
    if (transition_) {
        transition_->Finish();
    }
    current_ = page;
    currentTypeName_ = typeName;
    currentKept_ = kept;
    stack_->setCurrentWidget(page);
}

// The page may be running the very handler that navigated away from it: it is deleted only once
// control is back in the event loop.
void RootFrame::Discard(Page* page) {
    stack_->removeWidget(page);
    page->hide();
    page->deleteLater();
}

void RootFrame::PlayDrillIn(Page* page) {
    if (!animationsEnabled_ || !isVisible()) {
        return;
    }
    transition_ = new DrillInTransition(this, page);
    transition_->Start();
}

}  // namespace Pindeck
