// terminal.h -- whether a standard stream is a terminal, for progress shown only to people
#pragma once

bool StandardErrorIsTerminal(); // standard error goes to a terminal, not a file or a pipe
int StandardErrorColumns();     // that terminal's width in characters; 80 when it cannot tell
