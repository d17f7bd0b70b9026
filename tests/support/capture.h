// Runs a piece of code or a program in a child process and captures what it writes.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

struct Outcome {
  int exit_code = -1;  // -1 when the child did not exit normally
  std::string out, err;
};

inline std::string ReadFd(int fd) {
  std::string s;
  char buf[65536];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
  return s;
}

inline int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Calls fn in a forked child with its standard error on a pipe; the child exits with 0 if fn
// returns.
template <class Fn>
Outcome RunInChild(Fn fn) {
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], 2);
    fn();
    std::fflush(stderr);
    _exit(0);
  }
  close(fds[1]);
  Outcome o;
  o.err = ReadFd(fds[0]);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  o.exit_code = ExitCode(status);
  return o;
}

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a program without input, with the arguments given (words the shell splits); its two
// output streams go to files first so that neither can block on a full pipe.
inline Outcome RunProgram(const std::string& exe, const std::string& args = "") {
  char dir[] = "/tmp/numbers-run-XXXXXX";
  if (mkdtemp(dir) == nullptr) std::abort();
  const std::string out = std::string(dir) + "/out", err = std::string(dir) + "/err";
  const std::string cmd = "'" + exe + "' " + args + " </dev/null >'" + out + "' 2>'" + err + "'";
  const int status = std::system(cmd.c_str());
  Outcome o;
  o.exit_code = ExitCode(status);
  o.out = Slurp(out);
  o.err = Slurp(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  rmdir(dir);
  return o;
}

}  // namespace testing_support
