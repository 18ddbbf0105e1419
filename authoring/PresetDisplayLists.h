#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace Pindeck::PresetDisplayLists {

// The categories of the presets page, in order: the position is the catalogue category (8 is
// the other profiles, for a profile swap).
const QStringList& Categories();

// The display texts of a table category (0 to 7), in order: item i is the catalogue action i of
// that category. OptiShot (4) shows 25 of its 27 actions. Empty for any other category.
const QStringList& Actions(std::int32_t category);

}  // namespace Pindeck::PresetDisplayLists
