// The owner holds the one count of a named semaphore; a later start finds it taken and adds one
// to a second semaphore, of show requests, that the owner waits on (each wait takes one request,
// so none is lost to another). Both live in the session's namespace, and the system destroys
// them with their last handle, so an owner that was killed leaves nothing behind. A semaphore,
// not a mutex, for the owner: a mutex would let a second claim on the owner's own thread through.

#include <windows.h>

#include <QWinEventNotifier>
#include <iterator>
#include <memory>

#include "SingleInstance.h"
#include "storage/Win32ErrorText.h"

namespace Pindeck {
namespace {

constexpr LONG kMostShowRequests = 1024;

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

QString LastErrorText() {
    return QString::fromStdString(storage::Win32ErrorText(GetLastError()));
}

}  // namespace

struct SingleInstance::Guard {
    Handle owner;
    Handle showRequests;
    QWinEventNotifier* notifier;  // a child of the instance
};

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() {
    if (guard_) {
        delete guard_->notifier;  // stops waiting before the handle closes
        ReleaseSemaphore(guard_->owner.get(), 1, nullptr);
    }
}

QString SingleInstance::NameFor(const QString& dataFolder) {
    wchar_t user[256 + 1] = {};
    DWORD length = static_cast<DWORD>(std::size(user));
    const QString userName = GetUserNameW(user, &length) ? QString::fromWCharArray(user) : "";
    // Backslashes would be read as namespace separators.
    return QString("Local\\Pindeck-%1-%2")
        .arg(QString(userName).replace('\\', '_'), FolderHash(dataFolder));
}

void SingleInstance::ClaimName(const QString& name) {
    Handle showRequests(
        CreateSemaphoreW(nullptr, 0, kMostShowRequests, (name + "-show").toStdWString().c_str()));
    Handle owner(CreateSemaphoreW(nullptr, 1, 1, (name + "-owner").toStdWString().c_str()));
    if (!showRequests || !owner) {
        problem_ = LastErrorText();
        return;
    }
    if (WaitForSingleObject(owner.get(), 0) != WAIT_OBJECT_0) {
        ReleaseSemaphore(showRequests.get(), 1, nullptr);
        outcome_ = Outcome::HandedOver;
        return;
    }
    outcome_ = Outcome::Owner;
    auto* notifier = new QWinEventNotifier(showRequests.get(), this);
    connect(notifier, &QWinEventNotifier::activated, this, [this] { emit ShowRequested(); });
    guard_ = std::make_unique<Guard>(Guard{std::move(owner), std::move(showRequests), notifier});
}

}  // namespace Pindeck
