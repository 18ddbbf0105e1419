#include "MessageBoard.h"

#include <iostream>

namespace Pindeck {

MessageBoard::MessageBoard()
    : streams_([this](MessageStreams::Stream, const std::string& line) {
          std::cerr << line << '\n';
          emit LineArrived(QString::fromStdString(line));
      }) {}

bool MessageBoard::NamesAKeptFile(const QString& line) {
    return line.contains(QStringLiteral(" was kept as "));
}

}  // namespace Pindeck
