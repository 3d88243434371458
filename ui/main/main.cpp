#include "ui/main/CommandLine.h"
#include "ui/main/Program.h"
#include "ui/main/RateHeadless.h"

#include <cstring>

int main(int argc, char** argv) {
    // The rate update without a window: no display is needed.
    if (argc == 2 && std::strcmp(argv[1], "--update-rates") == 0)
        return quantix::RunHeadlessRateUpdate(argc, argv);
    // Before the toolkit: --help and --version need no display, and without one it aborts.
    if (const std::optional<int> status = quantix::HandleWindowArguments(argc, argv))
        return *status;
    return quantix::RunProgram(argc, argv);
}
