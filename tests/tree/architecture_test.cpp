// architecture_test.cpp -- docs/architecture.md's map names every source file of the product
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path Top = LIFE50_SOURCE_DIR;

const char* const ProductFolders[] = {"automaton", "control", "platform", "pointer",
                                      "programs",  "screen",  "tools"};

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The map names a file as NAME.EXT, or as NAME.* for a header and its source, with no letter,
// digit or underscore before it (so "shown.h" does not pass for "own.h").
bool Named(const std::string& map, const std::string& name, const std::string& ext) {
    for (const std::string& form : {name + ext, name + ".*"}) {
        for (size_t at = map.find(form); at != std::string::npos; at = map.find(form, at + 1)) {
            const unsigned char before = at == 0 ? ' ' : static_cast<unsigned char>(map[at - 1]);
            if (!std::isalnum(before) && before != '_') return true;
        }
    }
    return false;
}

TEST(ArchitectureMap, NamesEverySourceFile) {
    const std::string map = ReadWhole(Top / "docs" / "architecture.md");
    ASSERT_FALSE(map.empty());
    int files = 0;
    for (const char* folder : ProductFolders)
        for (const auto& entry : fs::recursive_directory_iterator(Top / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            ++files;
            EXPECT_TRUE(Named(map, entry.path().stem().string(), ext))
                << fs::relative(entry.path(), Top).generic_string() << " is not in the map";
        }
    EXPECT_GT(files, 0);
}

} // namespace
