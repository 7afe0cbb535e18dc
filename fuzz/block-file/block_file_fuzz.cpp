// The component information block ("jex.dat", embedded in result files), loaded as the viewer
// loads it: the library opened at run time, a loader asked for through DllGetInterface, a
// memory stream over the bytes. Any bytes give a block, walked to its leaves, or E_UNEXPECTED;
// nothing stays alive in the library afterwards.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "block-library/reader/jex_reader.hpp"
#include "platform/com/module_loader.hpp"
#include "platform/com/read_stream.hpp"
#include "fuzz/fuzz_paths.hpp"

namespace fuzz::block_file {

namespace {

using namespace JexReader;

struct BlockLibrary {
  std::optional<com::LoadedModule> module;
  DllGetInterfaceFn get_interface = nullptr;
  DllCanUnloadNowFn can_unload = nullptr;
  BlockLibrary() {
    std::string error;
    module = com::LoadedModule::Open(BLOCKBASE_LIBRARY, &error);
    if (module) {
      get_interface = module->Function<DllGetInterfaceFn>("DllGetInterface");
      can_unload = module->Function<DllCanUnloadNowFn>("DllCanUnloadNow");
    }
    if (!get_interface || !can_unload) {
      std::fprintf(stderr, "block file: cannot load the block library: %s\n", error.c_str());
      std::abort();
    }
  }
};

void Walk(IJexNode* node, int depth) {
  if (node == nullptr || depth > 10000) return;
  BSTR name = nullptr;
  if (node->GetName(&name) == S_OK) SysFreeString(name);
  com::ComPtr<IJexGroup> group;
  if (node->QueryInterface(IID_IJexGroup, group.PutVoid()) != S_OK) return;
  std::int32_t count = 0;
  if (group->GetCount(&count) != S_OK) return;
  for (std::int32_t i = 0; i < count; ++i) {
    com::ComPtr<IJexNode> child;
    if (group->GetChild(i, child.Put()) == S_OK) Walk(child.Get(), depth + 1);
  }
}

}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  static BlockLibrary library;
  {
    com::ComPtr<IJexLoader> loader;
    if (library.get_interface(&IID_IJexLoader, loader.PutVoid()) != S_OK) std::abort();
    com::ComPtr<IReadStream> stream;
    if (com::CreateMemoryStream({reinterpret_cast<const std::byte*>(data), size}, stream.Put()) != S_OK) std::abort();
    com::ComPtr<IJexData> block;
    if (loader->Load(stream.Get(), block.Put()) == S_OK) {
      com::ComPtr<IJexNode> root;
      if (block->GetRoot(root.Put()) == S_OK) Walk(root.Get(), 0);
    }
  }
  if (library.can_unload() != S_OK) {
    std::fprintf(stderr, "block file: objects of a load are still alive in the library\n");
    std::abort();
  }
  return 0;
}

}  // namespace fuzz::block_file
