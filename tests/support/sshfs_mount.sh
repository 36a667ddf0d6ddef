#!/bin/sh
# A second mount of a folder through sshfs, which gives every file a number of its own and
# keeps whole seconds of its times only. OpenSSH's SFTP server runs as a local program, so
# no SSH server or network is needed.
#   sshfs_mount.sh FOLDER MOUNT_POINT    mounts FOLDER at MOUNT_POINT
#   sshfs_mount.sh -u MOUNT_POINT        unmounts it again
# When it cannot mount here, it says why in one line on standard output and exits 77: it
# needs sshfs, an SFTP server program and the right to mount FUSE file systems (as root, or
# where fusermount3 lets a user), which containers and chroots may lack.
set -u
if [ "$1" = -u ]; then
    fusermount3 -u "$2" 2>/dev/null || umount "$2" 2>/dev/null
    exit
fi
server=
for candidate in /usr/lib/openssh/sftp-server /usr/libexec/openssh/sftp-server \
    /usr/lib/ssh/sftp-server; do
    if [ -x "$candidate" ]; then server=$candidate; fi
done
if [ -z "$server" ]; then
    echo "no SFTP server program (openssh-sftp-server)"
    exit 77
fi
if ! command -v sshfs >/dev/null 2>&1; then
    echo "no sshfs"
    exit 77
fi
if [ ! -r /dev/fuse ] || [ ! -w /dev/fuse ]; then
    echo "no FUSE here (/dev/fuse missing or not usable)"
    exit 77
fi
mkdir -p "$2"
# sshfs runs its ssh command with the host and options after it; sh -c takes them as its own
# arguments and starts the server alone.
if ! sshfs -o "ssh_command=sh -c $server" "localhost:$1" "$2" >/dev/null 2>&1; then
    echo "sshfs could not mount here (no right to mount FUSE file systems)"
    exit 77
fi
