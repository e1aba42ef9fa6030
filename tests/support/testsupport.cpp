// testsupport.cpp -- child processes, temporary folders and PNG reading for the tests
#include "tests/support/testsupport.h"

#include "tests/support/child.h"

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

// Runs programs under test in child processes and handles the files they leave behind. RunProgram
// hands a lambda to RunInChild, and that lambda changes folder, extends the environment and ends
// in ExecProgram, so a relative path is looked up from dir. BinaryPath and ExecProgram both ask
// Wine, which keeps the .exe name and the wine launcher in step. ReadShot owns the file and the
// pixel buffer, while ReadIndexedPng does the libpng work on them.
ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& env, const std::string& dir) {
    const ChildRun run = RunInChild([&] {
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
        // putenv keeps the pointer itself, so the strings in env must live until the exec.
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<std::string> argv = {path};
        argv.insert(argv.end(), args.begin(), args.end());
        ExecProgram(argv);
    });
    return {run.Status, run.Output};
}

static const char* Wine() {
    const char* wine = std::getenv("LIFE50_WINE");
    // An empty LIFE50_WINE counts as unset.
    return wine != nullptr && *wine != '\0' ? wine : nullptr;
}

std::string BinaryPath(const char* name) {
    const char* bin = std::getenv("LIFE50_BIN");
    return std::string(bin != nullptr ? bin : ".") + "/" + name + (Wine() != nullptr ? ".exe" : "");
}

void ExecProgram(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    // Wine takes slot 0, which moves the program's path to its first argument; execv does not
    // search PATH, so slot 0 must be a path.
    if (Wine() != nullptr) pointers.push_back(const_cast<char*>(Wine()));
    for (const std::string& a : argv) pointers.push_back(const_cast<char*>(a.c_str()));
    pointers.push_back(nullptr);
    execv(pointers[0], pointers.data());
    // Reached only when execv fails; _exit skips the exit handlers and stdio buffers inherited
    // from the parent.
    _exit(127);
}

std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "life50-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the folder's real name.
    if (mkdtemp(pattern.data()) == nullptr) return "";
    return pattern;
}

void RemoveTree(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool FileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

// libpng reports errors by longjmp: keep this frame free of objects with destructors.
static bool ReadIndexedPng(FILE* file, int& width, int& height, uint8_t* pixels, size_t room) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info  = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    width  = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) png_error(png, "not indexed");
    // Checked before any row is written: 640 x 480 needs 307200 bytes of room.
    if (static_cast<size_t>(width) * height > room) png_error(png, "too large");
    png_set_packing(png); // one index a byte, whatever the bit depth
    png_read_update_info(png, info);
    for (int y = 0; y < height; ++y)
        png_read_row(png, pixels + static_cast<size_t>(y) * width, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

Shot ReadShot(const std::string& path) {
    Shot shot;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return shot;
    // Allocated here because a longjmp would skip a vector's destructor in ReadIndexedPng; the
    // limit is 16777216 pixels in total, not 4096 a side.
    std::vector<uint8_t> pixels(4096 * 4096);
    int width = 0, height = 0;
    const bool ok = ReadIndexedPng(file, width, height, pixels.data(), pixels.size());
    std::fclose(file);
    // Width and height may already be set when a later read fails, so shot is returned untouched,
    // with Width 0.
    if (!ok) return shot;
    pixels.resize(static_cast<size_t>(width) * height);
    shot.Width  = width;
    shot.Height = height;
    shot.Pixels = std::move(pixels);
    return shot;
}
