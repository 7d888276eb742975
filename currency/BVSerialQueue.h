// A serial task queue: one worker thread runs the submitted tasks one at a
// time, in submission order.
//
//   internal::BVSerialQueue queue("org.borvale.currencyFetcher");
//   queue.async([] { step(); });        // returns at once
//   queue.sync([] { check(); });        // returns when the task has run
//
// sync() must not be called from a task of the same queue: it would wait for
// itself. The destructor runs every task already submitted, then joins.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace borvale::inline v1::internal {

class BVSerialQueue {
 public:
  using Task = std::function<void()>;

  explicit BVSerialQueue(std::string label);
  ~BVSerialQueue();
  BVSerialQueue(const BVSerialQueue&) = delete;
  BVSerialQueue& operator=(const BVSerialQueue&) = delete;

  void async(Task task);
  void sync(const Task& task);

  // True on the queue's own worker thread.
  bool isCurrent() const noexcept { return std::this_thread::get_id() == worker_.get_id(); }
  const std::string& label() const noexcept { return label_; }

 private:
  void run();

  std::string label_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;  // under mutex_
  bool stopping_ = false;   // under mutex_
  std::thread worker_;
};

}  // namespace borvale::internal
