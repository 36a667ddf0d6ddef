#include "platform/open_file.hpp"

#include "platform/open_file_system.hpp"
#include "platform/stop_request.hpp"
#include "platform/text.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace plinmark {
namespace {

namespace fs = std::filesystem;

constexpr int kNotRegularError = ENXIO;

// A refusal of refusalOf: a folder in the system's words, any other kind as no regular file.
[[noreturn]] void raiseRefusal(int refusal, FileAction action, const fs::path& path) {
    if (refusal == kNotRegularError) {
        throw IOException(refusal, std::string(kNotRegularFile), action, path);
    }
    RaiseFileError(refusal, action, path);
}

// Why a file of this type cannot be used, or 0 when it can: any regular file; for writing
// also a character device such as /dev/null. A named pipe holds its reader or writer until
// another program joins it, and a device read may never end. A file not yet there is left
// to the open to report or create.
int refusalOf(fs::file_type type, bool forWriting) {
    switch (type) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
        return 0;
    case fs::file_type::directory:
        return EISDIR;
    case fs::file_type::character:
        return forWriting ? 0 : kNotRegularError;
    default:
        return kNotRegularError;
    }
}

bool isOneOf(const std::optional<FileIdentity>& identity, std::span<const FileIdentity> keep) {
    return identity && std::any_of(keep.begin(), keep.end(), [&](const FileIdentity& kept) {
               return SameFile(*identity, kept);
           });
}

// How often a kept file that changes all the time is looked at again for a moment in which
// it holds still around the look at the output.
constexpr int kLooks = 100;

// The whole seconds of a modification time.
std::int64_t secondOf(std::int64_t ticks) {
    const std::int64_t second = ticks / FileIdentity::kTicksPerSecond;
    return ticks % FileIdentity::kTicksPerSecond < 0 ? second - 1 : second;
}

// A file that cannot be opened for writing may still be one to keep: looked up by path, it
// is refused as such, so the user is told that it is the input, not that it is read-only.
bool namesOneOf(const fs::path& path, std::span<const FileIdentity> keep) {
    return !keep.empty() && isOneOf(IdentityOf(path), keep);
}

std::string_view verbOf(FileAction action) {
    switch (action) {
    case FileAction::Open:
        return "open";
    case FileAction::Read:
        return "read";
    case FileAction::Create:
        return "create";
    case FileAction::Write:
        break;
    }
    return "write";
}

} // namespace

void RaiseFileError(int errorNumber, FileAction action, const std::filesystem::path& path) {
    throw IOException(errorNumber, std::strerror(errorNumber), action, path);
}

IOException::IOException(int errorNumber, std::string message, FileAction action,
                         std::filesystem::path file)
    : std::runtime_error(message), ErrorNumber(errorNumber), Message(std::move(message)),
      Action(action), File(std::move(file)) {}

std::string DescribeFileError(const IOException& error, std::optional<std::string_view> fileName) {
    std::string text = "Cannot ";
    text += verbOf(error.Action);
    text += fileName ? " " + Quoted(*fileName) : std::string(" a file");
    if (error.Message.empty()) {
        text += " (error " + std::to_string(error.ErrorNumber) + ").";
    } else {
        text += ": " + error.Message + " (" + std::to_string(error.ErrorNumber) + ").";
    }
    return text;
}

namespace {

// Another device or volume and another file number, and bytes in both: what a mount that
// numbers its files itself shows of one file, or two files.
bool renumberedElsewhere(const FileIdentity& a, const FileIdentity& b) {
    return a.volume != b.volume && a.index != b.index && a.size > 0 && b.size > 0;
}

// Whether the first bytes of a and b agree as far as both were read, and some were.
bool firstBytesAgree(std::string_view a, std::string_view b) {
    const std::size_t both = std::min(a.size(), b.size());
    return both > 0 && a.substr(0, both) == b.substr(0, both);
}

bool sameLook(const FileIdentity& a, const FileIdentity& b) {
    return a.size == b.size && a.modified == b.modified;
}

} // namespace

bool OnlyFirstBytesTell(const FileIdentity& a, const FileIdentity& b) {
    // An empty file has nothing to lose, and nothing to tell it by.
    return renumberedElsewhere(a, b) && secondOf(a.modified) == secondOf(b.modified);
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
    if (a.index == b.index) {
        return a.volume == b.volume || (a.size == b.size && a.modified == b.modified);
    }
    return OnlyFirstBytesTell(a, b) && firstBytesAgree(a.head, b.head);
}

