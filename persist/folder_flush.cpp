#include "persist/folder_flush.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vardo {

int flushFolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    int error = 0;
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // EINVAL: this file system keeps no separate record of its folders to flush.
        if (errno != EINVAL) error = errno;
        break;
    }
    ::close(fd);
    return error;
}

}  // namespace vardo
