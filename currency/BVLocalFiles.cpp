#include "currency/BVLocalFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>

namespace borvale::inline v1::internal {
namespace {

std::string failure(std::string_view what, const std::string& path, int error) {
  return std::string(what) + " " + path + ": " + std::strerror(error);
}

// What a file that is not a regular one is, for messages.
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISREG(mode)) return "a file";
  return "no regular file";
}

std::string octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const noexcept { return fd_; }
  int release() noexcept { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// mkstemp's six characters.
bool isTemporarySuffix(std::string_view suffix) {
  if (suffix.size() != 6) return false;
  for (const char c : suffix)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

}  // namespace

FileRead readRegularFile(const std::string& path, std::size_t limit, std::string_view what, std::string& bytes,
                         std::string& problem) {
  // O_NONBLOCK: opening a FIFO for reading otherwise waits for a writer.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) {
    const int error = errno;
    problem = failure("cannot read", path, error);
    return error == ENOENT ? FileRead::missing : FileRead::failed;
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    problem = failure("cannot read", path, errno);
    return FileRead::failed;
  }
  if (!S_ISREG(info.st_mode)) {
    problem = "cannot read " + path + ": it is " + kindOf(info.st_mode) + ", not a file";
    return FileRead::failed;
  }
  const std::string tooLarge = path + " is larger than " + std::string(what) + " can be (" + std::to_string(limit) + " bytes)";
  if (static_cast<std::size_t>(info.st_size) > limit) {
    problem = tooLarge;
    return FileRead::failed;
  }
  bytes.clear();
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      problem = failure("cannot read", path, errno);
      return FileRead::failed;
    }
    if (got == 0) break;
    // The file may grow while it is read: the limit holds for what is read.
    if (bytes.size() + static_cast<std::size_t>(got) > limit) {
      problem = tooLarge;
      return FileRead::failed;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return FileRead::read;
}

std::string privateFolderProblem(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return failure("cannot read the folder", folder, errno);
  if (!S_ISDIR(info.st_mode)) return "cannot use " + folder + ": it is " + kindOf(info.st_mode) + ", not a folder";
  if (info.st_uid != ::geteuid())
    return "the folder " + folder + " belongs to another user (uid " + std::to_string(info.st_uid) + ")";
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return "the folder " + folder + " is writable by others (mode " + octal(info.st_mode) + ")";
  return {};
}

bool makePrivateFolder(const std::string& folder, std::string& problem) {
  std::filesystem::path made;
  for (const auto& part : std::filesystem::path(folder)) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      problem = failure("cannot create", made.string(), errno);
      return false;
    }
  }
  problem = privateFolderProblem(folder);
  return problem.empty();
}

bool replaceFile(const std::string& path, std::string_view bytes, std::string& problem) {
  std::string temporary = path + ".XXXXXX";
  // O_EXCL under a name no one can guess: a link planted beside the file
  // makes this fail instead of being followed.
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) {
    problem = failure("cannot create a file in", std::filesystem::path(path).parent_path().string(), errno);
    return false;
  }
  std::string_view left = bytes;
  while (!left.empty()) {
    const ssize_t wrote = ::write(file.get(), left.data(), left.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    left.remove_prefix(static_cast<std::size_t>(wrote));
  }
  int error = left.empty() ? 0 : (errno != 0 ? errno : EIO);
  if (error == 0 && ::fsync(file.get()) != 0) error = errno;
  if (::close(file.release()) != 0 && error == 0) error = errno;
  if (error != 0) {
    problem = failure("cannot write", temporary, error);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    problem = failure("cannot rename " + temporary + " to", path, errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

void removeStrayTemporaries(const std::string& folder, std::string_view name, std::chrono::seconds age) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::time_t before = std::time(nullptr) - static_cast<std::time_t>(age.count());
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view entryName = entry->d_name;
    if (entryName.size() != name.size() + 7 || !entryName.starts_with(name) || entryName[name.size()] != '.' ||
        !isTemporarySuffix(entryName.substr(name.size() + 1)))
      continue;
    struct stat info {};
    // lstat: a planted link is removed itself, never what it points to.
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (info.st_uid != ::geteuid() || !(S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))) continue;
    if (info.st_mtime < before) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace borvale::internal
