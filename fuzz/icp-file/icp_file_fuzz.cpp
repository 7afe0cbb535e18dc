// IC package files come from disk: any bytes are read or refused, and what is read builds its
// group without a fault.
#include "fuzz_harness.hpp"

#include "modeller/imports/package-file/icp_import.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto package = modeller::ReadIcpPackage(fuzz::AsBytes(data, size));
  if (package) modeller::BuildIcpGroup(*package, "fuzz");
  return 0;
}
