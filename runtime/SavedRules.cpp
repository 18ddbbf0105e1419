#include "SavedRules.h"

#include "profiles/AppRulesFile.h"

namespace Pindeck {

SavedRules::SavedRules(std::filesystem::path folder, storage::Console console)
    : folder_(std::move(folder)), console_(console) {
    Reload();
}

void SavedRules::Reload() {
    Tambo::AppRules rules = Tambo::AppRulesFile(folder_, console_).Load().rules;
    std::lock_guard lock(mutex_);
    rules_ = std::move(rules);
}

Tambo::AppRules SavedRules::Get() const {
    std::lock_guard lock(mutex_);
    return rules_;
}

}  // namespace Pindeck
