// Feeds arbitrary bytes to the package file reader: it must never crash, leak or allocate
// without bound, every failure must be one of the program's own errors, and a package it
// accepts must write back to bytes that read back to the same package.
#include "model/Category.h"
#include "model/PackageStream.h"
#include "platform/Exception.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

const std::string& packagePath() {
    static const quantix::test::TempFolder folder; // removed at exit
    static const std::string path = folder.file("fuzz.qx");
    return path;
}

std::string serialise(const quantix::TCategories& package) {
    std::string bytes;
    quantix::PackageWriter writer([&bytes](const unsigned char* data, std::size_t size) {
        bytes.append(reinterpret_cast<const char*>(data), size);
    });
    package.WriteTo(writer);
    writer.Flush();
    return bytes;
}

void readBack(quantix::TCategories& package, const std::string& bytes) {
    std::size_t pos = 0;
    quantix::PackageReader reader(
        [&](unsigned char* buffer, std::size_t capacity) {
            const std::size_t n = std::min(capacity, bytes.size() - pos);
            std::memcpy(buffer, bytes.data() + pos, n);
            pos += n;
            return n;
        },
        bytes.size());
    package.ReadFrom(reader);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = packagePath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) std::abort();
    }

    quantix::TCategories package;
    try {
        package.LoadFromFile(path);
    } catch (const quantix::Exception&) {
        return 0;
    }

    // Bytes and values go through unchanged, so writing is a fixed point after one load.
    const std::string first = serialise(package);
    quantix::TCategories again;
    readBack(again, first);
    if (serialise(again) != first) std::abort();
    return 0;
}
