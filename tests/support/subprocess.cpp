#include "support/subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace borvale::testing {
namespace {

struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    read = fds[0];
    write = fds[1];
  }
};

int spawn(const std::vector<std::string>& argv, Pipe& in, Pipe& out, Pipe* err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.read, 0);
  posix_spawn_file_actions_adddup2(&actions, out.write, 1);
  if (err) posix_spawn_file_actions_adddup2(&actions, err->write, 2);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The test ignores SIGPIPE; the child gets the default back, as from a shell.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  ::close(in.read);
  ::close(out.write);
  if (err) ::close(err->write);
  return pid;
}

int waitFor(int pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input) {
  ::signal(SIGPIPE, SIG_IGN);
  Pipe in, out, err;
  const int pid = spawn(argv, in, out, &err);
  ProcessResult result;
  std::size_t written = 0;
  if (input.empty()) {
    ::close(in.write);
    in.write = -1;
  } else {
    // A blocking write of more than the pipe holds would wait for the child,
    // which may itself wait for us to read its output.
    ::fcntl(in.write, F_SETFL, ::fcntl(in.write, F_GETFL) | O_NONBLOCK);
  }
  char buffer[65536];
  while (out.read >= 0 || err.read >= 0) {
    pollfd fds[3];
    int n = 0;
    if (out.read >= 0) fds[n++] = {out.read, POLLIN, 0};
    if (err.read >= 0) fds[n++] = {err.read, POLLIN, 0};
    if (in.write >= 0) fds[n++] = {in.write, POLLOUT, 0};
    if (::poll(fds, static_cast<nfds_t>(n), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == in.write) {
        const ssize_t w = ::write(in.write, input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
          ::close(in.write);
          in.write = -1;
        }
        continue;
      }
      const ssize_t r = ::read(fds[i].fd, buffer, sizeof buffer);
      if (r > 0) {
        (fds[i].fd == out.read ? result.out : result.err).append(buffer, static_cast<std::size_t>(r));
      } else {
        ::close(fds[i].fd);
        (fds[i].fd == out.read ? out.read : err.read) = -1;
      }
    }
  }
  if (in.write >= 0) ::close(in.write);
  result.exitCode = waitFor(pid);
  return result;
}

InteractiveProcess::InteractiveProcess(const std::vector<std::string>& argv) {
  ::signal(SIGPIPE, SIG_IGN);
  Pipe in, out;
  pid_ = spawn(argv, in, out, nullptr);
  in_ = in.write;
  out_ = out.read;
}

InteractiveProcess::~InteractiveProcess() {
  closeInput();
  if (out_ >= 0) ::close(out_);
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    waitFor(pid_);
  }
}

bool InteractiveProcess::write(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t w = ::write(in_, text.data() + done, text.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(w);
  }
  return true;
}

std::string InteractiveProcess::readLine(int timeoutMs) {
  char buffer[4096];
  while (pending_.find('\n') == std::string::npos) {
    pollfd fd{out_, POLLIN, 0};
    const int ready = ::poll(&fd, 1, timeoutMs);
    if (ready <= 0) break;
    const ssize_t r = ::read(out_, buffer, sizeof buffer);
    if (r <= 0) break;
    pending_.append(buffer, static_cast<std::size_t>(r));
  }
  const auto end = pending_.find('\n');
  std::string line = pending_.substr(0, end == std::string::npos ? pending_.size() : end + 1);
  pending_.erase(0, line.size());
  return line;
}

void InteractiveProcess::closeInput() {
  if (in_ >= 0) ::close(in_);
  in_ = -1;
}

int InteractiveProcess::wait() {
  closeInput();
  const int code = waitFor(pid_);
  pid_ = -1;
  return code;
}

}  // namespace borvale::testing
