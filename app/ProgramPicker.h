#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/ForegroundWatcher.h"

class QTimer;

namespace Pindeck {

// The window in front now. Empty with `whyNot` set when this desktop cannot tell; empty with
// `whyNot` left empty when no window is in front.
using FrontWindowSource =
    std::function<std::optional<Tambo::platform::ForegroundWindow>(std::string& whyNot)>;

// The desktop's own answer, read through its watcher of the window in front (opened for each
// reading: picking a program is rare).
FrontWindowSource DesktopFrontWindow();

// Picks the program the user brings to the front: counts down a few seconds, so the user can
// switch to it, then reads the window in front. Pindeck's own windows do not count.
class ProgramPicker final : public QObject {
    Q_OBJECT

public:
    static constexpr int kSeconds = 5;

    // `ownPid` is this process's id: a window of it is Pindeck's own.
    ProgramPicker(FrontWindowSource frontWindow, std::uint32_t ownPid, QObject* parent);

    // How long one second of the countdown lasts (tests make it short).
    void SetStepMs(int stepMs);
    // Starts counting down from kSeconds; does nothing while counting.
    void Start();
    bool IsCounting() const;

signals:
    // The seconds left, from kSeconds down to 1, once each.
    void SecondsLeft(int seconds);
    // The program in front, once the countdown is over.
    void Picked(const Tambo::platform::ForegroundWindow& window);
    // Why no program could be picked, in words for the user.
    void NotPicked(const QString& why);

private:
    void Step();
    void ReadFrontWindow();

    FrontWindowSource frontWindow_;
    std::uint32_t ownPid_;
    QTimer* timer_;
    int secondsLeft_ = 0;
};

}  // namespace Pindeck
