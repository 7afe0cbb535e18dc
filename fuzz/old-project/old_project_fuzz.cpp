// Projects of the first format come from disk: any bytes are read or refused with an archive
// error, and what is read saves as a current project that opens again. The current reader
// normalises a few settings on load, so stability is checked from the first reopened save on.
#include "fuzz_harness.hpp"

#include <cstdlib>
#include <vector>

#include "modeller/project-io/old-format/old_project_format.hpp"

namespace fuzz::old_project {

namespace {
std::vector<std::uint8_t> Saved(modeller::CKelviaDoc& doc) {
  common::MemorySink sink;
  common::Archive ar(sink);
  doc.Serialize(ar);
  return sink.take();
}

// The saved bytes opened as a current project and saved again; a failure to open is a finding.
std::vector<std::uint8_t> Reopened(modeller::CAppContext& app, const std::vector<std::uint8_t>& bytes) {
  modeller::CKelviaDoc doc(app);
  doc.DeleteContents();
  common::MemorySource source(bytes);
  common::Archive ar(source);
  try {
    doc.Serialize(ar);
  } catch (const std::exception&) {
    std::abort();
  }
  return Saved(doc);
}
}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  // An object, not a pointer left at exit: its destructor deletes its temporary folder.
  static modeller::CAppContext context;
  static modeller::CAppContext* const app = [] {
    context.quietMessages = true;
    return &context;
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
  const auto second = Reopened(*app, Saved(doc));
  if (Reopened(*app, second) != second) std::abort();
  return 0;
}

}  // namespace fuzz::old_project
