// sdl_rest.h -- the rest's wait, apart: the display's headers clash with the program's names
#pragma once

struct SDL_Window;

void SdlRestOpen(SDL_Window* window); // the window's display connection; nullptr forgets it
// Waits for the display's next event or a termination signal, unless ended() holds already;
// false where the connection cannot be waited on.
bool SdlRestOnConnection(bool (*ended)());
