#include "ContentDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Theme.h"

namespace Pindeck {

ContentDialog::ContentDialog(QWidget* parent)
    : QDialog(parent),
      title_(new QLabel(this)),
      contentArea_(new QVBoxLayout),
      primaryButton_(new QPushButton(this)),
      secondaryButton_(new QPushButton(this)),
      closeButton_(new QPushButton(this)) {
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title_->setFont(titleFont);
    title_->setWordWrap(true);
    title_->hide();

    primaryButton_->setObjectName(QStringLiteral("PrimaryButton"));
    primaryButton_->setDefault(true);
    MarkPrimary(primaryButton_);
    secondaryButton_->setObjectName(QStringLiteral("SecondaryButton"));
    secondaryButton_->setAutoDefault(false);
    secondaryButton_->hide();
    closeButton_->setObjectName(QStringLiteral("CloseButton"));
    closeButton_->setAutoDefault(false);
    closeButton_->hide();
    // A handler may delete the dialog outright; it is then not closed a second time.
    connect(primaryButton_, &QPushButton::clicked, this, [this] {
        const QPointer<ContentDialog> alive(this);
        emit PrimaryButtonClicked();
        if (alive) {
            accept();
        }
    });
    connect(secondaryButton_, &QPushButton::clicked, this, [this] {
        const QPointer<ContentDialog> alive(this);
        emit SecondaryButtonClicked();
        if (alive) {
            done(kSecondaryResult);
        }
    });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    setMinimumWidth(400);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(primaryButton_);
    buttons->addWidget(secondaryButton_);
    buttons->addWidget(closeButton_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    column->addWidget(title_);
    column->addLayout(contentArea_, 1);
    column->addLayout(buttons);
}

void ContentDialog::SetTitle(const QString& title) {
    title_->setText(title);
    title_->setVisible(!title.isEmpty());
    setWindowTitle(title);
}

QString ContentDialog::Title() const {
    return title_->text();
}

void ContentDialog::SetContent(QWidget* content) {
    delete content_;
    content_ = content;
    if (content != nullptr) {
        contentArea_->addWidget(content);
    }
}

void ContentDialog::SetPrimaryButtonText(const QString& text) {
    primaryButton_->setText(text);
    primaryButton_->setAccessibleName(text);
}

void ContentDialog::SetSecondaryButtonText(const QString& text) {
    secondaryButton_->setText(text);
    secondaryButton_->setAccessibleName(text);
    secondaryButton_->setVisible(!text.isEmpty());
}

void ContentDialog::SetCloseButtonText(const QString& text) {
    closeButton_->setText(text);
    closeButton_->setAccessibleName(text);
    closeButton_->setVisible(!text.isEmpty());
}

void ContentDialog::ShowAsync() {
    setWindowModality(Qt::WindowModal);
    open();
}

// Escape and the window's close box end up here: they dismiss the dialog only when it offers a
// close button, so a dialog that needs an answer gets one.
void ContentDialog::reject() {
    if (closeButton_->text().isEmpty()) {
        return;
    }
    QDialog::reject();
}

}  // namespace Pindeck
