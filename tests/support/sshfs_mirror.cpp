/*
 * Mounts a folder at a second path by running the mount script through sh, and keeps the script's
 * output as the reason when the mount fails. The destructor unmounts with the script's -u option,
 * but only after a successful mount. On Windows the constructor only records why nothing is
 * mounted.
 */
#include "tests/support/sshfs_mirror.hpp"

#include <cstdio>
#include <cstdlib>

namespace plinmark::test {

namespace fs = std::filesystem;

#ifdef _WIN32

SshfsMirror::SshfsMirror(const fs::path&, const fs::path&) : m_whyNot("no FUSE on Windows") {}

SshfsMirror::~SshfsMirror() = default;

#else

namespace {

// The path quoted for sh.
std::string shellQuoted(const fs::path& path) {
    // Wraps the path in single quotes and writes each quote inside it as '\'', so the path a'b
    // becomes 'a'\''b'.
    std::string text = "'";
    for (const char c : path.string()) {
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return text + "'";
}

const std::string kMountScript = shellQuoted(PLINMARK_SSHFS_MOUNT_SCRIPT);

} // namespace

SshfsMirror::SshfsMirror(const fs::path& folder, const fs::path& mountPoint)
    : m_mountPoint(mountPoint) {
    const std::string command =
        "sh " + kMountScript + " " + shellQuoted(folder) + " " + shellQuoted(mountPoint);
    std::FILE* const script = ::popen(command.c_str(), "r");
    if (script == nullptr) {
        m_whyNot = "no shell to mount with";
        return;
    }
    char line[256];
    while (std::fgets(line, sizeof line, script) != nullptr) {
        m_whyNot += line;
    }
    // pclose gives the shell's wait status, which is 0 only when the script exited with 0.
    const int status = ::pclose(script);
    m_mounted = status == 0;
    // Drops the output's last newline so that the skip message ends cleanly. When a failing script
    // printed nothing, a general reason is put in.
    if (!m_whyNot.empty() && m_whyNot.back() == '\n') {
        m_whyNot.pop_back();
    }
    if (!m_mounted && m_whyNot.empty()) {
        m_whyNot = "sshfs could not mount here";
    }
}

SshfsMirror::~SshfsMirror() {
    if (m_mounted) {
        const std::string command = "sh " + kMountScript + " -u " + shellQuoted(m_mountPoint);
        (void)std::system(command.c_str());
    }
}

#endif

} // namespace plinmark::test
