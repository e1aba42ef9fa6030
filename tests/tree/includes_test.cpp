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
// layer and the ones before it. Inside the platform the host interface is the lowest room:
// the DOS services and the surface call a host through it and the hosts, above both, answer
// through it, so nothing below a host includes one.
const std::vector<std::string> Layers = {"platform/interface",
                                         "platform/dos",
                                         "platform/surface",
                                         "platform/hosts",
                                         "automaton",
                                         "pointer",
                                         "screen",
                                         "control",
                                         "tools",
                                         "programs"};

// A platform path's layer is its room, any other path's its top folder.
int LayerOf(const std::string& path) {
    const size_t slash = path.find('/');
    const size_t end = path.compare(0, slash, "platform") == 0 ? path.find('/', slash + 1) : slash;
    const auto at    = std::find(Layers.begin(), Layers.end(), path.substr(0, end));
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

// The system's own calls (files, descriptors, terminals, signals, windows) are made in
// platform/ alone: every layer above reaches the system through it.
TEST(IncludeGraph, OnlyThePlatformIncludesTheSystemsHeaders) {
    static const std::regex system(
        R"(^\s*#\s*include\s+<(sys/.*|(unistd|fcntl|dirent|signal|termios|io|windows|windowsx)\.h)>)");
    int files = 0;
    for (const std::string& folder : Layers) {
        if (folder.rfind("platform/", 0) == 0) continue;
        for (const auto& entry : fs::recursive_directory_iterator(Top / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            ++files;
            std::ifstream in(entry.path());
            for (std::string text; std::getline(in, text);)
                EXPECT_FALSE(std::regex_search(text, system))
                    << fs::relative(entry.path(), Top).generic_string() << ": " << text;
        }
    }
    EXPECT_GT(files, 50);
}

using Graph = std::map<std::string, std::set<std::string>>;

// Depth first; a node met again while it is still on the path closes a circle. Each circle
// is given as "a -> b -> a", one a line.
std::string Circles(Graph& uses) {
    std::map<std::string, int> state; // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string circles;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        for (const std::string& next : uses[node]) {
            if (state[next] == 1) {
                circles += "\n  ";
                for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at)
                    circles += *at + " -> ";
                circles += next;
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[node] = 2;
    };
    for (const auto& [node, used] : uses)
        if (state[node] == 0) visit(node);
    return circles;
}

TEST(IncludeGraph, NoHeaderIncludesItselfAgain) {
    Graph uses;
    for (const Include& i : ProductIncludes()) uses[i.From].insert(i.To);
    const std::string circles = Circles(uses);
    EXPECT_TRUE(circles.empty()) << "include circles:" << circles;
}

// A module is a header and its source: "screen/screen" for screen.h and screen.cpp.
std::string ModuleOf(const std::string& path) {
    return path.substr(0, path.rfind('.'));
}

// Modules that use each other on purpose: the first calls the second from its source, whose
// header takes the first's types. These calls are left out of the module graph; any other
// pair of modules that use each other is a circle.
const struct {
    const char* From;
    const char* To;
    const char* Why;
} CallsBack[] = {
    {"automaton/packed", "automaton/kernel", "the packed board's long path"},
};

bool CallsBackOnPurpose(const std::string& from, const std::string& to) {
    for (const auto& pair : CallsBack)
        if (from == pair.From && to == pair.To) return true;
    return false;
}

TEST(IncludeGraph, NoModulesUseEachOtherButTheListedCallsBack) {
    Graph uses;
    std::set<std::string> calls;
    for (const Include& i : ProductIncludes()) {
        const std::string from = ModuleOf(i.From), to = ModuleOf(i.To);
        if (from == to) continue;
        if (CallsBackOnPurpose(from, to)) {
            calls.insert(from + " " + to);
            continue;
        }
        uses[from].insert(to);
    }
    const std::string circles = Circles(uses);
    EXPECT_TRUE(circles.empty()) << "modules that use each other:" << circles;
    // A listed call that is gone is taken off the list.
    for (const auto& pair : CallsBack)
        EXPECT_TRUE(calls.count(std::string(pair.From) + " " + pair.To) != 0)
            << pair.From << " no longer includes " << pair.To;
}

} // namespace
