// Runs a program as a child process with the given standard input and
// collects its standard output, standard error and exit code.
//
//   auto r = borvale::testing::runProcess({toolPath(), "--version"});
//   r.exitCode   // 0
//   r.out        // "borvale 1.1.0\n"
#pragma once

#include <string>
#include <vector>

namespace borvale::testing {

struct ProcessResult {
  int exitCode = -1;  // the exit status, or 128 + signal when killed by one
  std::string out;
  std::string err;
};

ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input = {});

// A child whose standard input and output stay open, for checking that it
// answers before its input ends.
class InteractiveProcess {
 public:
  explicit InteractiveProcess(const std::vector<std::string>& argv);
  ~InteractiveProcess();
  InteractiveProcess(const InteractiveProcess&) = delete;
  InteractiveProcess& operator=(const InteractiveProcess&) = delete;

  bool write(const std::string& text);
  // Reads standard output until it holds a line feed or `timeoutMs` passes;
  // returns what was read (possibly without a line feed).
  std::string readLine(int timeoutMs);
  void closeInput();
  int wait();  // exit code as in ProcessResult

 private:
  int pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string pending_;
};

}  // namespace borvale::testing
