/*
 * Keeps failures on standard output from going unnoticed. Closed descriptors 0 to 2 are plugged,
 * the buffer behind std::cout is swapped for one that calls the system's write itself, and the
 * final check turns a stored error number into one message and the failure status. The swap and
 * the final check share one static pointer; while it is null, the check falls back on errno and
 * the state of stdout.
 */
#include "cli/standard_streams.h"

#include "cli/command_line.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace cli {
namespace {

// Standard output, written with the system's own calls, so that the errno of
// the first write that fails is kept; after it nothing more is written.
class OutputBuffer : public std::streambuf {
public:
    OutputBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override
    {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain()
    {
        const char* next = pbase();
        // A short write moves next on and the loop sends the rest: with 100 bytes held and 60
        // taken, the second round sends 40. A write interrupted by a signal is repeated.
        while (error_ == 0 && next < pptr()) {
#if defined(_WIN32)
            const int n = ::_write(1, next, static_cast<unsigned>(pptr() - next));
#else
            const ssize_t n = ::write(STDOUT_FILENO, next, static_cast<std::size_t>(pptr() - next));
#endif
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                error_ = n < 0 && errno != 0 ? errno : EIO;
            else
                next += n;
        }
        // The buffer is emptied after a failure too; error_ stays set, so later calls drop their
        // bytes and return false.
        setp(buffer_, buffer_ + sizeof buffer_);
        return error_ == 0;
    }

    char buffer_[65536];
    int error_ = 0;
};

// Kept to the very end of the process: std::cout is flushed once more after
// every static object is gone.
OutputBuffer* outputBuffer = nullptr;

} // namespace

void holdClosedStandardStreams()
{
#if !defined(_WIN32)
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open returns the lowest free number, so counting up from 0 it normally yields fd itself;
        // dup2 covers the other case.
        const int opened = ::open("/dev/null", O_RDONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
#endif
}

void keepStandardOutputErrors()
{
    if (outputBuffer)
        return;
    // Text already held by the old buffers has to go out first, or it would appear after text
    // written later.
    std::cout.flush();
    std::fflush(stdout);
    outputBuffer = new OutputBuffer;
    std::cout.rdbuf(outputBuffer);
}

int finishOutput(int status, int failedStatus, int language)
{
    errno = 0;
    std::cout.flush();
    int error = outputBuffer ? outputBuffer->error() : errno;
    bool failed = !std::cout.good() || error != 0;
    if (!failed && !outputBuffer) {
        errno = 0;
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            failed = true;
            error = errno;
        }
    }
    if (!failed)
        return status;
    std::cerr << programName << ": "
              << text::commandMessage(text::CommandText::CannotWriteOutput, language,
                                      {std::generic_category().message(error != 0 ? error : EIO)})
              << '\n';
    return failedStatus;
}

} // namespace cli
