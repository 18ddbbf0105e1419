#include "ProgramPicker.h"

#include <QTimer>
#include <utility>

#include "platform/desktop/DesktopPlatform.h"

namespace Pindeck {

FrontWindowSource DesktopFrontWindow() {
    return [](std::string& whyNot) -> std::optional<Tambo::platform::ForegroundWindow> {
        const auto watcher = platform_desktop::OpenDesktopForegroundWatcher(whyNot);
        return watcher ? watcher->Current() : std::nullopt;
    };
}

ProgramPicker::ProgramPicker(FrontWindowSource frontWindow, std::uint32_t ownPid, QObject* parent)
    : QObject(parent),
      frontWindow_(std::move(frontWindow)),
      ownPid_(ownPid),
      timer_(new QTimer(this)) {
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &ProgramPicker::Step);
}

void ProgramPicker::SetStepMs(int stepMs) {
    timer_->setInterval(stepMs);
}

void ProgramPicker::Start() {
    if (IsCounting()) {
        return;
    }
    secondsLeft_ = kSeconds;
    emit SecondsLeft(secondsLeft_);
    timer_->start();
}

bool ProgramPicker::IsCounting() const {
    return timer_->isActive();
}

void ProgramPicker::Step() {
    --secondsLeft_;
    if (secondsLeft_ > 0) {
        emit SecondsLeft(secondsLeft_);
        return;
    }
    timer_->stop();
    ReadFrontWindow();
}

void ProgramPicker::ReadFrontWindow() {
    std::string whyNot;
    const std::optional<Tambo::platform::ForegroundWindow> window = frontWindow_(whyNot);
    if (!window) {
        emit NotPicked(whyNot.empty()
                           ? tr("No window was in front. Try again, and bring the program to "
                                "the front while the seconds count down.")
                           : tr("Pindeck cannot tell which program is in front: %1")
                                 .arg(QString::fromStdString(whyNot)));
        return;
    }
    if (ownPid_ != 0 && window->pid == ownPid_) {
        emit NotPicked(
            tr("Pindeck's own window was in front. Try again, and switch to the "
               "program while the seconds count down."));
        return;
    }
    if (window->executable.empty()) {
        emit NotPicked(tr("The desktop did not say which program owns the window in front."));
        return;
    }
    emit Picked(*window);
}

}  // namespace Pindeck
