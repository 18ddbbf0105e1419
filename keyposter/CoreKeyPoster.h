#pragma once

#include <memory>

#include "engine/platform/KeyPoster.h"
#include "engine/platform/SendKeysService.h"

namespace keyposter {

// The engine's key poster over the key-posting core with any send-keys service; tests and dry
// runs use it with a recording service, so they exercise the same table and logic as the library.
std::shared_ptr<Tambo::platform::KeyPoster> MakeCoreKeyPoster(
    std::shared_ptr<Tambo::platform::SendKeysService> service);

}  // namespace keyposter
