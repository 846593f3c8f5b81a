/*
 * Builds one script and records which of its lines belong to which step, so that a line number in
 * the program's log leads back to a step's name. The two guards change state of the whole process
 * and put it back when they go, so guards on the same target must end in reverse order.
 */
#include "tests/system/LobbyJourney.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

void LobbyJourney::step(const std::string& name, const std::string& commands, const std::string& shot) {
  // With lines_ at 0, a name, one command and a shot make four lines: the step covers 1 to 4 and
  // the next begins at 5.
  Step s{name, lines_ + 1, lines_, {}};
  std::string text = "# " + name + "\n" + commands;
  if (!shot.empty()) {
    s.shot = shots_ / shot;
    // A picture from an earlier run would hide that this run took none.
    std::filesystem::remove(s.shot);
    text += "settle 20000\nshot " + s.shot.string() + "\n";
  }
  s.lastLine += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  lines_ = s.lastLine;
  script_ += text;
  steps_.push_back(std::move(s));
}

std::vector<std::filesystem::path> LobbyJourney::shots() const {
  std::vector<std::filesystem::path> out;
  for (const Step& s : steps_) {
    if (!s.shot.empty()) out.push_back(s.shot);
  }
  return out;
}

std::string LobbyJourney::failureLine(const std::string& log) {
  const std::size_t at = log.find("script line ");
  if (at == std::string::npos) return {};
  // When the log ends without a newline, find gives npos and substr stops at the end of the log.
  return log.substr(at, log.find('\n', at) - at);
}

std::string LobbyJourney::failedStep(const std::string& log) const {
  const std::string line = failureLine(log);
  if (line.empty()) return {};
  const int n = std::atoi(line.c_str() + std::string("script line ").size());
  for (const Step& s : steps_) {
    if (n >= s.firstLine && n <= s.lastLine) return s.name;
  }
  return {};
}

StderrToFile::StderrToFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Without the file, saved_ stays -1 and the destructor leaves standard error alone too.
  if (fd < 0) return;
  saved_ = ::dup(STDERR_FILENO);
  ::dup2(fd, STDERR_FILENO);
  ::close(fd);
}

StderrToFile::~StderrToFile() {
  if (saved_ < 0) return;
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

ScopedEnv::ScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
  // An empty saved_ means the variable was not set, which differs from set to an empty string.
  if (const char* old = std::getenv(name_.c_str())) saved_ = old;
  ::setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (saved_) {
    ::setenv(name_.c_str(), saved_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testsupport
