/*
 * Starts the built otpix-cli at OTPIX_CLI_PATH with posix_spawn, giving it the test's environment
 * and three pipes for standard input, output and error. The constructor writes the whole input at
 * once and closes it. ReadSome then polls both output pipes and appends whatever arrives to
 * outcome_. Finish drains both pipes until they close, then reaps the child. If Finish was never
 * reached, the destructor kills and reaps the child. RunCli is the constructor followed at once by
 * Finish.
 */
#include "tests/cli/posix/RunningCli.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <regex>
#include <stdexcept>

// Passed to posix_spawn so the child sees variables the tests set with setenv.
extern char** environ;

namespace otpix::cli::testing {
namespace {

// Holds both ends of one pipe; the RunningCli constructor, not Pipe, closes the descriptors.
struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    read = fds[0];
    write = fds[1];
  }
};

}  // namespace

RunningCli::RunningCli(const std::vector<std::string>& arguments, const std::string& input) {
  Pipe in, out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, the dup2 actions run before the closes. That keeps the descriptors on 0, 1 and 2
  // while every original pipe end is closed. Without those closes, the child would hold the write
  // end of its own input, and that input would never end.
  posix_spawn_file_actions_adddup2(&actions, in.read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);
  for (const int fd : {in.read, in.write, out.read, out.write, err.read, err.write}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  std::vector<std::string> argv{OTPIX_CLI_PATH};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  // posix_spawn needs non-const char pointers; argv must outlive the spawn call because the
  // pointers point into its strings.
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  const int spawned =
      posix_spawn(&pid_, OTPIX_CLI_PATH, &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends. Otherwise reading out or err would never see end of file
  // after the child exits.
  for (const int fd : {in.read, out.write, err.write}) close(fd);
  out_ = out.read;
  err_ = err.read;
  if (spawned != 0) {
    // Marking pid_ as -1 keeps the destructor from killing a process that was never started; out_
    // and err_ are already set, so they still get closed.
    pid_ = -1;
    throw std::runtime_error("otpix-cli could not be started");
  }
  // The input is small enough for the pipe's buffer.
  if (!input.empty() && write(in.write, input.data(), input.size()) < 0) {
    throw std::runtime_error("writing the input failed");
  }
  // Closing the write end gives the child end of file on its standard input.
  close(in.write);
}

RunningCli::~RunningCli() {
  for (const int fd : {out_, err_}) {
    if (fd >= 0) close(fd);
  }
  // Reached without Finish, for example when a test fails early: the child is killed and reaped so
  // it outlives no test.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

// poll waits without a timeout, and entries whose fd is -1 are skipped by poll itself. An EINTR
// returns true, so callers simply poll again.
bool RunningCli::ReadSome() {
  std::array<pollfd, 2> fds{pollfd{out_, POLLIN, 0}, pollfd{err_, POLLIN, 0}};
  std::array<int*, 2> owners{&out_, &err_};
  std::array<std::string*, 2> targets{&outcome_.out, &outcome_.err};
  if (out_ < 0 && err_ < 0) return false;
  if (poll(fds.data(), fds.size(), -1) < 0) return errno == EINTR;
  for (std::size_t k = 0; k < fds.size(); ++k) {
    if (fds[k].fd < 0 || fds[k].revents == 0) continue;
    char buffer[4096];
    const ssize_t got = read(fds[k].fd, buffer, sizeof buffer);
    if (got > 0) {
      targets[k]->append(buffer, static_cast<std::size_t>(got));
    } else {
      // End of file or a read error closes that output and stores -1 through owners, so later
      // polls leave it out. Once both are -1, ReadSome returns false.
      close(fds[k].fd);
      *owners[k] = -1;
    }
  }
  return true;
}

bool RunningCli::WaitForError(const std::string& pattern) {
  const std::regex expression(pattern);
  while (!std::regex_search(outcome_.err, expression)) {
    // The whole collected error text is searched again after each read. When standard error
    // closes, one last search decides the result.
    if (!ReadSome() || err_ < 0) return std::regex_search(outcome_.err, expression);
  }
  return true;
}

void RunningCli::Signal(int signal) const {
  kill(pid_, signal);
}

CliOutcome RunningCli::Finish() {
  while (ReadSome()) {
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  // Only a normal exit yields a status; a child ended by a signal gets status -1 and the signal's
  // number. A program that handles SIGINT and exits with 130 gives status 130 and signal 0.
  outcome_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return outcome_;
}

CliOutcome RunCli(const std::vector<std::string>& arguments, const std::string& input) {
  return RunningCli(arguments, input).Finish();
}

}  // namespace otpix::cli::testing
