#pragma once

#include <QObject>
#include <QString>

#include "engine/Console.h"
#include "runtime/MessageStreams.h"

namespace Pindeck {

// What the data files' readers and writers report, for the window. They write lines on the
// thread they run on (the user-interface thread for loads, the save thread for saves); the board
// re-emits each line as a signal, which Qt delivers on the receiver's thread, and copies it to
// standard error so that a terminal still shows it.
class MessageBoard final : public QObject {
    Q_OBJECT

public:
    MessageBoard();

    // The console to hand the runtime.
    Tambo::Console GetConsole() { return streams_.GetConsole(); }

    // A line that names a data file kept aside because it could not be read.
    static bool NamesAKeptFile(const QString& line);

signals:
    void LineArrived(const QString& line);

private:
    MessageStreams streams_;
};

}  // namespace Pindeck
