// script_parse.cpp -- reads the script's action lines, one action a line
#include "platform/hosts/headless/script_parse.h"

#include <cstddef>
#include <sstream>

// Turns script text into ScriptAction records, one line at a time. Each line is cut at '#', split
// into words and matched by its first word to a row of the shape table, which gives the kind, how
// many numbers may follow and the range of each; shot alone goes round the table, because it takes
// a file name. The first bad line ends the parse with its number in the message, and actions
// already appended from earlier lines stay in the caller's vector.
struct ActionShape {
    const char* Name;
    ScriptActionKind Kind;
    // Numbers past the minimum may be left out and stay 0: "mouse 10 20" means no buttons down.
    int MinNumbers;
    int MaxNumbers;
    // Inclusive bounds by position; entries at or past MaxNumbers are filler that no check reads.
    uint32_t Min[3];
    uint32_t Max[3];
};

// clang-format off
static const ActionShape Shapes[] = {
    // name     kind                      numbers  least values   greatest values
    {"mouse",  ScriptActionKind::Mouse,  2, 3,    {0, 0, 0},     {0xFFFF, 0xFFFF, 7}},
    {"key",    ScriptActionKind::Key,    1, 2,    {0, 0, 0},     {0xFF, 0xFF, 0}},
    {"shift",  ScriptActionKind::Shift,  1, 1,    {0, 0, 0},     {0xFF, 0, 0}},
    {"passes", ScriptActionKind::Passes, 1, 1,    {1, 0, 0},     {0xFFFFFFFF, 0, 0}},
    {"wait",   ScriptActionKind::Wait,   1, 1,    {0, 0, 0},     {0xFFFFFFFF, 0, 0}},
    {"close",  ScriptActionKind::Close,  0, 0,    {0, 0, 0},     {0, 0, 0}},
};
// clang-format on

static int DigitValue(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes value only on success, so a caller's old value survives a bad word.
bool ParseScriptNumber(const std::string& word, uint32_t max, uint32_t& value) {
    int base     = 10;
    size_t start = 0;
    // A bare "0x" is too short for the hex branch, so it is read as decimal and fails at the x.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base  = 16;
        start = 2;
    }
    if (start >= word.size()) return false;
    uint64_t total = 0;
    for (size_t i = start; i < word.size(); ++i) {
        int digit = DigitValue(word[i], base);
        if (digit < 0) return false;
        total = total * base + digit;
        // Testing after each digit keeps total within 32 bits before the next multiplication, so a
        // long word cannot overflow it. With max 255, "256" goes 2, 25, 256 and fails at the last
        // digit.
        if (total > max) return false;
    }
    value = static_cast<uint32_t>(total);
    return true;
}

static const ActionShape* FindShape(const std::string& name) {
    for (const ActionShape& shape : Shapes)
        if (name == shape.Name) return &shape;
    return nullptr;
}

static bool Fail(std::string& error, int line, const std::string& reason) {
    error = "line " + std::to_string(line) + ": " + reason;
    return false;
}

static bool EndsWith(const std::string& text, const std::string& tail) {
    // The size test comes first because the subtraction after it would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

static bool ParseShot(const std::vector<std::string>& words, int line, ScriptAction& action,
                      std::string& error) {
    if (words.size() != 2) return Fail(error, line, "shot takes one file name");
    // Four characters would be ".png" with no name before it. The match is case-sensitive, so
    // "a.PNG" is refused.
    if (!EndsWith(words[1], ".png") || words[1].size() == 4)
        return Fail(error, line, "shot file '" + words[1] + "' is not a .png name");
    action.File = words[1];
    return true;
}

// "one number", "2 to 3 numbers": how many an action takes, for the message.
static std::string NumbersWanted(const ActionShape& shape) {
    if (shape.MaxNumbers == 0) return "no numbers";
    if (shape.MaxNumbers == 1) return shape.MinNumbers == 1 ? "one number" : "0 to 1 numbers";
    return std::to_string(shape.MinNumbers) + " to " + std::to_string(shape.MaxNumbers) +
           " numbers";
}

static bool ParseNumbers(const ActionShape& shape, const std::vector<std::string>& words, int line,
                         ScriptAction& action, std::string& error) {
    int count = static_cast<int>(words.size()) - 1;
    if (count < shape.MinNumbers || count > shape.MaxNumbers)
        return Fail(error, line,
                    std::string(shape.Name) + " takes " + NumbersWanted(shape) + ", not " +
                        std::to_string(count));
    for (int i = 0; i < count; ++i) {
        const std::string& word = words[i + 1];
        uint32_t value          = 0;
        // The greatest value is enforced while parsing, the least only here. It refuses "passes
        // 0", which the player's Value - 1 would wrap to a huge count.
        if (!ParseScriptNumber(word, shape.Max[i], value) || value < shape.Min[i])
            return Fail(error, line,
                        "'" + word + "' is not a number from " + std::to_string(shape.Min[i]) +
                            " to " + std::to_string(shape.Max[i]));
        action.Value[i] = value;
    }
    return true;
}

static bool ParseLine(const std::string& text, int line, std::vector<ScriptAction>& actions,
                      std::string& error) {
    // Without a '#', find gives npos and substr keeps the whole line. A '#' inside a word cuts it
    // too.
    std::istringstream stream(text.substr(0, text.find('#')));
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    if (words.empty()) return true;
    // Close is only a placeholder kind: both branches below set the real one before the action is
    // appended.
    ScriptAction action{
        ScriptActionKind::Close, line, {0, 0, 0},
          ""
    };
    if (words[0] == "shot") {
        action.Kind = ScriptActionKind::Shot;
        if (!ParseShot(words, line, action, error)) return false;
    } else {
        const ActionShape* shape = FindShape(words[0]);
        if (!shape) return Fail(error, line, "unknown action '" + words[0] + "'");
        action.Kind = shape->Kind;
        if (!ParseNumbers(*shape, words, line, action, error)) return false;
    }
    actions.push_back(action);
    return true;
}

bool ParseScript(const std::string& text, std::vector<ScriptAction>& actions, std::string& error) {
    std::istringstream stream(text);
    int line = 0;
    // Blank and comment lines are counted as well, so the number in a message matches the script's
    // own line.
    for (std::string lineText; std::getline(stream, lineText);)
        if (!ParseLine(lineText, ++line, actions, error)) return false;
    return true;
}
