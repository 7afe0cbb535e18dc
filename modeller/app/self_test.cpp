#include "modeller/app/self_test.hpp"

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/imports/stl-objects/stl_objects.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller {
namespace {

// "Comp1": a 0.2 m solid block moved by 0.4 m along each of its axes, conductivities 100, the
// second power value of its heat source the constant 1 (its first value and power type kept).
void AddSelfTestBlock(CKelviaDoc& doc) {
  CCompObj* comp = CreateCompObj(kPropsSBL, kGeomBox);
  comp->SetName("Comp1");
  const double size[3] = {0.2, 0.2, 0.2};
  comp->SetSize(size);
  const double move[3] = {0.4, 0.4, 0.4};
  comp->Transform().TranslateLocal(move);
  auto* props = static_cast<CProps_SBL*>(comp->GetProps());
  for (double& k : props->conductivity) k = 100.0;
  if (props->heatSource) props->heatSource->tempPower.SetValue(1.0);
  doc.GetRoot()->GetInterior()->AddChild(comp);
  comp->Release();
}

// "cube.stl" of the current folder, read in the import data's own unit (millimetres), recognised
// and built into the top container; a file that is missing or cannot be read adds nothing, and
// so does a body the saved project could not hold (logged: the run saves its project).
void AddSelfTestStl(CAppObj& app, CKelviaDoc& doc) {
  CStlImportData data;
  if (!data.ReadFile("cube.stl")) return;
  CStlObject body;
  data.CopyToObject(body);
  body.DetectCylinder();
  body.DetectBlock();
  const Ref<CNodeObj> made = MakeImportedObject(data, body);
  if (const std::string why = ImportRefusal(body, data.lengthUnit, made.get()); !why.empty()) {
    app.AppendLog(common::FormatMessage(kMsgStlBodyRefused, why));
    return;
  }
  if (made) doc.GetRoot()->GetInterior()->AddChild(made.get());
}

}  // namespace

bool RunFixedSelfTest(CAppObj& app, const std::string& script_name) {
  app.AppendLog("Processing command line from file: " + script_name);
  ProjectSession& session = app.Session();
  session.New();
  CKelviaDoc& doc = session.Document();
  {
    // Through a commit, so that the grid and the elements the export writes take the new bodies.
    CCommit commit = doc.Commit(CommitKind::kWhole, "Self-test model");
    commit.Stage(Change::kAdded, nullptr);
    AddSelfTestBlock(doc);
    AddSelfTestStl(app, doc);
    commit.Push();
  }
  if (CNodeObj* current = doc.GetCurrentObject()) current->RenewSerial();
  // Its block lies outside the new project's enclosure, a conflict the run's check would refuse;
  // the fixed run writes its input all the same, as it always has.
  IModelRunCheck* const check = app.Host().check;
  app.Host().check = nullptr;
  bool ok = session.Export("./a");
  app.Host().check = check;
  app.AppendLog(ok ? "Solver input written: ./a" : "Solver input not written: ./a");
  // The report by the settings' flag; without a window no view, so no "./a.pcx".
  if (ok) session.Run().WriteReportFiles("./a");
  const bool saved = session.Save("tmp.hcc");
  app.AppendLog(saved ? "Project saved: tmp.hcc" : "Project not saved: tmp.hcc");
  const bool json = session.WriteJson("tmp.json");
  app.AppendLog(json ? "JSON written: tmp.json" : "JSON not written: tmp.json");
  app.CloseSession();
  return ok && saved && json;
}

}  // namespace modeller
