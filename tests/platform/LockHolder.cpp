// qx_lock_holder LOCK READY: takes the folder lock LOCK, creates READY to say so and holds the
// lock until it is killed. Exit status 3 when another process holds LOCK, 4 when it fails.
#include "platform/FileSystem.h"
#include "platform/FolderLock.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    try {
        const auto lock = quantix::TFolderLock::TryTake(argv[1]);
        if (!lock) return 3;
        quantix::WriteWholeFile(argv[2], "held\n");
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 4;
    }
}
