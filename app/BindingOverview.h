#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Sequence.h"

namespace Pindeck {

// What the binding panel shows of a profile: for the overview a line per box button ("Button 1
// <-> GSP: Mulligan", and "  ·  hold: GSP: Restart Hole" after it for a button with a hold
// action), for one button its steps (each command's description) and its hold action.
struct BindingOverview {
    QString header;
    QStringList lines;

    // `button` is a slot (0-based) or the overview's sentinel; `holds` the slots' hold actions.
    static BindingOverview Of(const std::vector<Tambo::SequencePtr>& sequences, int button,
                              const std::map<std::int32_t, Tambo::SequencePtr>& holds = {});
};

}  // namespace Pindeck
