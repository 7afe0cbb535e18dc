// The solver's answer in "objfunc.dat": any bytes give every asked value or none, each finite,
// and never more values than the request asked, whatever count the file claims.
#include "fuzz_harness.hpp"

#include <cmath>
#include <string_view>

#include "modeller/studies/objective_file.hpp"

namespace fuzz::objfunc_file {

int Read(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::size_t asked : {std::size_t{0}, std::size_t{3}}) {
    const modeller::ObjectiveResults r = modeller::ParseObjectiveResults(text, asked, 7);
    if (r.ok != r.error.empty()) __builtin_trap();
    if (r.ok && r.values.size() != asked) __builtin_trap();
    if (r.values.size() > asked) __builtin_trap();
    for (double v : r.values)
      if (!std::isfinite(v)) __builtin_trap();
  }
  return 0;
}

}  // namespace fuzz::objfunc_file
