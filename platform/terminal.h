// terminal.h -- whether a standard stream is a terminal, for progress shown only to people
#pragma once

bool StandardErrorIsTerminal(); // standard error goes to a terminal, not a file or a pipe
