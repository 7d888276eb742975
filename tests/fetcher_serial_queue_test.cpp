// The fetch queue: tasks run one at a time in submission order on one
// thread, sync() returns after its task and everything queued before it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "currency/BVSerialQueue.h"

namespace borvale::internal {
namespace {

TEST(SerialQueue, RunsTasksInSubmissionOrderOneAtATime) {
  std::vector<int> order;  // touched only by queue tasks
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  {
    BVSerialQueue queue("test.serial");
    for (int i = 0; i < 100; ++i) {
      queue.async([&, i] {
        if (running.fetch_add(1) != 0) overlapped = true;
        order.push_back(i);
        running.fetch_sub(1);
      });
    }
    std::vector<int> seen;
    queue.sync([&] { seen = order; });
    EXPECT_EQ(seen.size(), 100u);
  }
  EXPECT_FALSE(overlapped.load());
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST(SerialQueue, TasksFromManyThreadsAllRunOnTheQueueThread) {
  std::atomic<int> ran{0};
  std::atomic<int> offQueue{0};
  BVSerialQueue queue("test.serial");
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        queue.async([&] {
          if (!queue.isCurrent()) ++offQueue;
          ++ran;
        });
      }
      queue.sync([] {});
    });
  }
  for (auto& thread : threads) thread.join();
  queue.sync([] {});
  EXPECT_EQ(ran.load(), 1600);
  EXPECT_EQ(offQueue.load(), 0);
  EXPECT_FALSE(queue.isCurrent());
}

TEST(SerialQueue, DestructorRunsEveryTaskAlreadySubmitted) {
  std::atomic<int> ran{0};
  {
    BVSerialQueue queue("test.serial");
    queue.async([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
    for (int i = 0; i < 10; ++i) queue.async([&] { ++ran; });
  }
  EXPECT_EQ(ran.load(), 10);
}

}  // namespace
}  // namespace borvale::internal
