// attributes.cpp -- extended attributes over Linux's xattr calls: the ACL is one of them
#include "platform/dos/posix/attributes.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

// The names of the file's extended attributes (its ACL among them); false when they cannot
// be read. A file system without them has none.
static bool AttributeNames(int fd, std::vector<std::string>& names) {
    names.clear();
    std::vector<char> list;
    for (;;) {
        const ssize_t size = flistxattr(fd, list.data(), list.size());
        if (size >= 0 && static_cast<size_t>(size) <= list.size()) {
            for (size_t at = 0; at < static_cast<size_t>(size);) {
                names.emplace_back(list.data() + at);
                at += names.back().size() + 1;
            }
            return true;
        }
        if (size < 0 && errno == ENOTSUP) return true;
        if (size < 0 && errno != ERANGE) return false;
        list.resize(list.size() + 4096);
    }
}

static bool AttributeValue(int fd, const std::string& name, std::vector<char>& value) {
    for (;;) {
        const ssize_t size = fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (size >= 0 && static_cast<size_t>(size) <= value.size()) {
            value.resize(static_cast<size_t>(size));
            return true;
        }
        if (size < 0 && errno != ERANGE) return false;
        value.resize(value.size() + 4096);
    }
}

// Each of the old file's copied, then those the new one got from its folder (a default ACL)
// and the old one lacks removed.
bool CopyAttributes(int from, int to) {
    std::vector<std::string> names, given;
    if (!AttributeNames(from, names) || !AttributeNames(to, given)) return false;
    std::vector<char> value;
    for (const std::string& name : names) {
        if (!AttributeValue(from, name, value) ||
            fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    for (const std::string& name : given) {
        if (std::find(names.begin(), names.end(), name) == names.end() &&
            fremovexattr(to, name.c_str()) != 0)
            return false;
    }
    return true;
}
