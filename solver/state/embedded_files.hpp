// The three files every result-file header carries: the bitmap (run-file row 16), the component
// information block (row 11) and the report (row 14), loaded whole once by Files_n_Grid. Each
// buffer holds the file's bytes followed by zero bytes up to the next multiple of 4; a file that
// cannot be opened has length 0 and no message.
#pragma once

#include <cstdint>
#include <vector>

namespace solver {

struct EmbeddedFile {
  std::vector<std::uint8_t> bytes;  // padded to a multiple of 4
  std::int64_t length = 0;          // the file's own length in bytes
};

struct EmbeddedFiles {
  EmbeddedFile bitmap, info_block, report;
};

EmbeddedFiles& embedded_files();
void Load_EmbedFiles();

}  // namespace solver
