// What each system's back end answers for OpenFile (open_file_posix.cpp on Linux,
// open_file_windows.cpp on Windows); the rules that use the answers live in open_file.cpp.
// Functions that fail give -1 or an error number and leave errno set.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/open_file.hpp"

namespace plinmark::os {

// The error that the last call set, or fallback when it set none.
inline int ErrnoOr(int fallback) {
    return errno != 0 ? errno : fallback;
}

// What the folder shows at path before it is opened, where opening a file of the wrong kind
// could wait (Windows); not_found where the open itself never waits, or nothing is shown.
std::filesystem::file_type KindBeforeOpen(const std::filesystem::path& path);
// Opens path for reading, or for writing (created when missing, never emptied; for reading
// too where the file allows it), without waiting for another program to join a named pipe:
// the descriptor, or -1.
int Open(const std::filesystem::path& path, bool forWriting);
// The kind of file that an open failing with error refused for its kind (a named pipe that
// no program reads, a socket); not_found for any other failure.
std::filesystem::file_type KindRefusedByOpen(const std::filesystem::path& path, int error);
// The kind of the open file: 0, or the error number.
int KindOf(int descriptor, std::filesystem::file_type& kind);
// Makes the descriptor wait for its reads and writes from now on, as any file does: 0, or
// the error number.
int FinishOpen(int descriptor);

std::optional<FileIdentity> IdentityOf(int descriptor);

long Read(int descriptor, char* data, std::size_t size);
// Reads at offset, wherever the descriptor stands, and leaves it there.
long ReadAt(int descriptor, std::uint64_t offset, char* data, std::size_t size);
long Write(int descriptor, const char* data, std::size_t size);
// A write that fails with EAGAIN rather than wait.
long WriteWithoutWaiting(int descriptor, const char* data, std::size_t size);
// 0, or the error number.
int Truncate(int descriptor, std::uint64_t size);
int Close(int descriptor);

} // namespace plinmark::os
