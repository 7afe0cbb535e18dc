// The board description written by the board import, converted to an STL file: any bytes end
// with one of the conversion's results, in bounded time, leaving nothing allocated.
#include "fuzz_harness.hpp"

#include <sstream>

#include "board/convert_board.hpp"

namespace fuzz::board_description {

int Read(const std::uint8_t* data, std::size_t size) {
  const fuzz::TempInputFile description({data, size}, ".dat");
  const std::string stl = description.path().string() + ".stl";
  std::ostringstream out;
  meshford::ConvertBoard(description.path().string(), stl, nullptr, out);
  std::error_code ignored;
  std::filesystem::remove(stl, ignored);
  return 0;
}

}  // namespace fuzz::board_description
