// child.h -- running a piece of the program in a forked child, standard output on a pipe
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

struct ChildRun {
    int Status;         // exit status, or 128 + signal
    std::string Output; // every byte the child wrote to standard output
};

enum class ChildUser { Caller, Unprivileged };

constexpr int ChildReturned = 77; // status when the body came back instead of ending the process
constexpr unsigned NobodyId = 65534;

// As root may write any file, access checks are only seen as another user.
inline bool DropToNobody() {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setgid(NobodyId) == 0 && setuid(NobodyId) == 0;
}

// A child started with StartInChild: its pid and the read end of its standard output.
struct ChildProcess {
    pid_t Pid  = -1;
    int Output = -1;
};

// Starts body in a child; a body that returns ends with ChildReturned, so a report that should
// have ended the process shows up as the wrong status. Pid -1 when no child could be made.
template <typename Body> ChildProcess StartInChild(Body body, ChildUser user = ChildUser::Caller) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(stdout); // nothing of ours may be left in the buffer the child inherits
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        if (user == ChildUser::Unprivileged && !DropToNobody()) _exit(126);
        body();
        std::fflush(stdout);
        _exit(ChildReturned);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

// Reads the child's output to its end, then waits for it.
inline ChildRun FinishChild(const ChildProcess& child) {
    if (child.Pid < 0) return {-1, "no child"};
    std::string output;
    char buffer[4096];
    ssize_t n;
    while ((n = read(child.Output, buffer, sizeof buffer)) > 0) output.append(buffer, n);
    close(child.Output);
    int status = 0;
    waitpid(child.Pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
}

// Runs body in a child to its end.
template <typename Body> ChildRun RunInChild(Body body, ChildUser user = ChildUser::Caller) {
    return FinishChild(StartInChild(body, user));
}
