#include "cli/standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace cli {

void holdClosedStandardStreams()
{
#if !defined(_WIN32)
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = ::open("/dev/null", O_RDONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
#endif
}

int finishOutput(int status, int failedStatus)
{
    errno = 0;
    std::cout.flush();
    int error = errno;
    bool failed = !std::cout.good() || std::ferror(stdout);
    if (!failed) {
        errno = 0;
        if (std::fflush(stdout) != 0) {
            failed = true;
            error = errno;
        }
    }
    if (!failed)
        return status;
    std::cerr << "travin-config: cannot write to standard output: "
              << std::generic_category().message(error != 0 ? error : EIO) << '\n';
    return failedStatus;
}

} // namespace cli
