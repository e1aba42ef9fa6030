// errors.cpp -- Win32's file errors as the DOS result codes (no Windows header: Linux tests it)
#include "platform/dos/win32/errors.h"

// What each Win32 error becomes; a missing file depends on the step and is settled first.
// error                         result code
static const struct {
    uint32_t Error;
    uint16_t Code;
} ErrorCodes[] = {
    {Win32Error::PathNotFound,     IoPathNotFound},
    {Win32Error::InvalidName,      IoPathNotFound},
    {Win32Error::BadPathname,      IoPathNotFound},
    {Win32Error::Directory,        IoPathNotFound},
    {Win32Error::FilenameTooLong,  IoPathNotFound},
    {Win32Error::InvalidDrive,     IoPathNotFound},
    {Win32Error::TooManyOpenFiles, IoTooManyFiles},
    {Win32Error::AccessDenied,     IoAccessDenied},
    {Win32Error::SharingViolation, IoAccessDenied},
    {Win32Error::LockViolation,    IoAccessDenied},
    {Win32Error::DiskFull,         IoDiskFull    },
    {Win32Error::HandleDiskFull,   IoDiskFull    },
    {Win32Error::WriteProtect,     IoWriteProtect},
    {Win32Error::NotReady,         IoNotReady    },
    {Win32Error::BadUnit,          IoNotReady    },
};

uint16_t IoResultFromWin32Error(uint32_t error, FileStep step) {
    if (error == Win32Error::Success) return 0;
    if (error == Win32Error::FileNotFound)
        return step == FileStep::Open ? IoFileNotFound : IoPathNotFound;
    for (const auto& row : ErrorCodes)
        if (row.Error == error) return row.Code;
    return IoDeviceFault;
}
