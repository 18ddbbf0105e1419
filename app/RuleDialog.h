#pragma once

#include <string>
#include <vector>

#include "engine/platform/ForegroundWatcher.h"
#include "profiles/AppRules.h"
#include "ui/ContentDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace Pindeck {

// Adds or changes one automatic-profile rule: the program's executable (required), optionally
// its window class and a text its title contains, the profile it switches to (one of the
// profiles there are), and whether the program is brought to the front before a press of that
// profile plays. OK is enabled once a program and a profile are given.
class RuleDialog final : public ContentDialog {
    Q_OBJECT

public:
    // Starts from `rule`; a profile it names that does not exist is offered too, marked so.
    RuleDialog(const QString& title, const Tambo::AppRule& rule,
               const std::vector<std::u16string>& profiles, QWidget* parent);

    // Says which window was in front, so its class and title can be copied in.
    void ShowFrontWindow(const Tambo::platform::ForegroundWindow& window);
    // The rule as filled in; members of the starting rule this program does not know are kept.
    Tambo::AppRule Rule() const;

    QLineEdit* ExecutableEdit;
    QLineEdit* WindowClassEdit;
    QLineEdit* TitleEdit;
    QComboBox* ProfileChoice;
    QCheckBox* BringToFrontBox;
    QLabel* FrontWindowHint;

private:
    QLineEdit* AddField(const char* name, const QString& label, const QString& placeholder);
    void AddRow(const QString& label, QWidget* field);
    void FillProfileChoice(const std::vector<std::u16string>& profiles,
                           const std::u16string& chosen);
    void UpdatePrimaryButton();

    Tambo::AppRule start_;
};

}  // namespace Pindeck
