#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

#include "EngineTimings.h"
#include "HeldInput.h"
#include "KeyNames.h"
#include "NotificationQueue.h"
#include "ProfileStore.h"
#include "platform/InputRecord.h"
#include "platform/InputSink.h"
#include "platform/KeyPoster.h"
#include "platform/Sleeper.h"

namespace Tambo {

// The shared process state `MouseToggle` steps advance: one counter for every toggle command.
using ToggleIndex = std::atomic<std::int32_t>;

// The platform services commands play through.
struct PlatformServices {
    std::shared_ptr<platform::InputSink> inputSink;
    std::shared_ptr<platform::KeyPoster> keyPoster;
    std::shared_ptr<platform::Sleeper> sleeper;
};

// Everything a command reads or changes besides its own parameters: the platform services, the
// engine timings, the toggle counter, the notice queue, the key names and the profile store.
// One context serves one engine (normally one per process); every command keeps its context
// alive through a shared reference, so detached playing threads never outlive it.
//
// It also ends plays when the program ends: every record goes out through Send, which follows
// what is held down, and every pause through Pause, which a stop request ends at once. After
// StopPlays nothing new is pressed, plays end at their next command or pause, and
// ReleaseHeldInput lets go of whatever any play or live slot still holds. EndRunningPlays does the
// same for the plays running at that moment only (a change of profile): later plays run normally.
//
// Thread safety: every operation may be called from any thread. Sends are serialised by one lock
// (the platform's sink serialises them anyway), so a release can never overtake the press it
// releases.
class CommandContext {
public:
    // The plays started between two calls of EndRunningPlays: they end together.
    struct PlayRound {
        platform::StopSignal stop;
        int activePlays = 0;  // guarded by the context's playsMutex_
    };

    // One play of a sequence in progress, from before its thread starts until it ends. It
    // belongs to the round of plays running when it was made.
    class PlayTicket {
    public:
        explicit PlayTicket(std::shared_ptr<CommandContext> context);
        PlayTicket(PlayTicket&& other) noexcept = default;
        PlayTicket& operator=(PlayTicket&&) = delete;
        ~PlayTicket();

        // Called on the play's own thread before it plays: that thread's pauses and sends then
        // follow this play's round, so ending the round ends this play.
        void BindToThisThread() const;

    private:
        std::shared_ptr<CommandContext> context_;
        std::shared_ptr<PlayRound> round_;
    };

    explicit CommandContext(PlatformServices services);

    CommandContext(const CommandContext&) = delete;
    CommandContext& operator=(const CommandContext&) = delete;

    EngineTimings timings;
    ToggleIndex toggleIndex{0};
    NotificationQueue notifications;
    KeyNames keyNames;

    void Send(std::span<const platform::InputRecord> records) const;
    void Pause(std::int64_t milliseconds) const;
    void ResetToggle() { toggleIndex.store(0); }

    std::uint16_t ScanCode(std::uint32_t virtualKey) const;
    int ScreenWidth() const;
    int ScreenHeight() const;

    platform::KeyPoster& KeyPoster() const { return *services_.keyPoster; }

    // The store `ProfileSwitch` reaches; may be replaced while commands play. Held weakly: the
    // store usually owns this context through the commands it holds.
    void SetProfileStore(std::weak_ptr<ProfileStore> store);
    std::shared_ptr<ProfileStore> GetProfileStore() const;

    // Ends every play at its next command or pause (a pause in progress returns at once); from
    // then on sends carry only the releases of what is held. Cannot be undone.
    void StopPlays();
    // True after StopPlays, and on the thread of a play whose round was ended.
    bool PlaysStopped() const;
    // Ends the plays running now at their next command or pause and waits up to `timeout` for
    // them, then sends the release of every key and button still held down. Plays started later
    // run normally. False when some play was still running after `timeout`.
    bool EndRunningPlays(std::chrono::milliseconds timeout);
    // Waits until no play runs any more; false when some still run after `timeout`.
    bool WaitForPlaysToEnd(std::chrono::milliseconds timeout);
    // Sends the release of every key and mouse button that was sent down and not yet up.
    void ReleaseHeldInput();
    // The same, but gives up (false) when a send in progress keeps the send lock longer than
    // `timeout`: for ending the program at once.
    bool TryReleaseHeldInput(std::chrono::milliseconds timeout);
    bool HoldsInput() const;
    // Leaves what is held now to the program it was played into: ReleaseHeldInput will not
    // release it. For a play that ran to its end and left a key down on purpose ("DK 160").
    void ForgetHeldInput();

private:
    void SendReleasesLocked();

    PlatformServices services_;
    mutable std::mutex profileStoreMutex_;
    std::weak_ptr<ProfileStore> profileStore_;

    // The stop of the calling thread's play: its round's, or the program's for every other
    // thread (the dispatcher's live slots, a play run on the caller's thread).
    const platform::StopSignal& CurrentStop() const;

    platform::StopSignal playStop_;  // the program's: requested by StopPlays
    mutable std::timed_mutex sendMutex_;
    mutable HeldInput heldInput_;  // guarded by sendMutex_

    std::mutex playsMutex_;
    std::condition_variable playsEnded_;
    int activePlays_ = 0;                                               // guarded by playsMutex_
    std::shared_ptr<PlayRound> round_ = std::make_shared<PlayRound>();  // guarded by playsMutex_
};

}  // namespace Tambo
