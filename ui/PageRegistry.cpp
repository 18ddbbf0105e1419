#include "PageRegistry.h"

#include <utility>

#include "Page.h"

namespace Pindeck {

void PageRegistry::Register(const QString& typeName, Factory factory, PageLifetime lifetime) {
    entries_.insert_or_assign(typeName, Entry{std::move(factory), lifetime});
}

Page* PageRegistry::Create(const QString& typeName) const {
    const auto found = entries_.find(typeName);
    if (found == entries_.end() || !found->second.factory) {
        return nullptr;
    }
    return found->second.factory();
}

bool PageRegistry::Contains(const QString& typeName) const {
    return entries_.contains(typeName);
}

bool PageRegistry::IsKept(const QString& typeName) const {
    const auto found = entries_.find(typeName);
    return found != entries_.end() && found->second.lifetime == PageLifetime::Kept;
}

}  // namespace Pindeck
