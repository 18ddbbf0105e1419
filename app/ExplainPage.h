#pragma once

#include "ui/Page.h"

namespace Pindeck {

// How Pindeck works, for a newcomer: the box, profiles, presets, the controller switch and the
// button bindings, with a picture of the box. One button leads back to the main page.
class ExplainPage final : public Page {
    Q_OBJECT

public:
    ExplainPage();
};

}  // namespace Pindeck
