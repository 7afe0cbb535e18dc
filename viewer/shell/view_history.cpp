#include "shell/view_history.hpp"

#include <cstdint>
#include <vector>

#include "shell/app_obj.hpp"
#include "shell/floating_frames.hpp"
#include "shell/view_states.hpp"

namespace viewer::shell {

void JoinViewToHistory(CFloatingFrame& frame, CAppObj& app, std::function<void()> recorded) {
  if (frame.UndoView() == nullptr) return;
  const int kind = frame.UndoStepKind();
  app.Doc().SetUndoableView(kind, frame.UndoView());
  // Each turn, zoom or pan the user makes is one step of the document's history.
  const auto record = [&app, kind, recorded = std::move(recorded)](std::vector<std::uint8_t> before) {
    app.Doc().RecordViewStateChange(kind, std::move(before));
    recorded();
  };
  if (CPlot3DViewScene* scene = frame.Scene())
    scene->on_view_changed = [record](const CSceneViewState& before) { record(SceneStateBytes(before)); };
  // Each view's settings copy is the program's record of its kind: a restored copy (undo, a
  // settings file) is the record again, and the views take it with the hints the document
  // sends once the whole state is back.
  if (auto* scene = dynamic_cast<CSceneUndoView*>(frame.UndoView()))
    scene->settings = [&app] { return &app.ModelViewSettings(); };
  if (auto* section = dynamic_cast<CSectionUndoView*>(frame.UndoView()))
    section->settings = [&app] { return &app.SectionViewSettings(); };
  if (CPlot3DViewSection* section = frame.Section())
    section->on_view_changed = [record](const CSectionViewState& before) { record(SectionStateBytes(before)); };
}

}  // namespace viewer::shell
