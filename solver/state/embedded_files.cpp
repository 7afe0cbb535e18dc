#include "state/embedded_files.hpp"

#include "core/run_module.hpp"
#include <fstream>

#include "errors/error_stop.hpp"
#include "state/file_table.hpp"

namespace solver {
namespace {

RunModule<EmbeddedFiles> loaded;

EmbeddedFile load(const std::string& name) {
  EmbeddedFile file;
  std::ifstream in(name, std::ios::binary | std::ios::ate);
  if (name.empty() || !in) return file;  // absent files are simply not carried
  const std::streamoff size = in.tellg();
  // The result file carries the block with a 4-byte length.
  if (size < 0 || size > std::streamoff{0x7FFFFFFC}) {
    Check_Status(1, 1);
    return file;
  }
  file.length = size;
  file.bytes.assign(static_cast<std::size_t>((size + 3) / 4 * 4), 0);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(file.bytes.data()), size);
  Check_Status(in ? 0 : 1, 1);
  return file;
}

}  // namespace

EmbeddedFiles& embedded_files() { return loaded; }

void Load_EmbedFiles() {
  const FileTable& f = files();
  loaded.bitmap = load(f.name(kBitmapFile));
  loaded.info_block = load(f.name(kInfoBlockFile));
  loaded.report = load(f.name(kReportFile));
}

}  // namespace solver
