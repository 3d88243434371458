// The tests' stand-in for an external calculator, the same on every system (Windows has no
// touch): creates the file its first argument names.
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::FILE* file = std::fopen(argv[1], "ab");
    if (!file) return 1;
    std::fclose(file);
    return 0;
}
