// includes_test.cpp -- the source tree's include graph: no circle, each layer on the ones below
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path Top = LIFE50_SOURCE_DIR;

// The product's folders, lowest layer first; a folder's files include only from its own
// layer and the ones before it. The platform's rooms (surface, DOS services, hosts) meet
// through host.h both ways, so they are one layer here.
const std::vector<std::string> Layers = {"platform", "automaton", "pointer", "screen",
                                         "control",  "tools",     "programs"};

int LayerOf(const std::string& path) {
    const auto at = std::find(Layers.begin(), Layers.end(), path.substr(0, path.find('/')));
    return at == Layers.end() ? -1 : static_cast<int>(at - Layers.begin());
}

struct Include {
    std::string From, To;
};

std::vector<Include> ProductIncludes() {
    static const std::regex line(R"(^\s*#\s*include\s+"([^"]+)\")");
    std::vector<Include> found;
    for (const std::string& folder : Layers)
        for (const auto& entry : fs::recursive_directory_iterator(Top / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string from = fs::relative(entry.path(), Top).generic_string();
            std::ifstream in(entry.path());
            std::smatch m;
            for (std::string text; std::getline(in, text);)
                if (std::regex_search(text, m, line)) found.push_back({from, m[1].str()});
        }
    return found;
}

TEST(IncludeGraph, EveryIncludeIsAFileOfTheTreeInTheSameOrALowerLayer) {
    const std::vector<Include> includes = ProductIncludes();
    ASSERT_GT(includes.size(), 100u);
    for (const Include& i : includes) {
        EXPECT_TRUE(fs::exists(Top / i.To)) << i.From << " includes " << i.To;
        EXPECT_GE(LayerOf(i.To), 0) << i.From << " includes " << i.To << ", outside the product";
        EXPECT_LE(LayerOf(i.To), LayerOf(i.From)) << i.From << " includes " << i.To;
    }
}

// A header that reaches itself again through the headers it includes.
TEST(IncludeGraph, NoHeaderIncludesItselfAgain) {
    std::map<std::string, std::set<std::string>> uses;
    for (const Include& i : ProductIncludes()) uses[i.From].insert(i.To);
    // Depth first; a file met again while it is still on the path closes a circle.
    std::map<std::string, int> state; // 1 on the path, 2 done
    std::vector<std::string> path;
    std::vector<std::string> circles;
    std::function<void(const std::string&)> visit = [&](const std::string& file) {
        state[file] = 1;
        path.push_back(file);
        for (const std::string& next : uses[file]) {
            if (state[next] == 1) {
                std::string circle;
                for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at)
                    circle += *at + " -> ";
                circles.push_back(circle + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[file] = 2;
    };
    for (const auto& [file, used] : uses)
        if (state[file] == 0) visit(file);
    std::string all;
    for (const std::string& circle : circles) all += "\n  " + circle;
    EXPECT_TRUE(circles.empty()) << "include circles:" << all;
}

} // namespace
