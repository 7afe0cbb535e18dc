// Library files (".mtq" materials, ".hdp" objects, ".pcblib" board components) come from disk: any bytes either load as a
// library or are refused with no content, and what loads saves, loads and saves again to the
// same bytes.
#include "fuzz_harness.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "modeller/model/libraries/materials_lib.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/objects/boards/pcb_lib.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"

namespace fuzz::library_files {

namespace {
namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path p = fs::temp_directory_path() / ("library-files-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  // Registered once the path is made, so that it runs before the path's own destructor (exit
  // handlers run in reverse order); from inside the path's initialiser it ran after, on an
  // empty path, and every run left its folder behind.
  static const bool removed_at_exit = (std::atexit([] {
                                         std::error_code ignored;
                                         fs::remove_all(Folder(), ignored);
                                       }) == 0);
  (void)removed_at_exit;
  return folder;
}

std::vector<std::uint8_t> ReadBack(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

template <class Lib, class... Args>
void Check(const fs::path& input, Args&&... args) {
  Lib lib(std::forward<Args>(args)...);
  if (!lib.Load(input.string())) {
    if (lib.HasContent()) {
      std::fprintf(stderr, "library files: a failed load kept content\n");
      std::abort();
    }
    return;
  }
  const fs::path first = Folder() / "first", second = Folder() / "second";
  Lib again(std::forward<Args>(args)...);
  if (!lib.Save(first.string()) || !again.Load(first.string()) || !again.Save(second.string()) ||
      ReadBack(first) != ReadBack(second)) {
    std::fprintf(stderr, "library files: a loaded library does not save back as it was\n");
    std::abort();
  }
}
}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  const fs::path input = Folder() / "input";
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Check<modeller::CMaterialsLib>(input);
  Check<modeller::CObjLib>(input, Folder().string(), 0);
  static const bool kinds = (modeller::RegisterParametricKinds(), modeller::RegisterBoardKinds(), true);
  (void)kinds;
  Check<modeller::CPcbLib>(input);
  return 0;
}

}  // namespace fuzz::library_files
