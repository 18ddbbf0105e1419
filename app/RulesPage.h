#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ProgramPicker.h"
#include "profiles/AppRules.h"
#include "ui/InfoBar.h"
#include "ui/Page.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace Pindeck {

class Runtime;

// What the automatic-profiles page works with.
struct RulesPageSetup {
    std::filesystem::path dataFolder;          // where app_rules.json is
    std::vector<std::u16string> profiles;      // the names a rule can switch to, in list order
    FrontWindowSource frontWindow;             // for "Pick the program"
    std::function<void()> rulesSaved = [] {};  // after each save that wrote the file
    std::uint32_t ownPid = 0;                  // this process: its windows cannot be picked

    // The program's: the runtime's data folder and profiles, the desktop's window in front.
    static RulesPageSetup For(Runtime& runtime, std::function<void()> rulesSaved);
};

// The automatic-profile rules in the order they are tried, each as "program → profile", and the
// profile for when none matches. Rules are added (typed in, or picked from the window in front
// after a countdown), changed, moved and deleted here, and written to app_rules.json only by
// Save; leaving with changes that are not saved asks whether to save them. A file that cannot
// be read or written is told in a warning at the top; what is on the page stays.
class RulesPage final : public Page {
    Q_OBJECT

public:
    explicit RulesPage(RulesPageSetup setup);

    QPushButton* BackButton;
    InfoBar* RulesNotice;
    QPushButton* PickProgramButton;
    QLabel* CountdownLabel;
    QPushButton* AddRuleButton;
    QListWidget* RuleList;
    QPushButton* EditRuleButton;
    QPushButton* MoveUpButton;
    QPushButton* MoveDownButton;
    QPushButton* DeleteRuleButton;
    QComboBox* FallbackChoice;
    QPushButton* SaveButton;
    ProgramPicker* Picker;

    // The rules as the page shows them (saved or not).
    const Tambo::AppRules& Rules() const { return rules_; }
    bool HasUnsavedChanges() const { return rules_ != saved_; }

private:
    // Construction.
    void BuildLayout();
    QLayout* BuildRuleArea();
    QLayout* BuildFallbackRow();
    void ConnectHandlers();
    void LoadRules();

    // What the page shows.
    void ShowRules(int selected);
    void FillFallbackChoice();
    void UpdateButtons();
    void ShowNotice(Severity severity, const QString& message);

    // The page's operations.
    void OpenRuleDialog(const Tambo::AppRule& rule, std::optional<int> replacing,
                        const Tambo::platform::ForegroundWindow* front = nullptr);
    void PutRule(const Tambo::AppRule& rule, std::optional<int> replacing);
    void EditSelectedRule();
    void MoveSelectedRule(int by);
    void DeleteSelectedRule();
    void OnFallbackChosen();
    void OnCountdown(int seconds);
    void OnProgramPicked(const Tambo::platform::ForegroundWindow& front);
    void OnProgramNotPicked(const QString& why);
    bool SaveRules();
    void Leave();
    int SelectedRow() const;

    RulesPageSetup setup_;
    Tambo::AppRules rules_;
    Tambo::AppRules saved_;
    QLabel* emptyHint_ = nullptr;
};

}  // namespace Pindeck
