// process.cpp -- Windows' side of the process: the wide command line, Ctrl+C and console close
#include "platform/dos/process.h"
#include "platform/dos/system.h"
#include "platform/dos/win32/wide.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

static volatile LONG SignalFlag = 0; // set by the console's handler thread
static DWORD MainThread         = 0; // the thread whose window waits for messages

// Runs on a thread of its own. Closing the console ends the process once this returns, so
// then it waits: the run sees the flag and ends as after Ctrl+C, which ends the process. The
// empty message wakes a window that rests until its next message.
static BOOL WINAPI OnConsoleControl(DWORD event) {
    InterlockedExchange(&SignalFlag, 1);
    PostThreadMessageW(MainThread, WM_NULL, 0, 0);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        Sleep(INFINITE);
    return TRUE;
}

void ProcessStart() {
    InterlockedExchange(&SignalFlag, 0);
    MainThread = GetCurrentThreadId();
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    // The bytes as the program wrote them: one CR LF stays one, not CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The texts are UTF-8; a console shows them in its code page.
    if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR) SetConsoleOutputCP(CP_UTF8);
}

bool StandardOutputGiven() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    return output != nullptr && output != INVALID_HANDLE_VALUE;
}

// The windowed program started from the desktop has no console: the report in a message box,
// without the line's end.
void ReportAlone(const char* line) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    MessageBoxW(nullptr, WideFromUtf8(text).c_str(), L"life50", MB_OK | MB_ICONERROR);
}

bool SignalArrived() {
    return InterlockedCompareExchange(&SignalFlag, 0, 0) != 0;
}

// The narrow command line holds only what the user's code page can say: the names come
// from the wide one instead, as UTF-8, the program's own text everywhere.
void SystemArguments(int& argc, char**& argv) {
    static std::vector<std::string> Texts;
    static std::vector<char*> Pointers;
    int count          = 0;
    LPWSTR* const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return;
    Texts.clear();
    for (int i = 0; i < count; ++i) Texts.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
    Pointers.clear();
    for (std::string& text : Texts) Pointers.push_back(text.data());
    Pointers.push_back(nullptr);
    argc = count;
    argv = Pointers.data();
}
