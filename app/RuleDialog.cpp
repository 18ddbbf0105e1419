#include "RuleDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "ui/TabChain.h"

namespace Pindeck {
namespace {

QString Text(const std::optional<std::u16string>& text) {
    return text ? QString::fromStdU16String(*text) : QString();
}

// A blank field leaves the rule open in that respect.
std::optional<std::u16string> Optional(const QLineEdit* edit) {
    const QString text = edit->text();
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return text.toStdU16String();
}

}  // namespace

RuleDialog::RuleDialog(const QString& title, const Tambo::AppRule& rule,
                       const std::vector<std::u16string>& profiles, QWidget* parent)
    : ContentDialog(parent), start_(rule) {
    setObjectName("RuleDialog");
    SetTitle(title);
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(10);
    grid->setHorizontalSpacing(12);
    grid->setColumnStretch(1, 1);
    SetContent(content);

    ExecutableEdit =
        AddField("ExecutableEdit", tr("Program"), tr("Its file name, such as gspro.exe or xterm"));
    WindowClassEdit = AddField("WindowClassEdit", tr("Window class"), tr("Any"));
    TitleEdit = AddField("TitleContainsEdit", tr("Title contains"), tr("Any title"));
    ProfileChoice = new QComboBox(content);
    ProfileChoice->setObjectName("RuleProfileChoice");
    AddRow(tr("Profile"), ProfileChoice);
    const QString bringText = tr("Bring it to the front before a button plays");
    BringToFrontBox = new QCheckBox(bringText, content);
    BringToFrontBox->setObjectName("BringToFrontBox");
    BringToFrontBox->setAccessibleName(bringText);
    BringToFrontBox->setToolTip(
        tr("When another window has taken the focus, Pindeck brings this "
           "program back before a press of the profile plays; if it is "
           "not running, the press plays nothing."));
    grid->addWidget(BringToFrontBox, grid->rowCount(), 1);
    FrontWindowHint = new QLabel(content);
    FrontWindowHint->setObjectName("FrontWindowHint");
    FrontWindowHint->setProperty("secondary", true);
    FrontWindowHint->setWordWrap(true);
    FrontWindowHint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FrontWindowHint->hide();
    grid->addWidget(FrontWindowHint, grid->rowCount(), 0, 1, 2);

    ExecutableEdit->setText(QString::fromStdU16String(rule.executable));
    WindowClassEdit->setText(Text(rule.windowClass));
    TitleEdit->setText(Text(rule.titleContains));
    FillProfileChoice(profiles, rule.profile);
    BringToFrontBox->setChecked(rule.bringToFront);

    SetPrimaryButtonText(tr("OK"));
    SetCloseButtonText(tr("Cancel"));
    setMinimumWidth(460);
    connect(ExecutableEdit, &QLineEdit::textChanged, this, &RuleDialog::UpdatePrimaryButton);
    UpdatePrimaryButton();
    SetTabChain({ExecutableEdit, WindowClassEdit, TitleEdit, ProfileChoice, BringToFrontBox,
                 PrimaryButton(), CloseButton()});
    ExecutableEdit->setFocus();
}

QLineEdit* RuleDialog::AddField(const char* name, const QString& label,
                                const QString& placeholder) {
    auto* edit = new QLineEdit(Content());
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    AddRow(label, edit);
    return edit;
}

void RuleDialog::AddRow(const QString& label, QWidget* field) {
    auto* grid = static_cast<QGridLayout*>(Content()->layout());
    auto* caption = new QLabel(label, Content());
    caption->setBuddy(field);
    field->setAccessibleName(label);
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(field, row, 1);
}

void RuleDialog::FillProfileChoice(const std::vector<std::u16string>& profiles,
                                   const std::u16string& chosen) {
    for (const std::u16string& name : profiles) {
        ProfileChoice->addItem(QString::fromStdU16String(name), QString::fromStdU16String(name));
    }
    const bool missing = !chosen.empty() && std::ranges::find(profiles, chosen) == profiles.end();
    if (missing) {
        const QString name = QString::fromStdU16String(chosen);
        ProfileChoice->addItem(tr("%1 (no such profile)").arg(name), name);
    }
    const int position = ProfileChoice->findData(QString::fromStdU16String(chosen));
    ProfileChoice->setCurrentIndex(position >= 0 ? position : 0);
}

void RuleDialog::ShowFrontWindow(const Tambo::platform::ForegroundWindow& window) {
    FrontWindowHint->setText(
        tr("In front was %1, window class \"%2\", title \"%3\". Copy the class or a part of the "
           "title into the fields above to switch only for such windows.")
            .arg(QString::fromStdU16String(window.executable),
                 QString::fromStdU16String(window.windowClass),
                 QString::fromStdU16String(window.title)));
    FrontWindowHint->setAccessibleName(FrontWindowHint->text());
    FrontWindowHint->show();
}

Tambo::AppRule RuleDialog::Rule() const {
    Tambo::AppRule rule = start_;
    rule.executable = ExecutableEdit->text().trimmed().toStdU16String();
    rule.windowClass = Optional(WindowClassEdit);
    rule.titleContains = Optional(TitleEdit);
    rule.profile = ProfileChoice->currentData().toString().toStdU16String();
    rule.bringToFront = BringToFrontBox->isChecked();
    return rule;
}

void RuleDialog::UpdatePrimaryButton() {
    PrimaryButton()->setEnabled(!ExecutableEdit->text().trimmed().isEmpty() &&
                                ProfileChoice->currentIndex() >= 0);
}

}  // namespace Pindeck
