// Project files come from disk: any bytes open a project the way the program opens one (the
// first format's reader, the setup after loading, the updaters of the file's version) or are
// refused, and what opens is sound: saved, it opens again and saves to the same bytes. The
// archive refuses every real that is not finite, so a NaN or infinity kept on the way fails the
// reopening. An input that starts with "{" is the project's JSON form: read into a new project,
// which must save as a project that opens (and is stable from then on).
#include "fuzz_harness.hpp"

#include <cstdlib>
#include <vector>

#include "common/model-base/json_access.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/project-io/old-format/old_project_format.hpp"
#include "modeller/studies/study_hooks.hpp"

namespace fuzz::project_file {

namespace {
std::vector<std::uint8_t> Saved(modeller::CKelviaDoc& doc) {
  common::MemorySink sink;
  common::Archive ar(sink);
  doc.Serialize(ar);
  return sink.take();
}

bool Opened(modeller::CKelviaDoc& doc, std::span<const std::uint8_t> bytes) {
  const fuzz::TempInputFile file(bytes, ".hcb");
  return doc.OpenProject(file.path().string());
}

// What was read saves as a project that opens and saves again byte for byte.
void CheckSavedProjectOpens(modeller::CAppContext& app, modeller::CKelviaDoc& doc) {
  const auto first = Saved(doc);
  modeller::CKelviaDoc again(app);
  if (!Opened(again, first) || Saved(again) != first) std::abort();
}

void ReadJsonForm(modeller::CAppContext& app, std::span<const std::uint8_t> bytes) {
  const common::Json form = common::Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (form.is_discarded() || !form.is_object()) return;
  modeller::CKelviaDoc doc(app);
  doc.InitNewDocument();
  doc.FromJson(form);
  // Opening sets up what JSON does not carry; from the opened project on, saves are stable.
  modeller::CKelviaDoc opened(app);
  if (!Opened(opened, Saved(doc))) std::abort();
  CheckSavedProjectOpens(app, opened);
}
}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  // An object, not a pointer left at exit: its destructor deletes its temporary folder.
  static modeller::CAppContext context;
  static modeller::CAppContext* const app = [] {
    context.quietMessages = true;
    modeller::InstallOldProjectReader(context.Services());
    // Projects carry the model parameters and the parametric study.
    modeller::RegisterStudyKinds();
    return &context;
  }();
  const auto bytes = fuzz::AsBytes(data, size);
  if (size > 0 && data[0] == '{') {
    ReadJsonForm(*app, bytes);
    return 0;
  }
  modeller::CKelviaDoc doc(*app);
  if (!Opened(doc, bytes)) return 0;
  CheckSavedProjectOpens(*app, doc);
  return 0;
}

}  // namespace fuzz::project_file
