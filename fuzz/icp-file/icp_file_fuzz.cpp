// IC package files come from disk: any bytes are read or refused, every value read is finite,
// and what is read builds its group without a fault.
#include "fuzz_harness.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "modeller/imports/package-file/icp_import.hpp"

namespace fuzz::icp_file {

int Read(const std::uint8_t* data, std::size_t size) {
  const auto package = modeller::ReadIcpPackage(fuzz::AsBytes(data, size));
  if (!package) return 0;
  for (const auto* records : {&package->blocks, &package->sources, &package->plates})
    for (const auto& r : *records)
      for (double v : r.v)
        if (!std::isfinite(v)) {
          std::fprintf(stderr, "icp file: a record kept a value that is not finite\n");
          std::abort();
        }
  modeller::BuildIcpGroup(*package, "fuzz");
  return 0;
}

}  // namespace fuzz::icp_file
