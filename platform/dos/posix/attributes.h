// attributes.h -- a file's extended attributes, its POSIX ACL among them
#pragma once

// The file open as to carries exactly the extended attributes of the file open as from; false
// where one cannot be copied or taken away. A file system without them has none to copy.
bool CopyAttributes(int from, int to);
