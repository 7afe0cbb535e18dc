// The block library as the viewer uses it: loaded with dlopen, asked for a loader through
// DllGetInterface, fed a memory stream and walked through the reader interfaces.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "block-library/reader/jex_reader.hpp"
#include "block-library/testing/hex_fixture.hpp"
#include "block-library/testing/test_paths.hpp"
#include "platform/com/module_loader.hpp"
#include "platform/com/narrow_text.hpp"

namespace blockbase::testing {

using com::ComPtr;
using namespace JexReader;

class Library {
 public:
  Library() {
    std::string error;
    module_ = com::LoadedModule::Open(BLOCKBASE_LIBRARY, &error);
    if (!module_) throw std::runtime_error("cannot load the block library: " + error);
    get_interface_ = module_->Function<DllGetInterfaceFn>("DllGetInterface");
    can_unload_ = module_->Function<DllCanUnloadNowFn>("DllCanUnloadNow");
    if (!get_interface_ || !can_unload_) throw std::runtime_error("block library without its exports");
  }

  HRESULT GetInterface(const IID* iid, void** out) const { return get_interface_(iid, out); }
  HRESULT CanUnloadNow() const { return can_unload_(); }

  ComPtr<IJexLoader> Loader() const {
    ComPtr<IJexLoader> loader;
    EXPECT_EQ(get_interface_(&IID_IJexLoader, loader.PutVoid()), S_OK);
    return loader;
  }

  // Loads a block from a memory stream over `bytes`; the loader and the stream are released
  // before this returns.
  HRESULT Load(const Bytes& bytes, ComPtr<IJexData>* data) const {
    ComPtr<IJexLoader> loader = Loader();
    if (!loader) return E_FAIL;
    ComPtr<IReadStream> stream;
    const auto* first = reinterpret_cast<const std::byte*>(bytes.data());
    if (com::CreateMemoryStream({first, bytes.size()}, stream.Put()) != S_OK) return E_FAIL;
    ComPtr<IJexData> out;
    const HRESULT hr = loader->Load(stream.Get(), out.Put());
    if (data) *data = std::move(out);
    return hr;
  }

 private:
  std::optional<com::LoadedModule> module_;
  DllGetInterfaceFn get_interface_ = nullptr;
  DllCanUnloadNowFn can_unload_ = nullptr;
};

// Interface I of an object, or empty (with the answer in *hr when asked).
template <class I>
ComPtr<I> Query(IUnknown* object, const IID& iid, HRESULT* hr = nullptr) {
  ComPtr<I> out;
  const HRESULT r = object->QueryInterface(iid, out.PutVoid());
  if (hr) *hr = r;
  return out;
}

// The UTF-8 text of a BSTR answer, freeing it.
template <class F>
std::string TextOf(F&& call) {
  com::Bstr text;
  const HRESULT hr = call(text.Put());
  if (hr != S_OK) return "<" + std::to_string(hr) + ">";
  return com::Utf8FromBstr(text.Get());
}

inline ComPtr<IJexNode> Root(IJexData* data) {
  ComPtr<IJexNode> root;
  EXPECT_EQ(data->GetRoot(root.Put()), S_OK);
  return root;
}

inline ComPtr<IJexNode> Child(IJexNode* group_node, std::int32_t index) {
  ComPtr<IJexNode> child;
  auto group = Query<IJexGroup>(group_node, IID_IJexGroup);
  if (!group) return child;
  EXPECT_EQ(group->GetChild(index, child.Put()), S_OK);
  return child;
}

}  // namespace blockbase::testing
