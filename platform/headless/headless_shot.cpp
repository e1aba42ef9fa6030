// headless_shot.cpp -- a script's or a test's shot: the surface's PNG written to a file
#include "platform/headless/headless.h"
#include "platform/png.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// A shot is a test's evidence, written where the test asked; a failed one leaves no file.
bool HeadlessWriteShot(const char* path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!SurfacePng(bytes)) {
        error = std::string("cannot write ") + path + ": out of memory";
        return false;
    }
    FILE* file = std::fopen(path, "wb");
    if (!file) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int failure  = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (!written) {
        error = std::string("cannot write ") + path + ": " + std::strerror(failure);
        std::remove(path);
    }
    return written;
}
