#include "log.h"

#include <pybind11/pybind11.h>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVLog.h"

namespace py = pybind11;

namespace borvale::python {
namespace {

// The queue lives as long as the process: the library may log on its own
// threads until the very end.
struct Queue {
  std::mutex mutex;
  std::vector<std::string> lines;
  std::atomic<bool> pending{false};
};

Queue& queue() {
  static auto* q = new Queue;
  return *q;
}

}  // namespace

void initLog() {
  py::module_::import("logging").attr("getLogger")("borvale").attr("addHandler")(
      py::module_::import("logging").attr("NullHandler")());
  BVSetLogSink([](std::string_view line) {
    Queue& q = queue();
    const std::lock_guard lock(q.mutex);
    q.lines.emplace_back(line);
    q.pending = true;
  });
}

void flushLog() {
  Queue& q = queue();
  if (!q.pending.load(std::memory_order_relaxed)) return;
  std::vector<std::string> lines;
  {
    const std::lock_guard lock(q.mutex);
    lines.swap(q.lines);
    q.pending = false;
  }
  const py::object logger = py::module_::import("logging").attr("getLogger")("borvale");
  for (const std::string& line : lines) logger.attr("warning")("%s", line);
}

}  // namespace borvale::python
