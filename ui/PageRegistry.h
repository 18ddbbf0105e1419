#pragma once

#include <QString>
#include <functional>
#include <map>

namespace Pindeck {

class Page;

// Kept: created on the first visit and shown again afterwards (the main page keeps its state).
// PerVisit: created on every visit and destroyed once left.
enum class PageLifetime { PerVisit, Kept };

// Creates pages by type name. Names are compared exactly, case included, so a misspelt name
// fails instead of finding a near miss.
class PageRegistry {
public:
    using Factory = std::function<Page*()>;

    // A second registration of the same name replaces the first.
    void Register(const QString& typeName, Factory factory,
                  PageLifetime lifetime = PageLifetime::PerVisit);

    // A new page without a parent (the caller adopts it), or null for an unknown name.
    Page* Create(const QString& typeName) const;
    bool Contains(const QString& typeName) const;
    bool IsKept(const QString& typeName) const;

private:
    struct Entry {
        Factory factory;
        PageLifetime lifetime;
    };
    std::map<QString, Entry> entries_;
};

}  // namespace Pindeck
