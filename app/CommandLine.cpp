#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace Pindeck {

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    QCommandLineParser parser;
    // Single-dash words are whole names (-platform, -stylesheet), never runs of letters in which
    // an h would ask for help.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        "Pindeck turns a golf-simulator button box into keys and clicks.");
    const QCommandLineOption hidden(
        "hidden", "Start in the tray, without the window (minimised when there is no tray).");
    const QCommandLineOption version("version", "Print the version and exit.");
    const QCommandLineOption help({"h", "help", "?"}, "Print this help and exit.");
    parser.addOptions({hidden, version, help});

    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (arguments.isEmpty()) {
        arguments << "pindeck";
    }
    parser.parse(arguments);  // unknown options are Qt's business, not errors here

    CommandLine result;
    result.hidden = parser.isSet(hidden);
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        text.replace("<executable_name>", "pindeck");
        text += "\nQt's own options, such as -platform, are accepted too.\n";
        result.output = text.toStdString();
    } else if (parser.isSet(version)) {
        result.output = std::string("pindeck ") + PINDECK_VERSION + "\n";
    }
    return result;
}

void PrintToStandardOutput(const std::string& text) {
#ifdef _WIN32
    const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((handle == nullptr || handle == INVALID_HANDLE_VALUE) &&
        AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
    }
#endif
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace Pindeck
