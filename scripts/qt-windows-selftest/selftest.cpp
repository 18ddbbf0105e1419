// Checks a Qt prefix cross-built for Windows, run under Wine by scripts/build-qt-windows
// --self-test.
//
//   qt_selftest [Qt Test options]          runs the test case (the Windows platform plugin must be
//                                          the one loaded, and a button click must reach the
//                                          window)
//   qt_selftest --window READY QUIT        shows the window, writes the file READY once the window
//                                          is exposed and painted, and quits when the file QUIT
//                                          appears (or after five minutes, whatever happens)
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <cstring>

namespace {

class SelfTestWindow : public QMainWindow {
public:
    SelfTestWindow() {
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        label_ =
            new QLabel(QStringLiteral("Pindeck: Qt %1 on the \"%2\" platform")
                           .arg(QString::fromLatin1(qVersion()), QGuiApplication::platformName()),
                       central);
        button_ = new QPushButton(QStringLiteral("Press me"), central);
        layout->addWidget(label_);
        layout->addWidget(button_);
        setCentralWidget(central);
        setWindowTitle(QStringLiteral("Pindeck Qt self-test"));
        resize(420, 140);
        connect(button_, &QPushButton::clicked, this, [this] {
            ++presses_;
            label_->setText(QStringLiteral("Pressed %1 time(s)").arg(presses_));
        });
    }

    QLabel* label() const { return label_; }
    QPushButton* button() const { return button_; }

private:
    QLabel* label_ = nullptr;
    QPushButton* button_ = nullptr;
    int presses_ = 0;
};

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void runsOnTheWindowsPlatformPlugin() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
    }

    void clickingTheButtonUpdatesTheLabel() {
        SelfTestWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
        QTest::mouseClick(window.button(), Qt::LeftButton);
        QCOMPARE(window.label()->text(), QStringLiteral("Pressed 1 time(s)"));
        QTest::mouseClick(window.button(), Qt::LeftButton);
        QCOMPARE(window.label()->text(), QStringLiteral("Pressed 2 time(s)"));
    }
};

int showWindow(QApplication& app, const QString& readyFile, const QString& quitFile) {
    SelfTestWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 60000)) {
        qCritical("the window was not exposed within a minute");
        return 1;
    }
    window.repaint();
    QFile ready(readyFile);
    if (!ready.open(QIODevice::WriteOnly) || ready.write("shown\n") != 6) {
        qCritical("cannot write %s", qPrintable(readyFile));
        return 1;
    }
    ready.close();

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (QFile::exists(quitFile))
            app.quit();
    });
    poll.start(100);
    QTimer::singleShot(5 * 60 * 1000, &app, &QApplication::quit);
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--window") == 0)
        return showWindow(app, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "selftest.moc"
