// first_frame.cpp -- life50-first-frame SHIM PROGRAM [ARGS...]: the milliseconds from starting
// PROGRAM to its first frame shown, SHIM preloaded to tell the moment; PROGRAM (its output
// dropped) is then ended with SIGTERM. Prints the milliseconds, or fails (status 1) when no
// frame came within 10 s. A measurement tool for bench/measure-window.sh.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: life50-first-frame SHIM PROGRAM [ARGS...]\n");
        return 2;
    }
    int ends[2];
    if (pipe(ends) != 0) return 1;
    std::vector<std::string> variables = {std::string("LD_PRELOAD=") + argv[1],
                                          "LIFE50_FIRST_FRAME_FD=" + std::to_string(ends[1])};
    std::vector<char*> env;
    for (std::string& variable : variables) env.push_back(variable.data());
    for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
    env.push_back(nullptr);
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    // The program's own output is no part of the figure.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[2], &quiet, nullptr, argv + 2, env.data()) != 0) return 1;
    close(ends[1]);
    pollfd wait   = {ends[0], POLLIN, 0};
    int64_t shown = 0;
    const bool came =
        poll(&wait, 1, 10000) == 1 && read(ends[0], &shown, sizeof shown) == sizeof shown;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!came) return 1;
    const int64_t from = int64_t(start.tv_sec) * 1000000000 + start.tv_nsec;
    std::printf("%.2f\n", double(shown - from) / 1e6);
    return 0;
}
