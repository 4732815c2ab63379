#pragma once
// A test executable is one ctest entry, so a case that skipped would read as passed there.
// Where STN_SKIP_LOG names a file, each skipped case is added to it as one line (its
// executable, its name and the reason it gave), for scripts/test to list after the run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace testutil {

class SkipLog : public ::testing::EmptyTestEventListener {
 public:
  SkipLog(std::string path, std::string program) : path_(std::move(path)), program_(std::move(program)) {}

  void OnTestEnd(const ::testing::TestInfo& info) override {
    const ::testing::TestResult* result = info.result();
    if (result == nullptr || !result->Skipped()) return;
    std::string reason;
    for (int i = 0; i < result->total_part_count(); ++i) {
      const ::testing::TestPartResult& part = result->GetTestPartResult(i);
      if (part.skipped() && part.message() != nullptr) reason = part.message();
    }
    for (char& c : reason)
      if (c == '\n' || c == '\t') c = ' ';
    if (reason.empty()) reason = "(no reason given)";
    const std::string line =
        program_ + "\t" + info.test_suite_name() + "." + info.name() + "\t" + reason + "\n";
    // One write with O_APPEND: the executables run side by side and their lines stay whole.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
  }

 private:
  std::string path_;
  std::string program_;
};

// Installs the log when STN_SKIP_LOG is set. The variable is taken out of the environment so
// that a case's own child runs of the executable (which skip their parent's wrapper by design)
// do not add to the list.
inline void logSkippedCases(const char* argv0) {
  const char* path = std::getenv("STN_SKIP_LOG");
  if (path == nullptr || *path == '\0') return;
  std::string program = argv0 != nullptr ? argv0 : "";
  if (const char* slash = std::strrchr(program.c_str(), '/')) program = slash + 1;
  ::testing::UnitTest::GetInstance()->listeners().Append(new SkipLog(path, program));
  ::unsetenv("STN_SKIP_LOG");
}

}  // namespace testutil
