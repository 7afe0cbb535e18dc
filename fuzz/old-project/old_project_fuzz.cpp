// Projects of the first format come from disk: any bytes are read or refused with an archive
// error, and what is read saves as a current project that opens again to the same bytes.
#include "fuzz_harness.hpp"

#include <cstdlib>
#include <vector>

#include "modeller/project-io/old-format/old_project_format.hpp"

namespace {
std::vector<std::uint8_t> Saved(modeller::CKelviaDoc& doc) {
  common::MemorySink sink;
  common::Archive ar(sink);
  doc.Serialize(ar);
  return sink.take();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static modeller::CAppContext* app = [] {
    auto* a = new modeller::CAppContext;
    a->quietMessages = true;
    return a;
  }();
  modeller::CKelviaDoc doc(*app);
  doc.DeleteContents();
  common::MemorySource source(fuzz::AsBytes(data, size));
  common::Archive ar(source);
  try {
    if (!modeller::MatchOldProjectBanner(doc, ar)) return 0;
    modeller::LoadOldFormat(doc, ar);
  } catch (const common::ArchiveError&) {
    return 0;
  }
  doc.FinishDocumentSetup();
  const auto first = Saved(doc);
  modeller::CKelviaDoc again(*app);
  again.DeleteContents();
  common::MemorySource saved(first);
  common::Archive in(saved);
  try {
    again.Serialize(in);
  } catch (const std::exception&) {
    std::abort();
  }
  if (Saved(again) != first) std::abort();
  return 0;
}
