// main.cpp -- life50-stepper [--avx2] COUNT IN OUT: the stepper's long run as a process of its
// own, to time against life50-board run on the same board (a measurement tool, not a product)
#include "bench/stepper/stepper.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    StepperWidth width = StepperWidth::Avx512;
    if (argc > 1 && std::strcmp(argv[1], "--avx2") == 0) {
        width = StepperWidth::Avx2;
        ++argv;
        --argc;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: life50-stepper [--avx2] COUNT IN OUT\n");
        return 2;
    }
    if (!StepperRuns(width)) {
        std::fprintf(stderr, "life50-stepper: this processor has no %s\n", StepperName(width));
        return 2;
    }
    uint8_t bytes[2704];
    FILE* in = std::fopen(argv[2], "rb");
    if (!in || std::fread(bytes, 1, sizeof bytes, in) != sizeof bytes) {
        std::fprintf(stderr, "life50-stepper: cannot read %s\n", argv[2]);
        return 1;
    }
    std::fclose(in);
    for (uint8_t byte : bytes)
        if (byte > 1) {
            std::fprintf(stderr, "life50-stepper: %s holds bytes other than 0 and 1\n", argv[2]);
            return 1;
        }
    StepperRun(width, bytes, std::strtoull(argv[1], nullptr, 10));
    FILE* out = std::fopen(argv[3], "wb");
    if (!out || std::fwrite(bytes, 1, sizeof bytes, out) != sizeof bytes || std::fclose(out) != 0) {
        std::fprintf(stderr, "life50-stepper: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