namespace {

// Whether output, open for writing, is the file kept. The two are looked at in turn until
// neither changed between two looks, so that their sizes and times are those of one moment
// as far as can be. When kept changed meanwhile (another program writes it), a mount that
// answers from what it saw a moment ago shows it with a size and a time of another moment:
// then, and whenever the two show different sizes (a mount that keeps what it saw may lag
// without the kept file changing between the looks), the first bytes decide whatever the
// times.
bool isKept(const OpenFile& output, const FileIdentity& kept) {
    const std::shared_ptr<const OpenFile> source = kept.source.lock();
    std::optional<FileIdentity> out;
    std::optional<FileIdentity> now;
    bool changed = false; // kept since it was opened, or either of them between two looks
    for (int look = 0; look < kLooks; ++look) {
        const std::optional<FileIdentity> before = source ? source->Identity() : std::nullopt;
        out = output.Identity();
        now = source ? source->Identity() : std::nullopt;
        const std::optional<FileIdentity> outAgain = output.Identity();
        if (!before || !now || !out || !outAgain) {
            now = kept; // as it was when it was opened
            break;
        }
        changed = changed || !sameLook(*before, kept);
        if (sameLook(*before, *now) && sameLook(*out, *outAgain)) {
            break;
        }
        changed = true;
    }
    if (!out) {
        return false;
    }
    now->head = kept.head;
    const bool anotherMoment = changed || out->size != now->size;
    if (now->head.empty() ||
        !(OnlyFirstBytesTell(*out, *now) || (anotherMoment && renumberedElsewhere(*out, *now)))) {
        return SameFile(*out, *now);
    }
    const std::optional<std::string> head = output.FirstBytes(
        static_cast<std::size_t>(std::min<std::uint64_t>(out->size, now->head.size())));
    // An output that cannot be read cannot be told from the kept file: it is not emptied.
    return !head || firstBytesAgree(*head, now->head);
}

} // namespace

// ---------------------------------------------------------------------------------------
// OpenFile

OpenFile OpenFile::ForReading(const std::filesystem::path& path) {
    return std::move(*open(path, false, {}));
}

std::optional<OpenFile> OpenFile::ForWritingUnlessOneOf(const std::filesystem::path& path,
                                                        std::span<const FileIdentity> keep) {
    return open(path, true, keep);
}

std::optional<OpenFile> OpenFile::open(const std::filesystem::path& path, bool forWriting,
                                       std::span<const FileIdentity> keep) {
    const FileAction action = forWriting ? FileAction::Create : FileAction::Open;
    if (const int refusal = refusalOf(os::KindBeforeOpen(path), forWriting)) {
        raiseRefusal(refusal, action, path);
    }
    int descriptor = -1;
    do {
        errno = 0;
        descriptor = os::Open(path, forWriting);
        // An open that a signal interrupted (a slow network or FUSE file) is tried again,
        // unless the signal asked to stop.
    } while (descriptor < 0 && errno == EINTR && StopRequested() == 0);
    if (descriptor < 0) {
        const int error = os::ErrnoOr(EIO);
        if (forWriting && namesOneOf(path, keep)) {
            return std::nullopt;
        }
        if (const int refusal = refusalOf(os::KindRefusedByOpen(path, error), forWriting)) {
            raiseRefusal(refusal, action, path);
        }
        RaiseFileError(error, action, path);
    }
    OpenFile file(descriptor, false); // closed again by any refusal or error below
    fs::file_type kind = fs::file_type::unknown;
    errno = 0;
    if (const int error = os::KindOf(descriptor, kind)) {
        RaiseFileError(error, action, path);
    }
    // A device name such as NUL opens as a character device whatever the folder said.
    if (const int refusal = refusalOf(kind, forWriting)) {
        raiseRefusal(refusal, action, path);
    }
    file.m_regular = kind == fs::file_type::regular;
    // The file that is open now, not the one a path named a moment ago.
    if (std::any_of(keep.begin(), keep.end(),
                    [&](const FileIdentity& kept) { return isKept(file, kept); })) {
        return std::nullopt;
    }
    errno = 0;
    if (const int error = os::FinishOpen(descriptor)) {
        RaiseFileError(error, action, path);
    }
    return file;
}

OpenFile::OpenFile(OpenFile&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)),
      m_regular(std::exchange(other.m_regular, false)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
    if (this != &other) {
        Close();
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_regular = std::exchange(other.m_regular, false);
    }
    return *this;
}

OpenFile::~OpenFile() {
    Close();
}

std::optional<FileIdentity> OpenFile::Identity() const {
    return os::IdentityOf(m_descriptor);
}

long OpenFile::Read(char* data, std::size_t size) {
    return os::Read(m_descriptor, data, size);
}

long OpenFile::Write(const char* data, std::size_t size) {
    return os::Write(m_descriptor, data, size);
}

long OpenFile::WriteWithoutWaiting(const char* data, std::size_t size) {
    return os::WriteWithoutWaiting(m_descriptor, data, size);
}

int OpenFile::Empty() {
    errno = 0;
    return m_regular ? os::Truncate(m_descriptor, 0) : 0;
}

std::optional<std::string> OpenFile::FirstBytes(std::size_t size) const {
    std::string bytes(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        errno = 0;
        const long read = os::ReadAt(m_descriptor, got, bytes.data() + got, size - got);
        if (read == 0) {
            break;
        }
        if (read < 0) {
            if (errno == EINTR && StopRequested() == 0) {
                continue;
            }
            return std::nullopt;
        }
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return bytes;
}

void OpenFile::CutTo(std::uint64_t size) {
    (void)os::Truncate(m_descriptor, size);
}

int OpenFile::Close() {
    if (m_descriptor < 0) {
        return 0;
    }
    errno = 0;
    return os::Close(std::exchange(m_descriptor, -1));
}

} // namespace plinmark
