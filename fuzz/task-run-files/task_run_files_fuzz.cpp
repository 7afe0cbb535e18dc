// What a solver server reads of a client's run-file list before its solver opens the names: any
// bytes. An accepted list is the server's own: sixteen lines, each a plain name of the task folder.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/remote/protocol.hpp"
#include "solver-server/gate/run_file_list.hpp"

namespace fuzz::task_run_files {

int Read(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string fault;
  const auto list = gate::ServerRunFileList(bytes, fault);
  if (!list) {
    if (fault.empty()) {
      std::fprintf(stderr, "task run files: a list refused without its fault\n");
      std::abort();
    }
    return 0;
  }
  std::size_t lines = 0;
  for (std::size_t at = 0; at < list->size(); ++lines) {
    const std::size_t end = list->find('\n', at);
    if (end == std::string::npos || !platform::remote::IsPlainFileName(std::string_view(*list).substr(at, end - at))) {
      std::fprintf(stderr, "task run files: an accepted list holds a line that is not a plain name\n");
      std::abort();
    }
    at = end + 1;
  }
  if (lines != gate::kRunFileCount) {
    std::fprintf(stderr, "task run files: an accepted list of %zu names\n", lines);
    std::abort();
  }
  return 0;
}

}  // namespace fuzz::task_run_files
