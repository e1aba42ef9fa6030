// terminal.h -- how wide standard error's terminal is, for progress shown only to people
#pragma once

int StandardErrorColumns(); // standard error's terminal's width in characters; 80 when it
                            // cannot tell and COLUMNS does not say
