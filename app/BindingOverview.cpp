#include "BindingOverview.h"

#include <QCoreApplication>

#include "engine/ControllerEvent.h"

namespace Pindeck {
namespace {

QString FromU16(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

QString Tr(const char* text) {
    return QCoreApplication::translate("MainPage", text);
}

}  // namespace

BindingOverview BindingOverview::Of(const std::vector<Tambo::SequencePtr>& sequences, int button) {
    BindingOverview shown;
    if (button == Tambo::UI_Button::kNoSlot) {
        shown.header = Tr("Binding Overview");
        for (std::size_t i = 0; i < sequences.size(); ++i) {
            const QString number = QString::number(i + 1);
            shown.lines << (sequences[i]
                                ? "Button " + number + " <-> " + FromU16(sequences[i]->name)
                                : "Button " + number + " <-> NO ACTION ");
        }
    } else if (button >= 0 && static_cast<std::size_t>(button) < sequences.size() &&
               sequences[button]) {
        shown.header = FromU16(sequences[button]->name);
        for (const Tambo::CommandPtr& command : sequences[button]->commands) {
            shown.lines << FromU16(command->GetDescription());
        }
    } else {
        shown.header = Tr("No Action Assigned");
    }
    return shown;
}

}  // namespace Pindeck
