// Drawings through the outline import's road ("import dxf FILE layers"): any bytes are refused
// with the reader's message or give a group of components in a new project, or the import
// refuses the group with words; the project then saves and opens again.
#include "fuzz_harness.hpp"

#include "../import_reopen.hpp"
#include "modeller/imports/dxf-outline/dxf_outline.hpp"

namespace fuzz::dxf_import_reopen {

namespace {
// The dialogs answered as a script's line does: grouped by layer, one kind for all.
struct ByLayer : modeller::IDxfOutlineImportUi {
  bool ChooseMethod(std::int32_t& method) override {
    method = modeller::kDxfByLayer;
    return true;
  }
  void ChooseKind(modeller::CCompObj&, bool, std::int32_t&, bool& assume_for_all,
                  modeller::CDxfKindPrototypes&) override {
    assume_for_all = true;
  }
};
}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  import_reopen::YesPrompt* prompt = nullptr;
  modeller::CAppContext& app = import_reopen::App(prompt);
  const fuzz::TempInputFile file({data, size}, ".dxf");
  modeller::CKelviaDoc doc(app);
  doc.InitNewDocument();
  ByLayer ui;
  modeller::CDxfKindPrototypes kinds;
  if (!modeller::BuildDxfOutlineGroup(doc, file.path().string(), ui, kinds)) return 0;
  import_reopen::CheckSavedProjectOpens(app, doc, "dxf import");
  return 0;
}

}  // namespace fuzz::dxf_import_reopen
