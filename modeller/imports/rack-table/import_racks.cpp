#include "modeller/imports/rack-table/import_racks.hpp"

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/record_reopens.hpp"

namespace modeller {
namespace {
constexpr double kGap = 0.0254;  // one inch between two racks
constexpr const char* kRackSource = "The clipboard's rack table";
}  // namespace

bool ImportRacks(CKelviaDoc& doc, const std::string& text, const RackMaker& make, const std::string& support_address) {
  const RackTableResult table = ReadRackTable(text, support_address);
  if (!table.error.empty() || !make || doc.GetProjectObjects() == nullptr) {
    if (!table.error.empty()) common::ShowErrorMessage(doc.App().Prompt(), table.error);
    return false;
  }
  Ref<CGroupObj> group(new CGroupObj);
  std::string name;
  CNodeNameChecker(doc.GetProjectObjects(), group.get()).MakeUniqueName("Imported Racks", name);
  group->SetName(name);
  double x = 0;
  for (const RackRecord& record : table.racks) {
    Ref<CNodeObj> rack = make(doc, record);
    if (!rack) return false;
    CNodeNameChecker(group.get(), rack.get()).MakeUniqueName(record.name.empty() ? "Rack" : record.name, name);
    rack->SetName(name);
    CTransform at = rack->GetTransform();
    at.Trans = {x, 0, 0};
    rack->SetTransform(at);
    x += record.width + kGap;
    group->AddChild(rack.get());
  }
  if (RefuseUnopenable(*group, kRackSource, doc.App().Prompt())) return false;
  doc.AddToProjectObjects(group.get(), true);  // one step, the project marked
  return true;
}

}  // namespace modeller
