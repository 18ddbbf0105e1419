#include "RulesPage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <sstream>
#include <utility>

#include "RuleDialog.h"
#include "TwoLineItemDelegate.h"
#include "profiles/AppRulesFile.h"
#include "runtime/Runtime.h"
#include "ui/ContentDialog.h"
#include "ui/PageHeader.h"
#include "ui/PageNames.h"
#include "ui/RootFrame.h"
#include "ui/TabChain.h"
#include "ui/Theme.h"

namespace Pindeck {
namespace {

constexpr int kSavedNoticeMs = 3000;

QString Quoted(const std::u16string& text) {
    return QStringLiteral("\u201C%1\u201D").arg(QString::fromStdU16String(text));
}

// "xterm → Range Day": what a rule is called in the list and by assistive technology.
QString RuleName(const Tambo::AppRule& rule) {
    return QStringLiteral("%1 \u2192 %2")
        .arg(QString::fromStdU16String(rule.executable), QString::fromStdU16String(rule.profile));
}

// What narrows the rule to some of the program's windows, whether its program is brought to the
// front, and a profile that is gone.
QString RuleDetails(const Tambo::AppRule& rule, const std::vector<std::u16string>& profiles) {
    QStringList parts;
    if (rule.windowClass) {
        parts << RulesPage::tr("window class %1").arg(Quoted(*rule.windowClass));
    }
    if (rule.titleContains) {
        parts << RulesPage::tr("title contains %1").arg(Quoted(*rule.titleContains));
    }
    if (rule.bringToFront) {
        parts << RulesPage::tr("brought to the front before a button plays");
    }
    if (std::ranges::find(profiles, rule.profile) == profiles.end()) {
        parts << RulesPage::tr("no profile has this name, so the rule is skipped");
    }
    return parts.join(QStringLiteral("; "));
}

QPushButton* MakeButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(text);
    return button;
}

}  // namespace

RulesPageSetup RulesPageSetup::For(Runtime& runtime, std::function<void()> rulesSaved) {
    RulesPageSetup setup{
        .dataFolder = runtime.DataFolder(),
        .profiles = {},
        .frontWindow = DesktopFrontWindow(),
        .rulesSaved = std::move(rulesSaved),
        .ownPid = static_cast<std::uint32_t>(QCoreApplication::applicationPid()),
    };
    for (const Tambo::ProfilePtr& profile : runtime.Profiles().Profiles()) {
        setup.profiles.push_back(profile->Name());
    }
    return setup;
}

RulesPage::RulesPage(RulesPageSetup setup) : setup_(std::move(setup)) {
    setObjectName("RulesPage");
    Picker = new ProgramPicker(setup_.frontWindow, setup_.ownPid, this);
    Picker->setObjectName("ProgramPicker");
    BuildLayout();
    LoadRules();
    FillFallbackChoice();
    ShowRules(rules_.rules.empty() ? -1 : 0);
    ConnectHandlers();
    SetTabChain({BackButton, RulesNotice->findChild<QToolButton*>("InfoBarCloseButton"),
                 PickProgramButton, AddRuleButton, RuleList, EditRuleButton, MoveUpButton,
                 MoveDownButton, DeleteRuleButton, FallbackChoice, SaveButton});
}

// ---- Layout ----

void RulesPage::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);

    BackButton = MakeButton("RulesBackButton", tr("Back"), this);
    layout->addLayout(MakePageHeader(this, BackButton, tr("Automatic profiles")));

    RulesNotice = new InfoBar(this);
    RulesNotice->setObjectName("RulesNotice");
    layout->addWidget(RulesNotice);

    auto* intro = new QLabel(tr("When a program comes to the front, Pindeck switches to the "
                                "profile of the first rule that matches it, from the top."),
                             this);
    intro->setProperty("secondary", true);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addLayout(BuildRuleArea(), 1);
    layout->addLayout(BuildFallbackRow());
}

