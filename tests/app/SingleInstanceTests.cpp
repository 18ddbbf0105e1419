// One Pindeck per user and data folder: the first start owns it, later ones hand over and the
// owner hears of it; a killed owner blocks nothing; of several starts at once exactly one owns.
// Other processes are this program again, started with --claim FOLDER [GATE]: it prints "ready",
// waits for a line on its input (or, given a GATE, a named pipe, until the test opens it: every
// start waiting there goes at once), claims, prints its outcome and, as the owner, a line "show"
// for each start that handed over, until it is killed.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/SingleInstance.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using Pindeck::SingleInstance;

namespace {

constexpr int kDeadlineMs = 20000;

const char* OutcomeName(SingleInstance::Outcome outcome) {
    switch (outcome) {
        case SingleInstance::Outcome::Owner:
            return "owner";
        case SingleInstance::Outcome::HandedOver:
            return "handed over";
        case SingleInstance::Outcome::Unguarded:
            return "unguarded";
    }
    return "?";
}

void PrintLine(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// The other process's side.
int ClaimAndReport(const QString& folder, const char* gate) {
    PrintLine("ready");
#ifndef _WIN32
    if (gate != nullptr) {
        ::close(::open(gate, O_RDONLY));
    }
#endif
    char go[8];
    if (gate == nullptr && std::fgets(go, sizeof go, stdin) == nullptr) {
        return 1;
    }
    const std::unique_ptr<SingleInstance> instance = SingleInstance::Claim(folder);
    PrintLine(OutcomeName(instance->GetOutcome()));
    if (instance->GetOutcome() != SingleInstance::Outcome::Owner) {
        return 0;
    }
    QObject::connect(instance.get(), &SingleInstance::ShowRequested, [] { PrintLine("show"); });
    return QCoreApplication::exec();
}

// Another start of this program claiming `folder`; killed (SIGKILL, TerminateProcess) when the
// test ends.
class OtherStart {
public:
    explicit OtherStart(const QString& folder, const QString& gate = {}) {
        process_.setProgram(QCoreApplication::applicationFilePath());
        process_.setArguments(QStringList{"--claim", folder} +
                              (gate.isEmpty() ? QStringList{} : QStringList{gate}));
        process_.start();
    }
    ~OtherStart() { Kill(); }

    // Waits until it is ready to claim; Go lets it.
    bool Ready() { return NextLine() == "ready"; }
    void Go() { process_.write("go\n"); }
    void ReadyAndGo() {
        QVERIFY(Ready());
        Go();
    }

    // Waits for its next line of output.
    QString NextLine() {
        QDeadlineTimer deadline(kDeadlineMs);
        while (!process_.canReadLine() && !deadline.hasExpired()) {
            process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    void Kill() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kDeadlineMs);
        }
    }

private:
    QProcess process_;
};

}  // namespace

class SingleInstanceTests : public QObject {
    Q_OBJECT

private slots:
    void theFirstOwnsAndLaterStartsHandOverToIt() {
        QTemporaryDir folder;
        const auto first = SingleInstance::Claim(folder.path());
        QCOMPARE(first->GetOutcome(), SingleInstance::Outcome::Owner);
        QVERIFY(first->Problem().isEmpty());
        QSignalSpy shown(first.get(), &SingleInstance::ShowRequested);
        for (int start = 1; start <= 2; ++start) {
            const auto later = SingleInstance::Claim(folder.path());
            QCOMPARE(later->GetOutcome(), SingleInstance::Outcome::HandedOver);
            QVERIFY(later->HandedOver());
            QTRY_COMPARE_WITH_TIMEOUT(shown.count(), start, kDeadlineMs);
        }

        // A start in another process.
        OtherStart other(folder.path());
        other.ReadyAndGo();
        QCOMPARE(other.NextLine(), QString("handed over"));
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 3, kDeadlineMs);
    }

    void eachDataFolderHasItsOwnOwnerAndAnEndedOwnerFreesIt() {
        QTemporaryDir one;
        QTemporaryDir two;
        QVERIFY(SingleInstance::NameFor(one.path()) != SingleInstance::NameFor(two.path()));
        QCOMPARE(SingleInstance::NameFor(one.path()),
                 SingleInstance::NameFor(one.path() + "/sub/.."));
        auto first = SingleInstance::Claim(one.path());
        const auto second = SingleInstance::Claim(two.path());
        QCOMPARE(first->GetOutcome(), SingleInstance::Outcome::Owner);
        QCOMPARE(second->GetOutcome(), SingleInstance::Outcome::Owner);
        first.reset();
        QCOMPARE(SingleInstance::Claim(one.path())->GetOutcome(), SingleInstance::Outcome::Owner);
    }

    // What an owner leaves when it is killed (on Linux its socket file) blocks no start.
    void aKilledOwnerBlocksNothing() {
        QTemporaryDir folder;
        OtherStart killed(folder.path());
        killed.ReadyAndGo();
        QCOMPARE(killed.NextLine(), QString("owner"));
        killed.Kill();
#ifndef _WIN32
        QVERIFY(QFileInfo::exists(SingleInstance::NameFor(folder.path())));
#endif
        const auto next = SingleInstance::Claim(folder.path());
        QCOMPARE(next->GetOutcome(), SingleInstance::Outcome::Owner);
        QSignalSpy shown(next.get(), &SingleInstance::ShowRequested);
        QCOMPARE(SingleInstance::Claim(folder.path())->GetOutcome(),
                 SingleInstance::Outcome::HandedOver);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, kDeadlineMs);
    }

    // On Linux the starts wait at a named pipe, so that they claim at the same moment.
    void ofStartsAtTheSameMomentExactlyOneOwns() {
        constexpr int kStarts = 6;
        for (int round = 0; round < 5; ++round) {
            QTemporaryDir folder;
            QString gate;
#ifndef _WIN32
            gate = folder.filePath("gate");
            QCOMPARE(::mkfifo(QFile::encodeName(gate).constData(), 0600), 0);
#endif
            std::vector<std::unique_ptr<OtherStart>> starts;
            for (int i = 0; i < kStarts; ++i) {
                starts.push_back(std::make_unique<OtherStart>(folder.path(), gate));
            }
            for (const auto& start : starts) {
                QVERIFY(start->Ready());
            }
#ifndef _WIN32
            const int opened = ::open(QFile::encodeName(gate).constData(), O_WRONLY);
            QVERIFY(opened >= 0);
#else
            for (const auto& start : starts) {
                start->Go();
            }
#endif
            OtherStart* owner = nullptr;
            for (const auto& start : starts) {
                const QString outcome = start->NextLine();
                if (outcome == "owner") {
                    QVERIFY2(owner == nullptr, "two owners");
                    owner = start.get();
                } else {
                    QCOMPARE(outcome, QString("handed over"));
                }
            }
#ifndef _WIN32
            ::close(opened);
#endif
            QVERIFY(owner != nullptr);
            for (int i = 0; i < kStarts - 1; ++i) {
                QCOMPARE(owner->NextLine(), QString("show"));
            }
        }
    }
};

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--claim") {
        return ClaimAndReport(QString::fromLocal8Bit(argv[2]), argc > 3 ? argv[3] : nullptr);
    }
    // The owners' sockets and lock files go to a runtime folder of this run (the starts inherit
    // it), so what the killed owners leave is removed with it instead of piling up in /tmp.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    SingleInstanceTests test;
    return QTest::qExec(&test, argc, argv);
}

#include "SingleInstanceTests.moc"
