// headless_shot.cpp -- a script's or a test's shot: the surface's PNG written to a file
#include "platform/dos/files.h"
#include "platform/hosts/headless/headless.h"
#include "platform/surface/png.h"

// A shot is a test's evidence, written where the test asked through the file layer, as every
// output is: a failed one leaves whatever was there before untouched.
bool HeadlessWriteShot(const char* path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!SurfacePng(bytes)) {
        error = std::string("cannot write ") + path + ": out of memory";
        return false;
    }
    if (uint16_t code = WriteWholeFile(path, bytes)) {
        error = std::string("cannot write ") + path + ": result code " + std::to_string(code);
        return false;
    }
    return true;
}
