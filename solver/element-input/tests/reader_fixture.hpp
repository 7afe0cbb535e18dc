// Test helpers of the element readers: console capture with the stop status, and a reader
// fed from a text held in memory.
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "element-input/element_file.hpp"
#include "element-input/file_access.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "testing/capture.hpp"

namespace solver::element_input::testing {

struct Outcome {
  std::string console;
  int status = -1;  // -1: the call returned; otherwise the stop's exit status
};

inline Outcome run_captured(const std::function<void()>& call) {
  const solver::testing::Captured run = solver::testing::capture(call);
  return {run.out, run.stopped ? run.status : -1};
}

// An elements-file text made current for the readers while the object lives.
class TextFile {
 public:
  explicit TextFile(const std::string& text)
      : stream_(text), reader_(stream_), file_(reader_), scope_(std::make_unique<FileScope>(file_)) {}
  ElementFile& file() { return file_; }
  // The next line that has not been read yet ("<eof>" at the end).
  std::string next_line() {
    std::string line;
    return reader_.read_line(line) == 0 ? line : "<eof>";
  }

 private:
  std::istringstream stream_;
  textio::FreeFormReader reader_;
  ElementFile file_;
  std::unique_ptr<FileScope> scope_;
};

}  // namespace solver::element_input::testing
