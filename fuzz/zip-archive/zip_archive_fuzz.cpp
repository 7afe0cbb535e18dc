// A support package that may be damaged: its entries listed and extracted, and the archive
// written anew with one more entry; a damaged one is left as it was.
#include "fuzz_harness.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/zip/zip_archive.hpp"

namespace fuzz::zip_archive {

int Read(const std::uint8_t* data, std::size_t size) {
  fuzz::TempInputFile input(fuzz::AsBytes(data, size), ".zip");
  const std::string archive = input.path().string();
  const auto entries = platform::zip::ListEntries(archive);
  const std::string out = archive + ".entry";
  if (entries)
    for (std::size_t k = 0; k < entries->size() && k < 8; ++k) platform::zip::ExtractEntry(archive, (*entries)[k], out);
  std::error_code ec;
  std::filesystem::remove(out, ec);
  const std::string added = archive + ".add";
  std::ofstream(added) << "added";
  const bool updated = platform::zip::UpdateArchive(archive, {}, {{"added.txt", added}});
  std::filesystem::remove(added, ec);
  std::filesystem::remove(archive + ".new", ec);
  if (!updated) {
    // Left as it was: the same bytes.
    std::ifstream in(archive, std::ios::binary);
    const std::vector<char> now{std::istreambuf_iterator<char>(in), {}};
    if (now.size() != size || !std::equal(now.begin(), now.end(), reinterpret_cast<const char*>(data))) __builtin_trap();
  }
  return 0;
}

}  // namespace fuzz::zip_archive
