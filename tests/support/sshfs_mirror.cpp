#include "tests/support/sshfs_mirror.hpp"

#include <cstdlib>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace plinmark::test {

namespace fs = std::filesystem;

#ifdef _WIN32

SshfsMirror::SshfsMirror(const fs::path&, const fs::path&) : m_whyNot("no FUSE on Windows") {}

SshfsMirror::~SshfsMirror() = default;

#else

namespace {

// Where Debian and others keep the SFTP server of OpenSSH.
constexpr const char* kSftpServers[] = {
    "/usr/lib/openssh/sftp-server", "/usr/libexec/openssh/sftp-server", "/usr/lib/ssh/sftp-server"};

// The command quoted for sh.
std::string shellQuoted(const fs::path& path) {
    std::string text = "'";
    for (const char c : path.string()) {
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return text + "'";
}

} // namespace

SshfsMirror::SshfsMirror(const fs::path& folder, const fs::path& mountPoint)
    : m_mountPoint(mountPoint) {
    const char* server = nullptr;
    for (const char* candidate : kSftpServers) {
        if (::access(candidate, X_OK) == 0) {
            server = candidate;
        }
    }
    if (server == nullptr) {
        m_whyNot = "no SFTP server program (openssh-sftp-server)";
        return;
    }
    if (std::system("command -v sshfs >/dev/null 2>&1") != 0) {
        m_whyNot = "no sshfs";
        return;
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        m_whyNot = "no FUSE here (/dev/fuse missing or not usable)";
        return;
    }
    std::error_code ignored;
    fs::create_directories(mountPoint, ignored);
    // sshfs runs its ssh command with the host and options after it; sh -c takes them as
    // its own arguments and starts the server alone.
    const std::string command = std::string("sshfs -o 'ssh_command=sh -c ") + server + "' " +
                                shellQuoted("localhost:" + folder.string()) + " " +
                                shellQuoted(mountPoint) + " >/dev/null 2>&1";
    m_mounted = std::system(command.c_str()) == 0;
    if (!m_mounted) {
        m_whyNot = "sshfs could not mount here (no right to mount FUSE file systems)";
    }
}

SshfsMirror::~SshfsMirror() {
    if (m_mounted) {
        const std::string command = "fusermount3 -u " + shellQuoted(m_mountPoint) +
                                    " 2>/dev/null || umount " + shellQuoted(m_mountPoint) +
                                    " 2>/dev/null";
        (void)std::system(command.c_str());
    }
}

#endif

} // namespace plinmark::test
