// testsupport.h -- running a program under test, temporary folders, reading back PNG shots
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ProgramRun {
    int Status;         // exit status, or 128 + signal
    std::string Output; // everything written to standard output
};

// Runs path with args, the extra NAME=VALUE environment entries and the working folder dir.
ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& env, const std::string& dir);

// A program of this build, found through LIFE50_BIN; with LIFE50_WINE (the wine64 binary) set,
// its Windows build, NAME.exe, played through wine.
std::string BinaryPath(const char* name);
// Replaces this process by argv[0] with the arguments that follow, through wine for an .exe.
[[noreturn]] void ExecProgram(const std::vector<std::string>& argv);
std::string MakeTempDir();                // a new empty folder
void RemoveTree(const std::string& path); // removes a folder and what it holds

std::vector<uint8_t> ReadBytes(const std::string& path); // the whole file; empty if missing
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::string ReadText(const std::string& path);
bool FileExists(const std::string& path);

// An indexed PNG of the 640 x 480 surface, as palette indices row after row.
struct Shot {
    int Width  = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
    uint8_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};
Shot ReadShot(const std::string& path); // Width 0 when it cannot be read
