#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/InputSink.h"

namespace platform_desktop {

// Told when what is played stops reaching the window in front (a one-line reason) and when it
// reaches it again (empty), on the thread that sends.
using InputReachChanged = std::function<void(const std::optional<std::string>& whyNot)>;

// An input sink that sends through `inner` and, with each send, asks `whyNot` whether what it
// sends reaches the window in front; `changed` is told when the answer differs from the one
// before (the first answer counts as a change only when it is a reason). The records go out
// either way: the window in front may be changing.
std::shared_ptr<Tambo::platform::InputSink> MakeReachReportingSink(
    std::shared_ptr<Tambo::platform::InputSink> inner,
    std::function<std::optional<std::string>()> whyNot, InputReachChanged changed);

}  // namespace platform_desktop
