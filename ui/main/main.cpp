#include "ui/main/Program.h"

int main(int argc, char** argv) {
    return quantix::RunProgram(argc, argv);
}
