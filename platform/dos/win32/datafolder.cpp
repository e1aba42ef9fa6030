// datafolder.cpp -- Windows' data folder: life50\ in the user's roaming application data
#include "platform/dos/datafolder.h"

#include "platform/dos/win32/wide.h"

#include <shlobj.h>
#include <windows.h>

// %APPDATA%\life50\ (C:\Users\NAME\AppData\Roaming\life50\), made if missing; the application
// data folder as the shell names it, whatever the environment says.
std::string UserDataFolder(std::string& reason) {
    wchar_t base[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                SHGFP_TYPE_CURRENT, base))) {
        reason = "Windows names no application data folder for this user";
        return "";
    }
    const std::wstring folder = std::wstring(base) + L"\\life50";
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        reason = Utf8FromWide(folder) + ": cannot be made (Windows error " +
                 std::to_string(GetLastError()) + ")";
        return "";
    }
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        reason = Utf8FromWide(folder) + ": not a folder";
        return "";
    }
    return Utf8FromWide(folder) + "\\";
}
