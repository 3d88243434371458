#include "ui/main/CommandLine.h"
#include "ui/main/Program.h"

int main(int argc, char** argv) {
    // Before the toolkit: --help and --version need no display, and without one it aborts.
    if (const std::optional<int> status = quantix::HandleWindowArguments(argc, argv))
        return *status;
    return quantix::RunProgram(argc, argv);
}
