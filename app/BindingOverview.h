#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "engine/Sequence.h"

namespace Pindeck {

// What the binding panel shows of a profile: for the overview a line per box button ("Button 1
// <-> GSP: Mulligan"), for one button its steps (each command's description).
struct BindingOverview {
    QString header;
    QStringList lines;

    // `button` is a slot (0-based) or the overview's sentinel.
    static BindingOverview Of(const std::vector<Tambo::SequencePtr>& sequences, int button);
};

}  // namespace Pindeck
