#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QToolButton;

namespace Pindeck {

enum class Severity { Informational, Success, Warning, Error };

// A strip that tells the user something about the page: a severity icon on a tinted background,
// a bold title, a message and a close button. Closed means hidden and taking no room in the
// layout. It starts closed. The page sets its accessible name (usually to its text).
class InfoBar : public QFrame {
    Q_OBJECT

public:
    using Severity = Pindeck::Severity;

    explicit InfoBar(QWidget* parent = nullptr);

    void SetSeverity(Severity severity);
    Severity GetSeverity() const { return severity_; }
    // An empty title or message is left out.
    void SetTitle(const QString& title);
    QString Title() const;
    void SetMessage(const QString& message);
    QString Message() const;

    void SetOpen(bool open);
    bool IsOpen() const { return open_; }

signals:
    // The user closed it with its close button (not emitted by SetOpen(false)).
    void Closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor SeverityColor() const;
    void AlignFirstLine();
    QRectF IconRect() const;

    Severity severity_ = Severity::Informational;
    bool open_ = false;
    qreal firstLineCentreY_ = 0;
    QLabel* title_;
    QLabel* message_;
    QToolButton* closeButton_;
};

}  // namespace Pindeck
