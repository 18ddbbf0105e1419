#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace Pindeck {

// One Pindeck per user and data folder. The first start owns the data folder; a later start hands
// over to it (the owner is asked to show its window) and ends. Whatever a killed owner left
// behind never blocks a start, and of several starts at the same moment exactly one owns.
//
// Linux: a local socket that only this user can connect to, in $XDG_RUNTIME_DIR (or the
// temporary folder); a short lock serialises the check and the claim. Windows: a named semaphore
// held by the owner and another one the others count their requests on, in the session's
// namespace; the system removes both when the owner ends, however it ends.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        Owner,       // this process owns the data folder; ShowRequested tells of later starts
        HandedOver,  // another Pindeck owns it and was asked to show itself: end with status 0
        Unguarded,   // no owner answered and the claim failed (Problem says why): run anyway
    };

    // Needs a QCoreApplication; call it before anything else touches the data folder.
    static std::unique_ptr<SingleInstance> Claim(const QString& dataFolder);
    ~SingleInstance() override;

    Outcome GetOutcome() const { return outcome_; }
    bool HandedOver() const { return outcome_ == Outcome::HandedOver; }
    QString Problem() const { return problem_; }

    // The name the owner is found by: the user and a hash of the data folder's absolute path.
    // On Linux the socket's full path.
    static QString NameFor(const QString& dataFolder);

signals:
    // A later start handed over (on the owner's thread, from its event loop).
    void ShowRequested();

private:
    struct Guard;  // the system's objects that make this process the owner

    SingleInstance();
    void ClaimName(const QString& name);
    // The data folder as a short hash of its absolute path.
    static QString FolderHash(const QString& dataFolder);

    Outcome outcome_ = Outcome::Unguarded;
    QString problem_;
    std::unique_ptr<Guard> guard_;
};

}  // namespace Pindeck
