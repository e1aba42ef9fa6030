// errors.h -- the Win32 errors a file call reports, and the result codes they become
#pragma once

#include "platform/dos/files.h"

#include <cstdint>

// Win32's numbers for the errors the file layer tells apart (winerror.h has the same).
namespace Win32Error {
constexpr uint32_t Success          = 0;
constexpr uint32_t FileNotFound     = 2;
constexpr uint32_t PathNotFound     = 3;
constexpr uint32_t TooManyOpenFiles = 4;
constexpr uint32_t AccessDenied     = 5;
constexpr uint32_t InvalidDrive     = 15;
constexpr uint32_t WriteProtect     = 19;
constexpr uint32_t BadUnit          = 20;
constexpr uint32_t NotReady         = 21;
constexpr uint32_t SharingViolation = 32;
constexpr uint32_t LockViolation    = 33;
constexpr uint32_t HandleDiskFull   = 39;
constexpr uint32_t DiskFull         = 112;
constexpr uint32_t InvalidName      = 123;
constexpr uint32_t BadPathname      = 161;
constexpr uint32_t FilenameTooLong  = 206;
constexpr uint32_t Directory        = 267;
} // namespace Win32Error

// The result code for a failed Win32 file call at the step given; 0 for success.
uint16_t IoResultFromWin32Error(uint32_t error, FileStep step);
