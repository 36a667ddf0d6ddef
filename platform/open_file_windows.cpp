// OpenFile's back end on Windows: the C run time's file descriptors over Win32 handles.
#include "platform/open_file_system.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>

namespace plinmark {

const std::int64_t FileIdentity::kTicksPerSecond = 10'000'000;

namespace {

namespace fs = std::filesystem;

fs::file_type typeOf(unsigned mode) {
    switch (mode & _S_IFMT) {
    case _S_IFREG:
        return fs::file_type::regular;
    case _S_IFDIR:
        return fs::file_type::directory;
    case _S_IFCHR:
        return fs::file_type::character;
    default:
        return fs::file_type::unknown;
    }
}

FileIdentity identityOf(std::uint64_t volume, std::uint64_t index, std::uint64_t size,
                        std::int64_t ticks) {
    FileIdentity identity;
    identity.volume = volume;
    identity.index = index;
    identity.size = size;
    identity.modified = ticks;
    return identity;
}

std::uint64_t joined(DWORD high, DWORD low) {
    return (std::uint64_t{high} << 32) | low;
}

// The volume serial number and file index of an open handle: the same for every path to
// one file, whatever drive letter, network path or \\?\ form named it. A handle that the
// first way cannot look at (under Wine, a standard handle made from a Unix file) is asked
// for its file number, size and time one by one.
std::optional<FileIdentity> identityOfHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(handle, &info)) {
        return identityOf(info.dwVolumeSerialNumber,
                          joined(info.nFileIndexHigh, info.nFileIndexLow),
                          joined(info.nFileSizeHigh, info.nFileSizeLow),
                          static_cast<std::int64_t>(joined(info.ftLastWriteTime.dwHighDateTime,
                                                           info.ftLastWriteTime.dwLowDateTime)));
    }
    FILE_ID_INFO id{};
    FILE_BASIC_INFO basic{};
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id) ||
        !GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard)) {
        return std::nullopt;
    }
    std::uint64_t index = 0;
    std::memcpy(&index, id.FileId.Identifier, sizeof index);
    return identityOf(id.VolumeSerialNumber, index,
                      static_cast<std::uint64_t>(standard.EndOfFile.QuadPart),
                      basic.LastWriteTime.QuadPart);
}

// The reads and writes of the C run time take an unsigned count.
unsigned chunkOf(std::size_t size) {
    return static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
}

} // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    // No access asked: a file that another program holds open can still be looked at.
    const HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    const std::optional<FileIdentity> identity = identityOfHandle(handle);
    CloseHandle(handle);
    return identity;
}

std::optional<FileIdentity> IdentityOfStandardOutput() {
    return identityOfHandle(GetStdHandle(STD_OUTPUT_HANDLE));
}

bool StandardOutputIsFile() {
    const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
           GetFileType(handle) == FILE_TYPE_DISK;
}

namespace os {

// Looked at before the open, so that no open waits on a file of the wrong kind; a file that
// cannot be looked at is left to the open to report.
fs::file_type KindBeforeOpen(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return error ? fs::file_type::not_found : status.type();
}

// Binary mode: the streams handle line endings themselves. An output that may not be read
// is opened for writing only.
int Open(const fs::path& path, bool forWriting) {
    constexpr int kHow = _O_BINARY | _O_NOINHERIT;
    if (!forWriting) {
        return _wopen(path.c_str(), _O_RDONLY | kHow);
    }
    const int descriptor = _wopen(path.c_str(), _O_RDWR | _O_CREAT | kHow, _S_IREAD | _S_IWRITE);
    if (descriptor >= 0 || errno != EACCES) {
        return descriptor;
    }
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | kHow, _S_IREAD | _S_IWRITE);
}

// The kind was looked at before the open.
fs::file_type KindRefusedByOpen(const fs::path&, int) {
    return fs::file_type::not_found;
}

int KindOf(int descriptor, fs::file_type& kind) {
    struct _stat64 info {};
    if (_fstat64(descriptor, &info) != 0) {
        return ErrnoOr(EIO);
    }
    kind = typeOf(info.st_mode);
    return 0;
}

// Reads and writes wait already.
int FinishOpen(int) {
    return 0;
}

std::optional<FileIdentity> IdentityOf(int descriptor) {
    return identityOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)));
}

long Read(int descriptor, char* data, std::size_t size) {
    return _read(descriptor, data, chunkOf(size));
}

long ReadAt(int descriptor, std::uint64_t offset, char* data, std::size_t size) {
    const long long position = _telli64(descriptor);
    if (position < 0 || _lseeki64(descriptor, static_cast<long long>(offset), SEEK_SET) < 0) {
        return -1;
    }
    const long got = Read(descriptor, data, size);
    const int error = errno;
    (void)_lseeki64(descriptor, position, SEEK_SET);
    errno = error;
    return got;
}

long Write(int descriptor, const char* data, std::size_t size) {
    return _write(descriptor, data, chunkOf(size));
}

// The streams' files on Windows are disk files and devices, whose writes a signal does not
// hold: an ordinary write.
long WriteWithoutWaiting(int descriptor, const char* data, std::size_t size) {
    return Write(descriptor, data, size);
}

int Truncate(int descriptor, std::uint64_t size) {
    return _chsize_s(descriptor, static_cast<long long>(size)) == 0 ? 0 : ErrnoOr(EIO);
}

int Close(int descriptor) {
    return _close(descriptor) == 0 ? 0 : ErrnoOr(EIO);
}

} // namespace os
} // namespace plinmark
