#include "modeller/commands/measure_tool_actions.hpp"

#include "modeller/profile/app_profile.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/tools/distance_measure_dlg_form.hpp"
#include "modeller/forms/tools/obj_placement_dlg_form.hpp"
#include "modeller/forms/tools/set_ref_point_dlg_form.hpp"

namespace modeller {

namespace {
constexpr std::int32_t kMeasureToolList = 8;  // the measure-tool button's drop-down list
}  // namespace

std::unique_ptr<CToolDlgForm> MakeMeasureToolForm(int command, CKelviaDoc& doc, CAppProfile* profile,
                                                  std::function<void()> units_changed) {
  FormHost host;
  host.units = &doc.App().Units();
  host.unitsChanged = std::move(units_changed);
  switch (command) {
    case cmd::kMeasure: return std::make_unique<CDistanceMeasureDlgForm>(&doc, host);
    case cmd::kDistanceToolkit: return std::make_unique<CObjPlacementDlgForm>(&doc, host);
    case cmd::kSetReferencePoint: {
      RefPointDisplay display;
      if (profile != nullptr) {
        display.shown = [profile] { return profile->MiscInt(misc::kShowReferencePoint) != 0; };
        display.show = [profile](bool on) { profile->SetMiscInt(misc::kShowReferencePoint, on ? 1 : 0); };
      }
      return std::make_unique<CSetRefPointDlgForm>(&doc, host, std::move(display));
    }
    default: return nullptr;
  }
}

void AddMeasureToolActions(actions::ActionTable& t, DocumentCommandState& state, std::function<void()> done) {
  const struct {
    int id;
    const char* label;
    const char* tip;
    const char* key;
  } rows[] = {{cmd::kMeasure, "&Measure", "Measure", ""},
              {cmd::kDistanceToolkit, "Distance Tool&kit", "Distance Toolkit", "Ctrl+D"},
              {cmd::kSetReferencePoint, "&Set Reference Point", "Set Reference Point", ""}};
  for (const auto& row : rows) {
    const int id = row.id;
    t.Add(actions::Action(id, row.label).Tip(row.tip).Key(row.key)
              .EnabledWhen([&state, id] {
                const CKelviaDoc* doc = OpenDocument(state);
                // Measuring is no tool of the grid mode (it closes the measure there).
                return state.open_tool_window && doc != nullptr && !(id == cmd::kMeasure && doc->GetEditMode() == 2);
              })
              .Does(OnOpenDocument(state, done, [&state, id](CKelviaDoc& doc) {
                if (state.profile != nullptr) state.profile->SetLastMenuCommand(kMeasureToolList, id);
                state.open_tool_window(id, [&doc, profile = state.profile, id, changed = state.units_changed] {
                  return MakeMeasureToolForm(id, doc, profile, changed);
                });
              })));
  }
}

}  // namespace modeller
