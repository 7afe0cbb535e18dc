// IDF library files (".emp", the component outlines): any bytes load as a library or fail with
// the loader's result.
#include "fuzz_harness.hpp"

#include <cstdlib>

#include "loader/model_loader.hpp"
#include "platform/com/bstr.hpp"
#include "platform/com/narrow_text.hpp"
#include "platform/com/unknown.hpp"

namespace fuzz::idf_library {

int Read(const std::uint8_t* data, std::size_t size) {
  const fuzz::TempInputFile file({data, size}, ".emp");
  com::ComPtr<IIdfModelLoader> loader;
  if (crestle::CModelLoader::Create(nullptr, IID_IIdfModelLoader, loader.PutVoid()) != S_OK) std::abort();
  com::Bstr path(com::BstrFromNarrow(file.path().string()));
  com::ComPtr<IIdfLibrary> library;
  loader->LoadLibraryFile(path.Get(), nullptr, library.Put());
  return 0;
}

}  // namespace fuzz::idf_library
