// Units files (".var") are edited by people and other programs: any bytes load (a short file
// keeps its missing entries empty) or are refused, and what loads is stable: written, read and
// written again it gives the same text (a name that changed on the way would be a silent loss).
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "table/units_table.hpp"

namespace fuzz::units_file {

namespace {
std::string Written(const unitra::TUnitsTable& table) {
  std::ostringstream out;
  table.Write(out);
  return out.str();
}
}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  unitra::TUnitsTable table;
  if (!table.Read(in)) return 0;
  const std::string first = Written(table);
  std::istringstream again(first);
  unitra::TUnitsTable reread;
  if (!reread.Read(again) || Written(reread) != first) {
    std::fprintf(stderr, "units file: a loaded table does not read back as written\n");
    std::abort();
  }
  return 0;
}

}  // namespace fuzz::units_file
