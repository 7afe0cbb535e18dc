#include "reader/component_block.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "block-library/reader/jex_reader.hpp"
#include "platform/com/module_loader.hpp"
#include "platform/com/narrow_text.hpp"

namespace viewer {
namespace {

using namespace JexReader;

struct ComError {};

template <class T>
com::ComPtr<T> Query(IUnknown* from, const IID& iid) {
  com::ComPtr<T> out;
  const HRESULT hr = from->QueryInterface(iid, out.PutVoid());
  if (hr == E_NOINTERFACE) return {};
  if (Failed(hr)) throw ComError{};
  return out;
}

void Check(HRESULT hr) {
  if (Failed(hr)) throw ComError{};
}

std::string Text(const com::Bstr& b) { return com::Utf8FromBstr(b.Get()); }

std::unique_ptr<CObjManNode> Convert(CPlot3DDoc& doc, IJexNode* node);
common::Ref<common::CVisualProps> ReadVisualProps(CPlot3DDoc& doc, IJexNode* node);

void ConvertContent(CPlot3DDoc& doc, IJexNode* node, CObjManNode& made, IJexNode2* node2, std::int32_t type_code) {
  if (auto group = Query<IJexGroup>(node, IID_IJexGroup)) {
    if (node2) {
      std::int32_t flag = 0;
      Check(node2->GetFlag(&flag));
      if (flag) made.flags |= kNodeHidden;
    }
    std::int32_t count = 0;
    Check(group->GetCount(&count));
    for (std::int32_t n = 0; n < count; ++n) {
      com::ComPtr<IJexNode> child;
      Check(group->GetChild(n, child.Put()));
      if (auto c = Convert(doc, child.Get())) made.Append(std::move(c));
    }
    made.type_code = type_code;
    if (auto t = Query<IJexMaxTemperature>(node, IID_IJexMaxTemperature)) Check(t->GetMaxTemperature(&made.max_temperature));
    return;
  }
  auto& comp = static_cast<CObjManComp&>(made);
  auto component = Query<IJexComponent>(node, IID_IJexComponent);
  std::int32_t link = 0;
  Check(component->GetLinkId(&link));
  const auto it = doc.link_map.find(link);
  if (it != doc.link_map.end()) {
    bool all_walls = !it->second.empty();
    for (CPlotComponent* pc : it->second) {
      comp.components.push_back(pc);
      pc->node = &comp;
      all_walls = all_walls && pc->kind() >= 1 && pc->kind() <= 3;
    }
    if (node2) {
      std::int32_t flag = 0;
      Check(node2->GetFlag(&flag));
      if (flag) comp.flags |= kNodeHidden;
    } else if (all_walls) {
      comp.flags |= kNodeHidden;
    }
  }
  comp.type_code = type_code;
  if (auto p = Query<IJexPower>(node, IID_IJexPower)) Check(p->GetPower(&comp.value));
  if (auto t = Query<IJexMaxTemperature>(node, IID_IJexMaxTemperature)) Check(t->GetMaxTemperature(&comp.max_temperature));
  if (auto r = Query<IJexRotation>(node, IID_IJexRotation)) {
    std::array<std::int32_t, 9> m{};
    Check(r->GetRotation(m.data()));
    AxisRotationFromMatrix(m, comp.orientation);  // not a signed permutation: the identity stays
  }
  ConvertJexVisualProps(doc, comp, node);
}

std::unique_ptr<CObjManNode> Convert(CPlot3DDoc& doc, IJexNode* node) {
  auto node2 = Query<IJexNode2>(node, IID_IJexNode2);
  std::int32_t state = 1;
  if (node2) Check(node2->GetState(&state));
  const int mode = state == 0 ? 0 : state == 2 ? 2 : 3;
  std::int32_t type_code = 0;
  Check(node->GetTypeCode(&type_code));
  std::unique_ptr<CObjManNode> made;
  if (Query<IJexGroup>(node, IID_IJexGroup)) {
    auto g = std::make_unique<CObjManGroupComp>();
    if (type_code == 27) {
      g->circuit_board = true;
      doc.pcb = true;
    }
    made = std::move(g);
  } else if (Query<IJexComponent>(node, IID_IJexComponent)) {
    made = std::make_unique<CObjManComp>();
  } else {
    return nullptr;
  }
  made->display_mode = mode;
  made->image_index = IconOfJexKind(type_code);
  made->flags |= kNodeComponent | kNodeCollapsed;
  if (state == 3) made->flags |= kNodeStateThree;
  // A failing call inside a node ends its content; what was built stays and is named.
  try {
    ConvertContent(doc, node, *made, node2.Get(), type_code);
  } catch (const ComError&) {
  }
  com::Bstr name;
  if (Succeeded(node->GetName(name.Put()))) made->name = Text(name);
  if (auto label = Query<IJexLabel>(node, IID_IJexLabel)) {
    com::Bstr text;
    if (Succeeded(label->GetLabel(text.Put()))) made->label = Text(text);
  }
  if (auto* comp = dynamic_cast<CObjManComp*>(made.get()); comp && type_code == 50 && !made->label.empty())
    comp->ParseMonitorIndex();
  return made;
}

// The appearance the block gives a node: per face, one texture or one colour.
common::Ref<common::CVisualProps> ReadVisualProps(CPlot3DDoc& doc, IJexNode* node) {
  auto plain = Query<IJexVisualProps>(node, IID_IJexVisualProps);
  if (!plain) throw ComError{};
  auto solid = Query<IJexVisualPropsSolid>(node, IID_IJexVisualPropsSolid);
  auto faced = Query<IJexVisualPropsFaced>(node, IID_IJexVisualPropsFaced);
  std::int32_t flag = 0;
  if (faced) Check(faced->IsFaced(&flag));
  if (faced && flag) {
    common::Ref<common::CVisualPropsFaced> props(new common::CVisualPropsFaced);
    props->SplitIntoFaces();
    for (std::int32_t axis = 0; axis < 3; ++axis)
      for (std::int32_t side = 0; side < 2; ++side) {
        std::int32_t textured = 0;
        Check(faced->IsFaceTextured(axis, side, &textured));
        if (textured) {
          com::Bstr name;
          std::int32_t turns = 0;
          Check(faced->GetFaceTextureName(axis, side, name.Put()));
          Check(faced->GetFaceTextureParam(axis, side, &turns));
          props->SetFaceTexture(axis, side, doc.Textures().FindTexture(Text(name)), turns);
        } else {
          std::int32_t colour = 0;
          Check(faced->GetFaceColor(axis, side, &colour));
          props->SetFaceColor(axis, side, static_cast<std::uint32_t>(colour));
        }
      }
    return common::Ref<common::CVisualProps>(props.get());
  }
  flag = 0;
  if (solid) Check(solid->IsTextured(&flag));
  if (solid && flag) {
    com::Bstr name;
    std::int32_t turns = 0;
    Check(solid->GetTextureName(name.Put()));
    Check(solid->GetTextureParam(&turns));
    common::Ref<common::CVisualPropsSolid> props(new common::CVisualPropsSolid);
    props->SetTexture(doc.Textures().FindTexture(Text(name)), turns);
    return common::Ref<common::CVisualProps>(props.get());
  }
  std::int32_t colour = 0;
  Check(plain->GetColor(&colour));
  return common::Ref<common::CVisualProps>(new common::CVisualProps(static_cast<std::uint32_t>(colour)));
}

}  // namespace

void ConvertJexVisualProps(CPlot3DDoc& doc, CObjManComp& node, IJexNode* block_node) {
  common::Ref<common::CVisualProps> made;
  try {
    made = ReadVisualProps(doc, block_node);
  } catch (const ComError&) {
    made = {};  // the partly built appearance goes
  }
  if (!made) made.reset(new common::CVisualProps(kDefaultComponentColour));
  node.SetVisualProps(made.get());
}

std::unique_ptr<CObjManNode> ConvertJexTree(CPlot3DDoc& doc, IJexNode* node) {
  try {
    return Convert(doc, node);
  } catch (const ComError&) {
    return nullptr;
  }
}

std::string FindBlockLibrary(const std::string& program_folder) {
  // Beside the program in the build; in lib/ beside bin/ once installed.
  const std::filesystem::path folder = program_folder.empty() ? std::filesystem::path(".") : std::filesystem::path(program_folder);
  for (const std::filesystem::path& p : {folder / kBlockLibraryName, folder / ".." / "lib" / kBlockLibraryName}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p.lexically_normal().string();
  }
  return {};
}

std::string DefaultBlockLibraryPath() {
  const std::string self = com::ModulePathOf(reinterpret_cast<const void*>(&DefaultBlockLibraryPath));
  return FindBlockLibrary(std::filesystem::path(self).parent_path().string());
}

void LoadJexBlock(CPlot3DDoc& doc) {
  if (doc.component_block.empty()) return;
  // Without the library the components stand as a flat list: the log says why.
  if (doc.block_library.empty()) {
    std::fprintf(stderr, "Vistrane: no %s beside the program or in its ../lib folder: the components are listed without their groups\n", kBlockLibraryName);
    return;
  }
  std::string error;
  auto module = com::LoadedModule::Open(doc.block_library, &error);
  if (!module) {
    std::fprintf(stderr, "Vistrane: the component block library %s did not load (%s): the components are listed without their groups\n", doc.block_library.c_str(), error.c_str());
    return;
  }
  const auto get = module->Function<DllGetInterfaceFn>("DllGetInterface");
  if (!get) {
    std::fprintf(stderr, "Vistrane: %s has no DllGetInterface: the components are listed without their groups\n", doc.block_library.c_str());
    return;
  }
  try {
    com::ComPtr<IJexLoader> loader;
    Check(get(&IID_IJexLoader, loader.PutVoid()));
    com::ComPtr<IReadStream> stream;
    Check(com::CreateMemoryStream(std::as_bytes(std::span(doc.component_block)), stream.Put()));
    com::ComPtr<IJexData> data;
    Check(loader->Load(stream.Get(), data.Put()));
    com::ComPtr<IJexNode> root;
    Check(data->GetRoot(root.Put()));
    auto tree = Convert(doc, root.Get());
    if (auto* group = dynamic_cast<CObjManGroupComp*>(tree.get())) {
      tree.release();
      doc.component_root.reset(group);
      return;
    }
  } catch (const ComError&) {
  }
  // No tree: no component may point into what was built.
  doc.component_root.reset();
  doc.pcb = false;
  for (auto& c : doc.components) c->node = nullptr;
}

}  // namespace viewer
