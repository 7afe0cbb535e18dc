// IDF board files (".emn", from the electrical design program): any bytes load as a board or
// fail with the loader's result; every placement of a loaded board has a finite transform or
// none (a NaN matrix handed out as a success would be a silent accept).
#include "fuzz_harness.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "loader/model_loader.hpp"
#include "platform/com/bstr.hpp"
#include "platform/com/narrow_text.hpp"
#include "platform/com/unknown.hpp"

namespace fuzz::idf_board {

int Read(const std::uint8_t* data, std::size_t size) {
  const fuzz::TempInputFile file({data, size}, ".emn");
  com::ComPtr<IIdfModelLoader> loader;
  if (crestle::CModelLoader::Create(nullptr, IID_IIdfModelLoader, loader.PutVoid()) != S_OK) std::abort();
  com::Bstr path(com::BstrFromNarrow(file.path().string()));
  com::ComPtr<IIdfBoard> board;
  if (loader->LoadBoardFile(path.Get(), nullptr, board.Put()) != S_OK) return 0;
  com::ComPtr<IEnumIdfInstance> instances;
  if (board->GetInstances(instances.Put()) != S_OK) return 0;
  for (;;) {
    com::ComPtr<IIdfCompRef> instance;
    std::uint32_t fetched = 0;
    if (instances->Next(1, instance.Put(), &fetched) != S_OK || fetched != 1) break;
    com::ComPtr<IIdfPlacement> placement;
    if (instance->QueryInterface(IID_IIdfPlacement, placement.PutVoid()) != S_OK) continue;
    double m[3][3], d[3];
    if (placement->GetTransform(m, d) != S_OK) continue;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        if (!std::isfinite(m[i][j]) || !std::isfinite(d[i])) {
          std::fprintf(stderr, "IDF board: a placement's transform is not finite\n");
          std::abort();
        }
      }
    }
  }
  return 0;
}

}  // namespace fuzz::idf_board
