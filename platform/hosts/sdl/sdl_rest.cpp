// sdl_rest.cpp -- the window at rest: asleep on the display's connection until something comes
#include "platform/hosts/sdl/sdl_rest.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(__linux__) && defined(SDL_VIDEO_DRIVER_X11) && defined(LIFE50_REST_X11)
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#define LIFE50_REST_ON_CONNECTION 1
#endif

static int Connection = -1; // the X display's socket, -1 where it cannot be waited on
#ifdef LIFE50_REST_ON_CONNECTION
static Display* Shown = nullptr; // its display
#endif

void SdlRestOpen(SDL_Window* window) {
    Connection = -1;
#ifdef LIFE50_REST_ON_CONNECTION
    Shown = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11) {
        Shown      = info.info.x11.display;
        Connection = ConnectionNumber(Shown);
    }
#else
    (void)window;
#endif
}

// SDL's own wait goes on through a signal, so the wait is a poll of the socket that a
// termination signal ends: blocked until the poll unblocks it, it cannot slip in between.
bool SdlRestOnConnection(bool (*ended)()) {
#ifdef LIFE50_REST_ON_CONNECTION
    if (Connection < 0) return false;
    // Events read from the socket along with a reply wait in the display's queue, not on it.
    if (XEventsQueued(Shown, QueuedAlready) > 0) return true;
    sigset_t ending;
    sigset_t before;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    if (!ended()) {
        pollfd wait = {Connection, POLLIN, 0};
        ppoll(&wait, 1, nullptr, &before);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return true;
#else
    (void)ended;
    return false;
#endif
}
