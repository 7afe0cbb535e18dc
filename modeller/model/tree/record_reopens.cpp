#include "modeller/model/tree/record_reopens.hpp"

#include "common/archive/archive_error.hpp"
#include "common/archive/mem_file.hpp"

namespace modeller {

namespace {
constexpr std::size_t kRecordGrowBy = 4096;
}

std::string RecordRefusal(CNodeObj& node) {
  common::CMemFileEx file(kRecordGrowBy);
  try {
    {
      common::Archive ar(static_cast<common::ByteSink&>(file));
      ar.writeObject(&node);
    }
    common::MemorySource source(std::span<const std::uint8_t>(file.Buffer(), file.GetLength()));
    common::Archive ar(source);
    Ref<CNodeObj> read;
    // A refusal that no inner object took as its own is the node's.
    common::ReadAsObject(node.GetName(), [&] { ReadCounted(ar, read); });
  } catch (const common::ArchiveError& e) {
    return common::RefusalText(e);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace modeller
