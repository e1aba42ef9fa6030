// win32_errors_test.cpp -- the Windows file layer's result codes, which need no Windows
#include "platform/dos/win32/errors.h"

#include <gtest/gtest.h>

namespace {

// Each error the table knows, and the ones settled before it, give the code the same fault
// gives on Linux; a missing file is "file not found" only on an open.
TEST(Win32Errors, EachErrorGivesTheCodeItsFaultGivesElsewhere) {
    // Each row pairs an error with the step that met it, and several errors share one code. The
    // two numeric rows at the end both come out as IoDeviceFault, the result for an error without
    // a code of its own.
    const struct {
        uint32_t Error;
        // FileNotFound is the one error listed under two steps: Open gives IoFileNotFound, Create
        // gives IoPathNotFound. A create makes the file itself, so what is missing then is the
        // path to it. The other errors appear with a single step, so these rows do not show
        // whether a different step would change their code.
        FileStep Step;
        // Success must map to 0, the value that stands for no error.
        uint16_t Code;
        const char* Name;
    } cases[] = {
        {Win32Error::Success,          FileStep::Write,  0,              "success"           },
        {Win32Error::FileNotFound,     FileStep::Open,   IoFileNotFound, "no file, open"     },
        {Win32Error::FileNotFound,     FileStep::Create, IoPathNotFound, "no file, create"   },
        {Win32Error::PathNotFound,     FileStep::Open,   IoPathNotFound, "no folder"         },
        {Win32Error::InvalidName,      FileStep::Create, IoPathNotFound, "invalid name"      },
        {Win32Error::BadPathname,      FileStep::Create, IoPathNotFound, "bad path"          },
        {Win32Error::Directory,        FileStep::Open,   IoPathNotFound, "not a folder"      },
        {Win32Error::FilenameTooLong,  FileStep::Create, IoPathNotFound, "name too long"     },
        {Win32Error::InvalidDrive,     FileStep::Open,   IoPathNotFound, "no drive"          },
        {Win32Error::TooManyOpenFiles, FileStep::Open,   IoTooManyFiles, "no handle free"    },
        {Win32Error::AccessDenied,     FileStep::Create, IoAccessDenied, "access denied"     },
        {Win32Error::SharingViolation, FileStep::Open,   IoAccessDenied, "sharing violation" },
        {Win32Error::LockViolation,    FileStep::Write,  IoAccessDenied, "lock violation"    },
        {Win32Error::DiskFull,         FileStep::Write,  IoDiskFull,     "disk full"         },
        {Win32Error::HandleDiskFull,   FileStep::Close,  IoDiskFull,     "disk full (handle)"},
        {Win32Error::WriteProtect,     FileStep::Create, IoWriteProtect, "write protected"   },
        {Win32Error::NotReady,         FileStep::Read,   IoNotReady,     "not ready"         },
        {Win32Error::BadUnit,          FileStep::Open,   IoNotReady,     "bad unit"          },
        {1117,                         FileStep::Read,   IoDeviceFault,  "an I/O error"      },
        {87,                           FileStep::Write,  IoDeviceFault,  "anything else"     },
    };
    // EXPECT_EQ carries on after a mismatch, so one run reports all wrong rows, each by its Name.
    for (const auto& c : cases)
        EXPECT_EQ(IoResultFromWin32Error(c.Error, c.Step), c.Code) << c.Name;
}

} // namespace
