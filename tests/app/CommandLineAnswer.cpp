// Answers its command line as pindeck does before it makes a QApplication: --version and --help
// print and end with 0; anything else ends with 2. On Windows it is a window program, with no
// console of its own, as pindeck.exe is.

#include "app/CommandLine.h"

int main(int argc, char** argv) {
    const Pindeck::CommandLine line = Pindeck::ParseCommandLine(argc, argv);
    if (!line.output) {
        return 2;
    }
    Pindeck::PrintToStandardOutput(*line.output);
    return 0;
}
