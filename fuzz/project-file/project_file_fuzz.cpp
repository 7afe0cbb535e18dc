// Project files come from disk: any bytes open a project or are refused (an archive error, or a
// newer project declined), and what opens is stable: saved, opened and saved again it gives the
// same bytes.
#include "fuzz_harness.hpp"

#include <cstdlib>
#include <vector>

#include "modeller/document/core/kelvia_doc.hpp"

namespace {
std::vector<std::uint8_t> Saved(modeller::CKelviaDoc& doc) {
  common::MemorySink sink;
  common::Archive ar(sink);
  doc.Serialize(ar);
  return sink.take();
}

bool Opened(modeller::CKelviaDoc& doc, std::span<const std::uint8_t> bytes) {
  doc.DeleteContents();
  common::MemorySource source(bytes);
  common::Archive ar(source);
  try {
    doc.Serialize(ar);
    return true;
  } catch (const common::ArchiveError&) {
  } catch (const modeller::ProjectLoadCancelled&) {
  }
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static modeller::CAppContext* app = [] {
    auto* a = new modeller::CAppContext;
    a->quietMessages = true;
    return a;
  }();
  modeller::CKelviaDoc doc(*app);
  if (!Opened(doc, fuzz::AsBytes(data, size))) return 0;
  const auto first = Saved(doc);
  modeller::CKelviaDoc again(*app);
  if (!Opened(again, first) || Saved(again) != first) std::abort();
  return 0;
}
