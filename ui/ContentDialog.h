#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Pindeck {

// A dialog with a title, a content widget and a row of buttons: a primary button (the default,
// in the accent color), an optional secondary button and an optional close button. It opens
// window-modal without blocking the caller, and closes itself after any button: the primary one
// accepts it, the secondary one ends it with kSecondaryResult, the close button, Escape and the
// window's close box reject it. Without a close button it can only be left through the primary
// or secondary button. Give it the page as parent; set Qt::WA_DeleteOnClose to have it deleted
// once closed.
class ContentDialog : public QDialog {
    Q_OBJECT

public:
    // The result() after the secondary button (Accepted and Rejected are the other two).
    static constexpr int kSecondaryResult = 2;

    explicit ContentDialog(QWidget* parent);

    void SetTitle(const QString& title);
    QString Title() const;
    // The dialog takes ownership and deletes the previous content.
    void SetContent(QWidget* content);
    QWidget* Content() const { return content_; }
    // The button's accessible name is its text.
    void SetPrimaryButtonText(const QString& text);
    // An empty text (the default) removes the button.
    void SetSecondaryButtonText(const QString& text);
    void SetCloseButtonText(const QString& text);

    // Opens the dialog window-modal with open() and returns at once.
    void ShowAsync();

    QPushButton* PrimaryButton() const { return primaryButton_; }
    QPushButton* SecondaryButton() const { return secondaryButton_; }
    QPushButton* CloseButton() const { return closeButton_; }

signals:
    // Emitted before the dialog closes, so the content can still be read. Escape and the close
    // box emit only QDialog's rejected().
    void PrimaryButtonClicked();
    void SecondaryButtonClicked();

public slots:
    void reject() override;

private:
    QLabel* title_;
    QVBoxLayout* contentArea_;
    QPointer<QWidget> content_;
    QPushButton* primaryButton_;
    QPushButton* secondaryButton_;
    QPushButton* closeButton_;
};

}  // namespace Pindeck
