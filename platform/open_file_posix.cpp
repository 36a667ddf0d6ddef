// OpenFile's back end on Linux: file descriptors, statx and fstat.
#include "platform/open_file_system.hpp"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace plinmark {

const std::int64_t FileIdentity::kTicksPerSecond = 1'000'000'000;

namespace {

namespace fs = std::filesystem;

fs::file_type typeOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return fs::file_type::regular;
    }
    if (S_ISDIR(mode)) {
        return fs::file_type::directory;
    }
    if (S_ISCHR(mode)) {
        return fs::file_type::character;
    }
    if (S_ISSOCK(mode)) {
        return fs::file_type::socket;
    }
    return S_ISFIFO(mode) ? fs::file_type::fifo : fs::file_type::unknown;
}

FileIdentity identityOf(dev_t device, ino_t number, off_t size, std::int64_t seconds,
                        long nanoseconds) {
    FileIdentity identity;
    identity.volume = static_cast<std::uint64_t>(device);
    identity.index = static_cast<std::uint64_t>(number);
    identity.size = static_cast<std::uint64_t>(size);
    identity.modified = seconds * FileIdentity::kTicksPerSecond + nanoseconds;
    return identity;
}

// The identity of path relative to the folder dirFd (of dirFd itself when path is empty),
// its size and time asked afresh of the file system: a FUSE mirror or a network mount may
// otherwise answer from what it kept of an earlier look, and one file would seem two.
std::optional<FileIdentity> freshIdentity(int dirFd, const char* path) {
    const int flags = (*path == '\0' ? AT_EMPTY_PATH : 0) | AT_STATX_FORCE_SYNC;
    struct statx info {};
    if (::statx(dirFd, path, flags, STATX_INO | STATX_SIZE | STATX_MTIME, &info) == 0) {
        return identityOf(makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino,
                          static_cast<off_t>(info.stx_size), info.stx_mtime.tv_sec,
                          info.stx_mtime.tv_nsec);
    }
    struct stat plain {};
    const int status = *path == '\0' ? ::fstat(dirFd, &plain) : ::fstatat(dirFd, path, &plain, 0);
    if (status != 0) {
        return std::nullopt;
    }
    return identityOf(plain.st_dev, plain.st_ino, plain.st_size, plain.st_mtim.tv_sec,
                      plain.st_mtim.tv_nsec);
}

} // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    return freshIdentity(AT_FDCWD, path.c_str());
}

std::optional<FileIdentity> IdentityOfStandardOutput() {
    return freshIdentity(STDOUT_FILENO, "");
}

bool StandardOutputIsFile() {
    struct stat info {};
    return ::fstat(STDOUT_FILENO, &info) == 0 && S_ISREG(info.st_mode);
}

namespace os {

// The open itself never waits: see Open.
fs::file_type KindBeforeOpen(const fs::path&) {
    return fs::file_type::not_found;
}

// Without waiting, so that a named pipe cannot hold the open until another program joins
// it; and without emptying, which waits until the file is known. An output that may not be
// read is opened for writing only.
int Open(const fs::path& path, bool forWriting) {
    constexpr int kHow = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (!forWriting) {
        return ::open(path.c_str(), O_RDONLY | kHow);
    }
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | kHow, 0666);
    if (descriptor >= 0 || (errno != EACCES && errno != EPERM)) {
        return descriptor;
    }
    return ::open(path.c_str(), O_WRONLY | O_CREAT | kHow, 0666);
}

// A socket, or a named pipe that no program reads, is refused by the open itself; a device
// that cannot be opened (a terminal where there is none) gives its own reason.
fs::file_type KindRefusedByOpen(const fs::path& path, int error) {
    struct stat info {};
    if (error == ENXIO && ::stat(path.c_str(), &info) == 0 &&
        (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))) {
        return typeOf(info.st_mode);
    }
    return fs::file_type::not_found;
}

int KindOf(int descriptor, fs::file_type& kind) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return ErrnoOr(EIO);
    }
    kind = typeOf(info.st_mode);
    return 0;
}

// From here on a device may make the stream wait, as any file does.
int FinishOpen(int descriptor) {
    const int status = ::fcntl(descriptor, F_GETFL);
    if (status == -1 || ::fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) == -1) {
        return ErrnoOr(EIO);
    }
    return 0;
}

std::optional<FileIdentity> IdentityOf(int descriptor) {
    return freshIdentity(descriptor, "");
}

long Read(int descriptor, char* data, std::size_t size) {
    return static_cast<long>(::read(descriptor, data, size));
}

long ReadAt(int descriptor, std::uint64_t offset, char* data, std::size_t size) {
    return static_cast<long>(::pread(descriptor, data, size, static_cast<off_t>(offset)));
}

long Write(int descriptor, const char* data, std::size_t size) {
    return static_cast<long>(::write(descriptor, data, size));
}

// O_NONBLOCK for this one write: the descriptor's open file is OpenFile's own.
long WriteWithoutWaiting(int descriptor, const char* data, std::size_t size) {
    const int status = ::fcntl(descriptor, F_GETFL);
    if (status == -1 || ::fcntl(descriptor, F_SETFL, status | O_NONBLOCK) == -1) {
        return -1;
    }
    const long written = Write(descriptor, data, size);
    const int error = errno;
    (void)::fcntl(descriptor, F_SETFL, status);
    errno = error;
    return written;
}

int Truncate(int descriptor, std::uint64_t size) {
    return ::ftruncate(descriptor, static_cast<off_t>(size)) == 0 ? 0 : ErrnoOr(EIO);
}

int Close(int descriptor) {
    return ::close(descriptor) == 0 ? 0 : ErrnoOr(EIO);
}

} // namespace os
} // namespace plinmark
