#pragma once

namespace Pindeck {

// One handler per alternative of a std::variant, for std::visit: Overloaded{[](const A&) {...},
// [](const B&) {...}}.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace Pindeck
