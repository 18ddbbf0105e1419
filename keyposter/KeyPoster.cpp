// libkeyposter.so / keyposter.dll: the two exported functions over the platform's send-keys
// service.

#include <cstdio>
#include <memory>
#include <string>

#include "KeyPostingCore.h"
#include "engine/platform/SendKeysService.h"
#include "keyposter.h"

namespace {

// The service is opened on first use; when the platform has none, the library posts nothing and
// says so once. It is never destroyed: a thread still posting while the process exits must not
// find it torn down by the destruction of static objects.
Tambo::platform::SendKeysService* Service() {
    static Tambo::platform::SendKeysService* const service = [] {
        std::string reason;
        std::unique_ptr<Tambo::platform::SendKeysService> opened =
            Tambo::platform::OpenPlatformSendKeysService(reason);
        if (!opened) {
            std::fprintf(stderr,
                         "keyposter: no send-keys service available (%s); keys are not posted\n",
                         reason.c_str());
        }
        return opened.release();
    }();
    return service;
}

}  // namespace

extern "C" void KEYPOSTER_CALL SendKey(uint32_t key) {
    if (Tambo::platform::SendKeysService* service = Service()) {
        keyposter::SendKey(*service, key);
    }
}

extern "C" void KEYPOSTER_CALL SendKeys(uint32_t modifier, uint32_t key) {
    if (Tambo::platform::SendKeysService* service = Service()) {
        keyposter::SendKeys(*service, modifier, key);
    }
}
