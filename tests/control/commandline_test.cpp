// commandline_test.cpp -- the command line conventions around the board-file argument
#include "control/commandline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs one table of argument lists through the command line parser and checks the action, the
// desktop flag and the argument pointer it hands back. Each row's strings are turned into a C
// style argv with a program name in front, parsed, and compared while the row is still alive. Rows
// that leave out the last field expect the desktop flag to be false.
struct Case {
    std::vector<std::string> Args;
    CommandAction Action;
    const char* Argument;
    bool Desktop = false;
};

// The arguments live in the case, so the pointer the parse returns stays valid.
CommandLine Parse(std::vector<std::string>& args) {
    // Static, so argv[0] stays valid after the call as well.
    static std::string program = "life50";
    // This array dies on return, so a returned argument may point at the strings but not into the
    // array. It has no closing null pointer: the count alone bounds it, 3 for the row with -- and
    // -odd.
    std::vector<char*> argv    = {program.data()};
    for (auto& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, Table) {
    Case cases[] = {
        {{},                      CommandAction::Run,     nullptr       },
        {{"board.l50"},           CommandAction::Run,     "board.l50"   },
        {{"--help"},              CommandAction::Help,    nullptr       },
        {{"-h"},                  CommandAction::Help,    nullptr       },
        {{"--version"},           CommandAction::Version, nullptr       },
        {{"--", "-odd"},          CommandAction::Run,     "-odd"        },
        {{"--", "--help"},        CommandAction::Run,     "--help"      },
        {{"--"},                  CommandAction::Run,     nullptr       },
        {{"a b", "ignored"},      CommandAction::Run,     "a b"         },
        {{""},                    CommandAction::Run,     ""            },
        {{"-"},                   CommandAction::Run,     "-"           },
        {{"--", "-"},             CommandAction::Run,     "-"           },
        {{"--verison"},           CommandAction::Refuse,  "--verison"   },
        {{"-x", "board"},         CommandAction::Refuse,  "-x"          },
        {{"--help=x"},            CommandAction::Refuse,  "--help=x"    },
        {{"---"},                 CommandAction::Refuse,  "---"         },
 // The desktop's start: a file's name after it is taken whole, whatever it starts with.
        {{"--desktop"},           CommandAction::Run,     nullptr,        true},
        {{"--desktop", ""},                       CommandAction::Run,                             nullptr,   true},
        {{"--desktop", "/a/b.l50"},                   CommandAction::Run,                                         "/a/b.l50",                             true},
        {{"--desktop", "-odd"},             CommandAction::Run,"-odd",true},
        {{"--desktop", "--help"},CommandAction::Run,                   "--help",                                                     true},
        {{"--", "--desktop"}, CommandAction::Run,             "--desktop"},
        {{"--desktop=x"},                       CommandAction::Refuse,                           "--desktop=x"                      },
    };
    // By non-const reference, because argv needs writable characters and a copy would die before
    // the checks.
    for (Case& c : cases) {
        const CommandLine got   = Parse(c.Args);
        // Only the first argument is shown, so the rows starting with -- share one label.
        const std::string label = c.Args.empty() ? "(none)" : c.Args[0];
        EXPECT_EQ(got.Action, c.Action) << label;
        EXPECT_EQ(got.Desktop, c.Desktop) << label;
        // Null and the empty string are different results: a lone empty argument must come back as
        // "", but an empty one after --desktop as null.
        if (c.Argument == nullptr)
            EXPECT_EQ(got.Argument, nullptr) << label;
        else
            EXPECT_STREQ(got.Argument, c.Argument) << label;
    }
}

} // namespace
