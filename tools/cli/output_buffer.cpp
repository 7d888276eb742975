#include "cli/output_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace borvale::cli {

OutputBuffer::OutputBuffer(int fd) : fd_(fd), data_(new char[kCapacity]), capacity_(kCapacity) {}

char* OutputBuffer::makeRoom(std::size_t n) {
  if (fd_ >= 0) flush();
  if (capacity_ - size_ < n) {
    // Unbound, or one piece larger than the whole buffer (a long error
    // message): grow, bounded by the longest line the tool accepts.
    std::size_t capacity = capacity_ * 2;
    while (capacity - size_ < n) capacity *= 2;
    std::unique_ptr<char[]> data(new char[capacity]);
    std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
  }
  return data_.get() + size_;
}

void OutputBuffer::append(std::string_view text) {
  char* p = reserve(text.size());
  std::memcpy(p, text.data(), text.size());
  size_ += text.size();
}

bool OutputBuffer::flush() noexcept {
  if (fd_ < 0) return true;
  const char* p = data_.get();
  std::size_t left = size_;
  size_ = 0;
  while (left > 0 && !failed_) {
    const ssize_t written = ::write(fd_, p, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      failed_ = true;
      error_ = errno;
      break;
    }
    p += written;
    left -= static_cast<std::size_t>(written);
  }
  return !failed_;
}

}  // namespace borvale::cli
