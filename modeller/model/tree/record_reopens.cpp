#include "modeller/model/tree/record_reopens.hpp"

#include "common/archive/archive_error.hpp"
#include "common/appearance/textures_container.hpp"
#include "common/archive/mem_file.hpp"
#include "modeller/model/context/model_document.hpp"

namespace modeller {

namespace {
constexpr std::size_t kRecordGrowBy = 4096;

// `node` written and read back, its textures looked up in `document`'s (when it has one); the
// reader's words for a failure.
std::string ReadBack(CNodeObj& node, IModelDocument* document, Ref<CNodeObj>& read) {
  common::CMemFileEx file(kRecordGrowBy);
  try {
    {
      common::Archive ar(static_cast<common::ByteSink&>(file));
      if (document != nullptr) ar.setContext(document->GetTexturesContainer());
      ar.writeObject(&node);
    }
    common::MemorySource source(std::span<const std::uint8_t>(file.Buffer(), file.GetLength()));
    common::Archive ar(source);
    if (document != nullptr) ar.setContext(document->GetTexturesContainer());
    // A refusal that no inner object took as its own is the node's.
    common::ReadAsObject(node.GetName(), [&] { ReadCounted(ar, read); });
  } catch (const common::ArchiveError& e) {
    return common::RefusalText(e);
  } catch (const std::exception& e) {
    return e.what();
  }
  return read ? std::string() : "no object read back";
}
}  // namespace

std::string RecordRefusal(CNodeObj& node) {
  Ref<CNodeObj> read;
  return ReadBack(node, node.GetDocument(), read);
}

std::string RecordRefusalAfter(CNodeObj& node, const std::function<void(CNodeObj&)>& change) {
  IModelDocument* document = node.GetDocument();
  Ref<CNodeObj> copy;
  if (std::string why = ReadBack(node, document, copy); !why.empty()) return why;
  change(*copy);
  Ref<CNodeObj> read;
  return ReadBack(*copy, document, read);
}

bool RefuseUnopenable(CNodeObj& node, const std::string& source, common::IUserPrompt& prompt) {
  const std::string why = RecordRefusal(node);
  if (why.empty()) return false;
  common::ShowErrorMessage(prompt, common::FormatMessage(kMsgImportRefused, source + ": " + why));
  return true;
}

}  // namespace modeller
