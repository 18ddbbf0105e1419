#pragma once

#include <functional>
#include <memory>

#include "CliContext.h"
#include "runtime/Runtime.h"
#include "storage/Console.h"

namespace pindeckctl {

// The console of a subcommand's data-file readers and writers. With --json, standard output
// carries only JSON, so all their messages go to standard error.
storage::Console MessagesConsole(CliContext& cli, bool json);

// A runtime over the data folder (--data-dir, or the user's) with the given services. Empty after
// a message on standard error when the data folder cannot be had.
std::unique_ptr<Pindeck::Runtime> OpenRuntime(CliContext& cli, Pindeck::RuntimeServices services);

// The same for a subcommand that never plays: commands are built into a recording platform, so
// nothing is injected, and no controller is opened.
std::unique_ptr<Pindeck::Runtime> OpenFileRuntime(CliContext& cli, storage::Console console);

// While alive, a stop request (the first Ctrl+C or SIGTERM) ends the runtime's plays at once, and
// a second one releases what the runtime holds down before the program ends at once.
class PlaysEndOnInterrupt {
public:
    PlaysEndOnInterrupt(CliContext& cli, Pindeck::Runtime& runtime);
    ~PlaysEndOnInterrupt();
    PlaysEndOnInterrupt(const PlaysEndOnInterrupt&) = delete;
    PlaysEndOnInterrupt& operator=(const PlaysEndOnInterrupt&) = delete;

private:
    Tambo::platform::StopSignal::Subscription onStop_;
};

// Ends the runtime in order; when a play did not end in time the program must not run the
// destructors of static objects under it (see CliContext::endAtOnce).
void ShutDown(Pindeck::Runtime& runtime, CliContext& cli);

}  // namespace pindeckctl
