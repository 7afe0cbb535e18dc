#include "state/file_table.hpp"

namespace solver {
namespace {
FileTable file_table;
}

FileTable& files() { return file_table; }

void reset_file_table() {
  if (file_table.listing.is_open()) file_table.listing.close();
  file_table = FileTable{};
}

std::ostream& listing() { return file_table.listing; }

}  // namespace solver
