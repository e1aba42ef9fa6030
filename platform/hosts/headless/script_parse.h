// script_parse.h -- the script's lines turned into actions for the headless host
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class ScriptActionKind { Mouse, Key, Shift, Passes, Wait, Shot, Close };

struct ScriptAction {
    ScriptActionKind Kind;
    int Line;          // 1-based line of the script, for messages
    uint32_t Value[3]; // the numbers in order; missing optional ones are 0
    std::string File;  // shot: the PNG to write
};

// Appends the actions of text; false with "line N: reason" at the first malformed line.
bool ParseScript(const std::string& text, std::vector<ScriptAction>& actions, std::string& error);

// One number: decimal or 0x hex, no sign; false when it is not one or exceeds max.
bool ParseScriptNumber(const std::string& word, uint32_t max, uint32_t& value);
