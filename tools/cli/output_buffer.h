// OutputBuffer: where the tool's results go before they reach a file
// descriptor. Bound to a descriptor it holds at most kCapacity bytes and
// writes them out with write(2) whenever it fills up or flush() is called, so
// a batch run uses constant memory; unbound (fd < 0) it keeps everything, for
// tests and fuzzing.
//
//   OutputBuffer out(1);
//   out.append("1.609344\n");
//   out.flush();            // write(1, "1.609344\n", 9)
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace borvale::cli {

class OutputBuffer {
 public:
  static constexpr std::size_t kCapacity = 64 * 1024;

  explicit OutputBuffer(int fd = -1);
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Space for `n` more bytes, flushing (bound) or growing (unbound) first
  // when needed. Write into it, then commit() the end of what was written.
  char* reserve(std::size_t n) { return capacity_ - size_ >= n ? data_.get() + size_ : makeRoom(n); }
  void commit(char* end) noexcept { size_ = static_cast<std::size_t>(end - data_.get()); }

  void append(std::string_view text);
  void append(char c) {
    *reserve(1) = c;
    ++size_;
  }

  // Writes what is held to the descriptor (nothing to do when unbound).
  // Returns false once a write has failed; later output is dropped.
  bool flush() noexcept;
  bool failed() const noexcept { return failed_; }
  int error() const noexcept { return error_; }  // errno of the failed write

  // What is held and not yet flushed.
  std::string_view view() const noexcept { return {data_.get(), size_}; }
  void clear() noexcept { size_ = 0; }

 private:
  char* makeRoom(std::size_t n);

  int fd_;
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_;
  bool failed_ = false;
  int error_ = 0;
};

}  // namespace borvale::cli
