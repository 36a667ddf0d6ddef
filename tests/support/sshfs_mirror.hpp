// A second mount of a folder through sshfs, which gives every file a number of its own and
// keeps whole seconds of its times only: one file that seems another. It is made by
// tests/support/sshfs_mount.sh, which the driver's test uses too.
#pragma once

#include <filesystem>
#include <string>

namespace plinmark::test {

// While it lives, mountPoint shows folder through sshfs, when that can be done here: it
// needs sshfs, an SFTP server program and the right to mount FUSE file systems (as root, or
// where fusermount3 lets a user), which containers, chroots and Windows lack.
class SshfsMirror {
public:
    SshfsMirror(const std::filesystem::path& folder, const std::filesystem::path& mountPoint);
    ~SshfsMirror();
    SshfsMirror(const SshfsMirror&) = delete;
    SshfsMirror& operator=(const SshfsMirror&) = delete;

    bool mounted() const { return m_mounted; }
    // Why the folder could not be mounted, for the test's skip message.
    const std::string& whyNot() const { return m_whyNot; }

private:
    std::filesystem::path m_mountPoint;
    bool m_mounted = false;
    std::string m_whyNot;
};

} // namespace plinmark::test
