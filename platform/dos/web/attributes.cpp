// attributes.cpp -- the page's files have no extended attributes
#include "platform/dos/posix/attributes.h"

bool CopyAttributes(int, int) {
    return true;
}
