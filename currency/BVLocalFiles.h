// The library's own files (the kept rates, the shipped report, a report at
// hand), read and written so that nothing planted or strange can steer them:
//
//   std::string bytes, problem;
//   readRegularFile("/tmp/fifo", 4 << 20, "a report", bytes, problem)
//       // FileRead::failed, "cannot read /tmp/fifo: it is a named pipe (FIFO), not a file"
//   privateFolderProblem("/tmp")
//       // "the folder /tmp is writable by others (mode 1777)"
//   replaceFile(dir + "/exchange-rates.cache", bytes, problem)
//       // written to a new file of a name no one can guess, then renamed over
//
// A read opens without blocking (a FIFO without a writer is refused at once,
// not waited on) and reads only regular files, up to a limit.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace borvale::inline v1::internal {

enum class FileRead {
  read,     // `bytes` holds the whole file
  missing,  // no file of that name (ENOENT): nothing to say
  failed,   // `problem` says why: "cannot read …", "… is larger than …"
};

// Reads the regular file at `path`, of at most `limit` bytes; `what` names
// what it should hold, for the message on a larger file ("a report").
FileRead readRegularFile(const std::string& path, std::size_t limit, std::string_view what, std::string& bytes,
                         std::string& problem);

// Why `folder` is no place for this user's files (another user owns it, or
// others may write to it: they could plant a file there), or empty.
std::string privateFolderProblem(const std::string& folder);

// Creates each missing folder of `folder` with mode 0700, as the XDG rules
// ask of a cache folder, then checks the last with privateFolderProblem.
bool makePrivateFolder(const std::string& folder, std::string& problem);

// Replaces the file at `path` with `bytes` (mode 0600): written to a new
// file "<path>.XXXXXX" created exclusively, synced, then renamed over, so
// that a reader never sees half a file and no link planted beside it is
// followed.
bool replaceFile(const std::string& path, std::string_view bytes, std::string& problem);

// Removes the files "<name>.XXXXXX" in `folder` that a writer killed between
// creating and renaming left behind: this user's, older than `age` (a
// writer at work now has a young one).
void removeStrayTemporaries(const std::string& folder, std::string_view name, std::chrono::seconds age);

}  // namespace borvale::internal
