#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/ContentDialog.h"

using namespace Pindeck;
using Testing::NestedLoopProbe;

class ContentDialogTests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showAsyncReturnsAtOnceWithTheDialogOpen();
    void closesItselfAfterAnAnswer_data();
    void closesItselfAfterAnAnswer();
    void newContentReplacesAndDeletesTheOld();

private:
    QWidget* window_ = nullptr;
    ContentDialog* dialog_ = nullptr;
};

void ContentDialogTests::init() {
    window_ = new QWidget;
    window_->resize(500, 400);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    dialog_ = new ContentDialog(window_);
    dialog_->SetTitle("Choose your box");
    dialog_->SetContent(new QLabel("Which box is plugged in?"));
    dialog_->SetPrimaryButtonText("Continue");
}

void ContentDialogTests::cleanup() {
    delete window_;
}

void ContentDialogTests::showAsyncReturnsAtOnceWithTheDialogOpen() {
    NestedLoopProbe probe([this] { dialog_->done(QDialog::Rejected); });
    dialog_->ShowAsync();
    probe.CallReturned();

    QVERIFY2(!probe.RanInsideCall(), "ShowAsync ran an event loop of its own");
    QVERIFY(dialog_->isVisible());
    QCOMPARE(dialog_->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog_->PrimaryButton()->accessibleName(), QStringLiteral("Continue"));
    QVERIFY(dialog_->PrimaryButton()->isDefault());
}

void ContentDialogTests::closesItselfAfterAnAnswer_data() {
    QTest::addColumn<QString>("closeText");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("primarySignals");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("result");
    const int accepted = QDialog::Accepted;
    const int rejected = QDialog::Rejected;
    QTest::newRow("primary clicked") << "Cancel"
                                     << "click primary" << 1 << false << accepted;
    QTest::newRow("Return presses primary") << ""
                                            << "Return" << 1 << false << accepted;
    QTest::newRow("secondary clicked")
        << "Cancel"
        << "click secondary" << 0 << false << ContentDialog::kSecondaryResult;
    QTest::newRow("close clicked") << "Cancel"
                                   << "click close" << 0 << false << rejected;
    QTest::newRow("Escape with a close button") << "Cancel"
                                                << "Escape" << 0 << false << rejected;
    QTest::newRow("Escape without a close button") << ""
                                                   << "Escape" << 0 << true << -1;
}

void ContentDialogTests::closesItselfAfterAnAnswer() {
    QFETCH(QString, closeText);
    QFETCH(QString, answer);
    QFETCH(int, primarySignals);
    QFETCH(bool, open);
    QFETCH(int, result);
    dialog_->SetCloseButtonText(closeText);
    QCOMPARE(dialog_->CloseButton()->isVisibleTo(dialog_), !closeText.isEmpty());
    const bool secondaryShown = answer == "click secondary";
    dialog_->SetSecondaryButtonText(secondaryShown ? "Discard" : "");
    QCOMPARE(dialog_->SecondaryButton()->isVisibleTo(dialog_), secondaryShown);
    QSignalSpy primary(dialog_, &ContentDialog::PrimaryButtonClicked);
    QSignalSpy secondary(dialog_, &ContentDialog::SecondaryButtonClicked);
    QSignalSpy finished(dialog_, &QDialog::finished);
    dialog_->ShowAsync();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_));

    if (answer == "click primary") {
        QTest::mouseClick(dialog_->PrimaryButton(), Qt::LeftButton);
    } else if (secondaryShown) {
        QCOMPARE(dialog_->SecondaryButton()->accessibleName(), QStringLiteral("Discard"));
        QTest::mouseClick(dialog_->SecondaryButton(), Qt::LeftButton);
    } else if (answer == "click close") {
        QTest::mouseClick(dialog_->CloseButton(), Qt::LeftButton);
    } else {
        QTest::keyClick(dialog_, answer == "Return" ? Qt::Key_Return : Qt::Key_Escape);
    }

    QCOMPARE(primary.count(), primarySignals);
    QCOMPARE(secondary.count(), secondaryShown ? 1 : 0);
    QCOMPARE(dialog_->isVisible(), open);
    if (!open) {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), result);
    }
}

void ContentDialogTests::newContentReplacesAndDeletesTheOld() {
    const QPointer<QWidget> first = dialog_->Content();
    auto* second = new QLabel("Another question");
    dialog_->SetContent(second);
    QVERIFY(first.isNull());
    QCOMPARE(dialog_->Content(), second);
    QVERIFY(dialog_->isAncestorOf(second));
}

PINDECK_QT_TEST_MAIN(ContentDialogTests)
#include "ContentDialogTests.moc"
