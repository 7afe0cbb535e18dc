#include "modeller/model/tree/clipboard.hpp"

#include "common/appearance/textures_container.hpp"
#include "common/archive/mem_file.hpp"
#include "modeller/model/context/model_document.hpp"

namespace modeller {

namespace {
constexpr std::size_t kClipboardGrowBy = 2048;
}

std::vector<std::uint8_t> CopyNodeToClipboard(CNodeObj* node, const std::string& text) {
  common::CMemFileEx file(kClipboardGrowBy);
  {
    common::Archive ar(static_cast<common::ByteSink&>(file));
    if (IModelDocument* doc = node != nullptr ? node->GetDocument() : nullptr) ar.setContext(doc->GetTexturesContainer());
    ar.writeObject(node);
    ar.writeString(text);
  }
  return std::vector<std::uint8_t>(file.Buffer(), file.Buffer() + file.GetLength());
}

void PasteNodeFromClipboard(std::span<const std::uint8_t> block, IModelDocument* document, Ref<CNodeObj>& node,
                            std::string& text) {
  node.reset();
  text.clear();
  try {
    common::MemorySource source(block);
    common::Archive ar(source);
    if (document != nullptr) ar.setContext(document->GetTexturesContainer());
    Ref<CNodeObj> read;
    ReadCounted(ar, read);
    std::string read_text = ar.readString();
    node = std::move(read);
    text = std::move(read_text);
  } catch (const std::exception&) {
    node.reset();
    text.clear();
  }
}

}  // namespace modeller