QLayout* RulesPage::BuildRuleArea() {
    auto* area = new QHBoxLayout;
    area->setSpacing(16);
    auto* listColumn = new QVBoxLayout;
    RuleList = new QListWidget(this);
    RuleList->setObjectName("RuleList");
    RuleList->setAccessibleName(tr("Rules"));
    RuleList->setItemDelegate(new TwoLineItemDelegate(RuleList));
    // The rows are measured as they are added: with the style sheet's padding only once polished.
    RuleList->ensurePolished();
    emptyHint_ = new QLabel(this);
    emptyHint_->setObjectName("RulesEmptyHint");
    emptyHint_->setProperty("secondary", true);
    emptyHint_->setWordWrap(true);
    listColumn->addWidget(RuleList, 1);
    listColumn->addWidget(emptyHint_);
    area->addLayout(listColumn, 1);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    PickProgramButton = MakeButton("PickProgramButton", tr("Pick the program"), this);
    CountdownLabel = new QLabel(this);
    CountdownLabel->setObjectName("CountdownLabel");
    CountdownLabel->setWordWrap(true);
    CountdownLabel->setAlignment(Qt::AlignCenter);
    CountdownLabel->hide();
    AddRuleButton = MakeButton("AddRuleButton", tr("Add rule"), this);
    EditRuleButton = MakeButton("EditRuleButton", tr("Edit rule"), this);
    MoveUpButton = MakeButton("MoveUpButton", tr("Move up"), this);
    MoveDownButton = MakeButton("MoveDownButton", tr("Move down"), this);
    DeleteRuleButton = MakeButton("DeleteRuleButton", tr("Delete rule"), this);
    buttons->addWidget(PickProgramButton);
    buttons->addWidget(CountdownLabel);
    buttons->addWidget(AddRuleButton);
    buttons->addSpacing(12);
    for (QPushButton* button : {EditRuleButton, MoveUpButton, MoveDownButton, DeleteRuleButton}) {
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* column = new QWidget(this);
    column->setLayout(buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    column->setFixedWidth(190);
    area->addWidget(column);
    return area;
}

QLayout* RulesPage::BuildFallbackRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // The label names the combo box, which Qt announces by its current entry.
    auto* label = new QLabel(tr("When no rule matches"), this);
    FallbackChoice = new QComboBox(this);
    FallbackChoice->setObjectName("FallbackChoice");
    FallbackChoice->setAccessibleName(tr("When no rule matches"));
    FallbackChoice->setMinimumWidth(240);
    label->setBuddy(FallbackChoice);
    SaveButton = MakeButton("SaveRulesButton", tr("Save"), this);
    SaveButton->setMinimumWidth(120);
    MarkPrimary(SaveButton);
    row->addWidget(label);
    row->addWidget(FallbackChoice);
    row->addStretch(1);
    row->addWidget(SaveButton);
    return row;
}

void RulesPage::ConnectHandlers() {
    connect(BackButton, &QPushButton::clicked, this, &RulesPage::Leave);
    connect(PickProgramButton, &QPushButton::clicked, Picker, &ProgramPicker::Start);
    connect(Picker, &ProgramPicker::SecondsLeft, this, &RulesPage::OnCountdown);
    connect(Picker, &ProgramPicker::Picked, this, &RulesPage::OnProgramPicked);
    connect(Picker, &ProgramPicker::NotPicked, this, &RulesPage::OnProgramNotPicked);
    connect(AddRuleButton, &QPushButton::clicked, this,
            [this] { OpenRuleDialog(Tambo::AppRule{}, std::nullopt); });
    connect(EditRuleButton, &QPushButton::clicked, this, &RulesPage::EditSelectedRule);
    connect(RuleList, &QListWidget::itemActivated, this, &RulesPage::EditSelectedRule);
    connect(RuleList, &QListWidget::currentRowChanged, this, &RulesPage::UpdateButtons);
    connect(MoveUpButton, &QPushButton::clicked, this, [this] { MoveSelectedRule(-1); });
    connect(MoveDownButton, &QPushButton::clicked, this, [this] { MoveSelectedRule(1); });
    connect(DeleteRuleButton, &QPushButton::clicked, this, &RulesPage::DeleteSelectedRule);
    auto* deleteKey =
        new QShortcut(QKeySequence::Delete, RuleList, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &RulesPage::DeleteSelectedRule);
    connect(FallbackChoice, &QComboBox::currentIndexChanged, this, &RulesPage::OnFallbackChosen);
    connect(SaveButton, &QPushButton::clicked, this, &RulesPage::SaveRules);
}

// ---- The file ----

void RulesPage::LoadRules() {
    std::ostringstream out;
    std::ostringstream err;
    std::optional<storage::FileProblem> problem;
    const Tambo::AppRulesFile file(
        setup_.dataFolder,
        storage::Console{out, err, [&problem](const storage::FileProblem& p) { problem = p; }});
    const Tambo::AppRulesFile::Loaded loaded = file.Load();
    rules_ = loaded.rules;
    saved_ = loaded.rules;
    if (loaded.status != Tambo::AppRulesFile::Loaded::Status::kSetAside) {
        return;
    }
    const QString why = problem ? tr("%1 could not be read; it was kept as %2.\n%3")
                                      .arg(QString::fromStdString(problem->fileName),
                                           QString::fromStdString(problem->keptAs),
                                           QString::fromStdString(problem->readerLine))
                                : QString::fromStdString(err.str()).trimmed();
    ShowNotice(Severity::Warning,
               tr("Your rules could not be read, so none are shown. %1").arg(why));
}

bool RulesPage::SaveRules() {
    std::ostringstream out;
    std::ostringstream err;
    if (!Tambo::AppRulesFile(setup_.dataFolder, storage::Console{out, err}).Save(rules_)) {
        ShowNotice(Severity::Warning,
                   tr("Your rules could not be saved; they are still here to try again. %1")
                       .arg(QString::fromStdString(err.str()).trimmed()));
        return false;
    }
    saved_ = rules_;
    UpdateButtons();
    ShowNotice(Severity::Success, tr("Your rules were saved."));
    QTimer::singleShot(kSavedNoticeMs, RulesNotice, [notice = RulesNotice] {
        if (notice->GetSeverity() == Severity::Success) {
            notice->SetOpen(false);
        }
    });
    setup_.rulesSaved();
    return true;
}

// ---- What the page shows ----

void RulesPage::ShowRules(int selected) {
    RuleList->clear();
    for (const Tambo::AppRule& rule : rules_.rules) {
        // Complete before it is added: the list measures an item's height once, as it arrives.
        auto* item = new QListWidgetItem(RuleName(rule));
        const QString details = RuleDetails(rule, setup_.profiles);
        item->setData(TwoLineItemDelegate::kSecondLineRole, details);
        item->setToolTip(details);
        RuleList->addItem(item);
    }
    RuleList->setCurrentRow(selected);
    if (setup_.profiles.empty()) {
        emptyHint_->setText(tr("A rule switches to one of your profiles: make a profile first."));
    } else {
        emptyHint_->setText(tr("No rules yet. Pick the program, or add a rule by its name."));
    }
    emptyHint_->setVisible(rules_.rules.empty());
    UpdateButtons();
}

void RulesPage::FillFallbackChoice() {
    const QSignalBlocker quiet(FallbackChoice);
    FallbackChoice->addItem(tr("Keep the current profile"), QVariant());
    for (const std::u16string& name : setup_.profiles) {
        const QString text = QString::fromStdU16String(name);
        FallbackChoice->addItem(text, text);
    }
    if (!rules_.fallback) {
        FallbackChoice->setCurrentIndex(0);
        return;
    }
    const QString fallback = QString::fromStdU16String(*rules_.fallback);
    if (FallbackChoice->findData(fallback) < 0) {
        FallbackChoice->addItem(tr("%1 (no such profile)").arg(fallback), fallback);
    }
    FallbackChoice->setCurrentIndex(FallbackChoice->findData(fallback));
}

void RulesPage::UpdateButtons() {
    const int row = SelectedRow();
    const int count = static_cast<int>(rules_.rules.size());
    const bool canAdd = !setup_.profiles.empty();
    PickProgramButton->setEnabled(canAdd && !Picker->IsCounting());
    AddRuleButton->setEnabled(canAdd);
    EditRuleButton->setEnabled(row >= 0);
    MoveUpButton->setEnabled(row > 0);
    MoveDownButton->setEnabled(row >= 0 && row + 1 < count);
    DeleteRuleButton->setEnabled(row >= 0);
    SaveButton->setEnabled(HasUnsavedChanges());
}

void RulesPage::ShowNotice(Severity severity, const QString& message) {
    RulesNotice->SetSeverity(severity);
    RulesNotice->SetMessage(message);
    RulesNotice->setAccessibleName(message);
    RulesNotice->SetOpen(true);
}

int RulesPage::SelectedRow() const {
    const int row = RuleList->currentRow();
    return row >= 0 && row < static_cast<int>(rules_.rules.size()) ? row : -1;
}

// ---- Adding and changing rules ----

void RulesPage::OpenRuleDialog(const Tambo::AppRule& rule, std::optional<int> replacing,
                               const Tambo::platform::ForegroundWindow* front) {
    auto* dialog = new RuleDialog(replacing ? tr("Change the rule") : tr("Add a rule"), rule,
                                  setup_.profiles, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (front) {
        dialog->ShowFrontWindow(*front);
    }
    connect(dialog, &ContentDialog::PrimaryButtonClicked, this,
            [this, dialog, replacing] { PutRule(dialog->Rule(), replacing); });
    dialog->ShowAsync();
}

void RulesPage::PutRule(const Tambo::AppRule& rule, std::optional<int> replacing) {
    if (replacing) {
        rules_.rules[static_cast<std::size_t>(*replacing)] = rule;
    } else {
        rules_.rules.push_back(rule);
    }
    ShowRules(replacing.value_or(static_cast<int>(rules_.rules.size()) - 1));
    RuleList->setFocus();
}

void RulesPage::EditSelectedRule() {
    const int row = SelectedRow();
    if (row >= 0) {
        OpenRuleDialog(rules_.rules[static_cast<std::size_t>(row)], row);
    }
}

void RulesPage::MoveSelectedRule(int by) {
    const int row = SelectedRow();
    const int target = row + by;
    if (row < 0 || target < 0 || target >= static_cast<int>(rules_.rules.size())) {
        return;
    }
    std::swap(rules_.rules[static_cast<std::size_t>(row)],
              rules_.rules[static_cast<std::size_t>(target)]);
    ShowRules(target);
}

void RulesPage::DeleteSelectedRule() {
    const int row = SelectedRow();
    if (row < 0) {
        return;
    }
    rules_.rules.erase(rules_.rules.begin() + row);
    // The next rule takes the deleted one's place in the selection (the last: the one before).
    ShowRules(std::min(row, static_cast<int>(rules_.rules.size()) - 1));
}

void RulesPage::OnFallbackChosen() {
    const QVariant chosen = FallbackChoice->currentData();
    if (chosen.isValid()) {
        rules_.fallback = chosen.toString().toStdU16String();
    } else {
        rules_.fallback.reset();
    }
    UpdateButtons();
}

// ---- Picking the program in front ----

void RulesPage::OnCountdown(int seconds) {
    CountdownLabel->setText(tr("Switch to the program\u2026 %1").arg(seconds));
    CountdownLabel->setAccessibleName(CountdownLabel->text());
    CountdownLabel->show();
    PickProgramButton->setEnabled(false);
}

void RulesPage::OnProgramPicked(const Tambo::platform::ForegroundWindow& front) {
    CountdownLabel->hide();
    UpdateButtons();
    // Back from the program: the dialog opens over a window that is in front again.
    window()->raise();
    window()->activateWindow();
    Tambo::AppRule rule;
    rule.executable = front.executable;
    OpenRuleDialog(rule, std::nullopt, &front);
}

void RulesPage::OnProgramNotPicked(const QString& why) {
    CountdownLabel->hide();
    UpdateButtons();
    ShowNotice(Severity::Informational, why);
}

// ---- Leaving ----

void RulesPage::Leave() {
    if (!HasUnsavedChanges()) {
        Frame()->Navigate(PageNames::kMainPage);
        return;
    }
    auto* question = new ContentDialog(this);
    question->setObjectName("UnsavedRulesDialog");
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->SetTitle(tr("Save your changes to the rules?"));
    auto* text = new QLabel(tr("The rules have changes that are not saved yet."));
    text->setWordWrap(true);
    question->SetContent(text);
    question->SetPrimaryButtonText(tr("Save"));
    question->SetSecondaryButtonText(tr("Discard"));
    question->SetCloseButtonText(tr("Cancel"));
    connect(question, &ContentDialog::PrimaryButtonClicked, this, [this] {
        if (SaveRules()) {
            Frame()->Navigate(PageNames::kMainPage);
        }
    });
    connect(question, &ContentDialog::SecondaryButtonClicked, this,
            [this] { Frame()->Navigate(PageNames::kMainPage); });
    question->ShowAsync();
}

}  // namespace Pindeck
