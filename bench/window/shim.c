/* shim.c -- preloaded into a window program by life50-first-frame: the moment of its first
 * SDL_UpdateWindowSurface, on the clock CLOCK_MONOTONIC, written to the descriptor named by
 * LIFE50_FIRST_FRAME_FD once the frame is shown */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdint.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*real)(SDL_Window*) = NULL;
    static int told                 = 0;
    if (real == NULL) real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    const int result = real(window);
    const char* fd   = getenv("LIFE50_FIRST_FRAME_FD");
    if (!told && fd != NULL) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const int64_t ns = (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
        told             = write(atoi(fd), &ns, sizeof ns) == (ssize_t)sizeof ns;
    }
    return result;
}
