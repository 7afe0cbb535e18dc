// CJexLoader: reads one component block from a stream for a program that loads the library at
// run time. Texture paths in the block resolve against the library's own textures container,
// which opens no library file: every texture becomes a placeholder that keeps its path.
#pragma once

#include "block-library/block/unknown_impl.hpp"
#include "block-library/reader/jex_reader.hpp"
#include "common/appearance/textures.hpp"

namespace blockbase {

// The library's textures container, alive while the library is loaded.
common::CTexturesLibsContainer& LibraryTextures();

class CJexLoader : public AddInterfaces<CUnknownImpl, JexReader::IJexLoader> {
 public:
  HRESULT Load(IReadStream* stream, JexReader::IJexData** data) override;

 protected:
  void* FindInterface(REFIID iid) override;
};

}  // namespace blockbase
