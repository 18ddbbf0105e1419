#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Tambo::platform {

// The platform's send-keys service: delivers a text in send-keys notation ("{LEFT}", "^" for Ctrl
// on the next key, a lower-case letter) to the focused program and returns once it has been
// processed.
class SendKeysService {
public:
    virtual ~SendKeysService() = default;

    virtual void SendWait(std::u16string_view text) = 0;
};

// The send-keys service of the desktop this program runs on. Defined by the send-keys backend the
// key-posting library is linked with (X11 on Linux). Empty, with a one-line reason, when the
// desktop offers none.
std::unique_ptr<SendKeysService> OpenPlatformSendKeysService(std::string& reason);

}  // namespace Tambo::platform
