// shown.h -- input quoted in a message: no byte of it may steer the terminal or flood it
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t ShownMost     = 64;  // bytes of an item shown before it is cut
constexpr size_t ShownNameMost = 256; // the same for a file name, which paths make longer

// Control characters (C0, DEL, UTF-8's C1) and every byte that is no part of a well-formed UTF-8
// character (raw C1 among them) as \xNN or \u00NN; beyond most bytes the item is cut at a
// character's start and its length said ("... (N bytes)"). 0 cuts nothing.
std::string Shown(std::string_view text, size_t most = ShownMost);
