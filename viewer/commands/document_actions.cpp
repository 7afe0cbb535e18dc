#include "commands/document_actions.hpp"

#include <string>

namespace viewer {

using actions::Action;

bool NeedsItsOwnWindow(int id) {
  switch (id) {
    case command::kStartAnimation: case command::kStreamlinePattern: case command::kVariableRange:
    case command::kCreateXyPlot: case command::kAddPoint: case command::kResetXyPlot: case command::kDeletePoint:
    case command::kXyAddGraph: case command::kXySeparateGraphs:
    case command::kProjectReport: case command::kPcbReport: case command::kFindObjects: case command::kCreateTable:
    // The XY view's switches.
    case command::kShowGrid: case command::kShowCoordinates:
      return true;
    default:
      return false;
  }
}

namespace {

struct Text {
  int id;
  const char* label;  // empty: a command no menu lists (a key, a button)
  const char* key;
  const char* tip;
  bool check;
};

// In menu order where a menu lists them.
constexpr Text kTexts[] = {
    {command::kDelete, "", "Del", "Delete (Del)", false},
    {command::kCreateSection, "&Create Section", "", "Create Section", false},
    {command::kSetPosition, "", "", "Set Position", false},
    {command::kXNormal, "&X Normal", "Ctrl+1", "X Normal (Ctrl+1)", true},
    {command::kYNormal, "&Y Normal", "Ctrl+2", "Y Normal (Ctrl+2)", true},
    {command::kZNormal, "&Z Normal", "Ctrl+3", "Z Normal (Ctrl+3)", true},
    {command::kCreateStreamline, "&Create Streamline", "Ins", "Create Streamline", false},
    {command::kStartAnimation, "&Start Animation", "", "Start Animation", false},
    {command::kStreamlinePattern, "Cr&eate Streamlines Pattern...", "", "Create Streamlines Pattern", false},
    {command::kAnimateRibbons, "Animate by &Ribbons", "", "Animate by Ribbons", false},
    {command::kAnimateRods, "Animate by R&ods", "", "Animate by Rods", false},
    {command::kAnimateParticles, "Animate by &Particles", "", "Visualize Flow", false},
    {command::kRepeatStreamline, "", "", "Repeat Streamline Command", false},
    {command::kRegularGrid, "", "", "Regular Streamline Grid", false},
    {command::kDefaultRange, "", "", "Default Range", false},
    {command::kComponentRange, "&Component Range", "", "Component Range", false},
    {command::kVariableRange, "", "", "Variable Range", false},
    {command::kFrameRange, "", "", "Frame Range", false},
    {command::kSectionRange, "&Section Range", "", "Section Range", false},
    {command::kStreamlineRange, "&Streamline Range", "", "Streamline Range", false},
    {command::kCreateXyPlot, "Create &XY Plot", "", "Create plot", false},
    {command::kAddPoint, "&Add Point", "", "Add Point", false},
    {command::kResetXyPlot, "&Reset XY plot", "", "Reset XY plot", false},
    {command::kDeletePoint, "&Delete Point", "", "Delete Point", false},
    {command::kXyAddGraph, "Add &Graph", "", "Add a graph of another variable to the plot", false},
    {command::kXySeparateGraphs, "&Separate Graphs", "", "Show the plot's graphs as plots of their own", false},
    {command::kProjectReport, "&Project Report", "", "Project Report", false},
    {command::kWireframe, "Wireframe", "", "Wireframe", false},
    {command::kComponentTypeColour, "Component-type color", "", "Component-type colors", false},
    {command::kCustomColour, "Custom color/texture", "", "Custom colors/textures", false},
    {command::kVariableColour, "Variable color", "", "Variable color", false},
    {command::kVariableMaxColour, "Variable Max color", "", "Variable Max color", false},
    {command::kOptions, "&Options", "O", "Options", true},
    {command::kShowGrid, "", "", "Show grid on view", true},
    {command::kShowCoordinates, "", "", "Show coordinates labels", true},
    {command::kFog, "Visualize Scalar Using &Fog", "", "Visualize Scalar Using Fog", true},
    {command::kPcbReport, "PC&Bs Report", "", "PCBs Report", false},
    {command::kSurfaceKinds, "", "Ctrl+Shift+E", "Solid surfaces", false},
    {command::kFindObjects, "&Find Objects", "Ctrl+F", "Find Objects", false},
    {command::kCreateTable, "&Create Results Table", "", "Create Results Table", false},
    {command::kUndo, "&Undo", "Ctrl+Z", "Undo (Ctrl+Z)", false},
    {command::kRedo, "&Redo", "Ctrl+A", "Redo (Ctrl+A)", false},
};

}  // namespace

actions::ActionTable MakeDocumentActions(CDocumentCommands& commands, const ICommandHost& host,
                                         std::function<void()> after) {
  actions::ActionTable table("document");
  CDocumentCommands* c = &commands;
  const auto add = [&](int id, std::string label, std::string key, std::string tip, bool check) {
    Action a(id, std::move(label));
    a.Key(std::move(key)).Tip(std::move(tip)).EnabledWhen([c, id] { return c->Update(id).enabled; });
    if (check) a.CheckedWhen([c, id] { return c->Update(id).checked; });
    // A command whose window is not here stays listed, disabled (no one handles it).
    if (!NeedsItsOwnWindow(id) || host.HasWindowFor(id))
      a.Does([c, id, after] {
        if (c->Execute(id) && after) after();
      });
    table.Add(std::move(a));
  };
  for (const Text& t : kTexts) add(t.id, t.label, t.key, t.tip, t.check);
  // "&Unhide Recently Hidden Objects": the newest first.
  for (int id = command::kUnhideFirst; id <= command::kUnhideLast; ++id)
    add(id, id == command::kUnhideFirst ? "Last Hidden Object" : "&" + std::to_string(id - command::kUnhideFirst + 1) + " Hidden Object", "",
        "Unhide", false);
  return table;
}

}  // namespace viewer
