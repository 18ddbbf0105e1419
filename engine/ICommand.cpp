#include "ICommand.h"

#include <utility>

#include "CommandContext.h"

namespace Tambo {

ICommand::ICommand(std::shared_ptr<CommandContext> context, std::u16string code)
    : context_(std::move(context)), code(std::move(code)) {}

void ICommand::Repeat() {
    Press();
    if (context_->timings.sendUpKeyOnKeyRepeat.load()) {
        context_->Pause(context_->timings.repeatPressReleaseMs.load());
        Release();
    }
}

}  // namespace Tambo
