// The document's commands in the modeller's main window, through its own application object on
// the test display: the rules as the tree's popup and the bars show them, a repeat button, the
// model export's dialog with its options and its question before a file is replaced, and a
// rack table from the desktop's clipboard.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <wx/aui/auibar.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/weakref.h>
#include <wx/dataobj.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/listctrl.h>
#include <wx/imaglist.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/filectrl.h>
#include <wx/grid.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <functional>
#include <numbers>
#include <set>
#include <tuple>

#include <wx/timer.h>

#include "common/testing/temp_folder.hpp"
#include "platform/gui/testing/x_windows.hpp"
#include "common/appearance/textures_lib.hpp"
#include "common/text/rich_text.hpp"
#include "common/ui/clipboard.hpp"
#include "common/ui/textures_manager_dlg.hpp"
#include "common/ui/unit_label.hpp"
#include "common/ui/units_dialogs.hpp"
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include "common/ui/sketch_picture.hpp"
#include "modeller/ui/dialogs/parametric/crossflow_fan_dlg.hpp"
#include "modeller/forms/batch/stop_batch_dlg_form.hpp"
#include "modeller/forms/packages/chips_lib_dlg_form.hpp"
#include "modeller/ui/dialogs/library-tree/library_tree_ctrl.hpp"
#include "modeller/ui/dialogs/packages/package_sketches.hpp"
#include "modeller/ui/dialogs/packages/chips_lib_dlg.hpp"
#include "modeller/ui/dialogs/packages/chip_obj_props_dlg.hpp"
#include "common/ui/multi_page.hpp"
#include "modeller/forms/packages/chip_obj_props_dlg_form.hpp"
#include "modeller/forms/packages/package_sheets.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "modeller/ui/dialogs/boards/pcb_comp_lib_dlg.hpp"
#include "modeller/ui/dialogs/datacentre/dc_lib_dlg.hpp"
#include "modeller/objects/datacentre/tile.hpp"
#include "modeller/forms/datacentre/dc_lib_dlg_form.hpp"
#include "modeller/ui/dialogs/parametric/length_sketches.hpp"
#include "modeller/commands/command_ids.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/studies/param_property_table.hpp"
#include "modeller/forms/studies/opt_task_page_form.hpp"
#include "modeller/forms/tools/find_object_dlg_form.hpp"
#include "modeller/forms/tools/tool_lengths.hpp"
#include "modeller/ui/dialogs/tools/measure_tool_window.hpp"
#include "modeller/ui/dialogs/frame/frame_windows.hpp"
#include "modeller/forms/tools/distance_measure_dlg_form.hpp"
#include "modeller/profile/batch_list.hpp"
#include "modeller/app/batch_run.hpp"
#include "modeller/app/study_run.hpp"
#include "modeller/app/study_run_script.hpp"
#include "modeller/forms/studies/case_map_list.hpp"
#include "modeller/ui/dialogs/batch/batch_proc_dlg.hpp"
#include "modeller/ui/dialogs/batch/select_server_dlg.hpp"
#include "modeller/profile/solver_servers.hpp"
#include "modeller/imports/power-file/power_file.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/context/app_colours.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "common/units/units_table.hpp"
#include "common/units/number_text.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/commands/export_dialog_state.hpp"
#include "modeller/commands/file_actions.hpp"
#include "modeller/commands/tests/box_project.hpp"
#include "modeller/imports/rack-table/import_racks.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/objects/boards/classic_board.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/boards/pcb_lib.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/ui/dialogs/frame/greyed_choice.hpp"
#include "modeller/ui/dialogs/imports/drawing_layer_import_dlg.hpp"
#include "modeller/ui/dialogs/imports/drawing_layer_preview.hpp"
#include "modeller/ui/dialogs/imports/dxf_outline_dlgs.hpp"
#include "modeller/ui/dialogs/imports/idf_import_wizard.hpp"
#include "numkit_testing/patterns.hpp"
#include "numkit_testing/program_runner.hpp"
#include "platform/com/testing/temp_registry.hpp"
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include "modeller/ui/dialogs/parametric/axial_fan_dlg.hpp"
#include "modeller/ui/dialogs/parametric/heat_sink_dlg.hpp"
#include "modeller/ui/dialogs/parametric/hollow_box_dlg.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/chip_obj.hpp"
#include "modeller/objects/parametric/obj_array.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/model/props/multi_edit.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/ui/dialogs/boards/new_pcb_props_dlg.hpp"
#include "modeller/ui/dialogs/boards/pcb_layout_dlg.hpp"
#include "modeller/ui/dialogs/frame/linear_func_dlg.hpp"
#include "modeller/ui/dialogs/frame/name_conflict_dlg.hpp"
#include "modeller/ui/dialogs/frame/parent_window.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "modeller/ui/dialogs/materials/edit_materials_dlg.hpp"
#include "modeller/model/libraries/materials_lib.hpp"
#include "modeller/ui/dialogs/props/htc_type_popup.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_fanx.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_pvr2.hpp"
#include "modeller/forms/props/prop_dlg_pvr2_form.hpp"
#include "modeller/forms/props/prop_dlg_small_forms.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/ui/dialogs/settings/global_settings_dlg.hpp"
#include "modeller/ui/dialogs/checks/model_errors_dlg.hpp"
#include "modeller/ui/dialogs/imports/stl_import_wnd.hpp"
#include "modeller/ui/dialogs/imports/stl_info_page.hpp"
#include "modeller/ui/dialogs/imports/stl_preview.hpp"
#include "modeller/ui/dialogs/imports/stl_progress_windows.hpp"
#include "modeller/ui/look/button_pictures.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"
#include "modeller/ui/views/view_colours.hpp"
#include "common/ui/multi_tree.hpp"
#include <wx/toolbar.h>
#include "modeller/ui/monitor/monitor_wnd.hpp"
#include "modeller/ui/objects-manager/objects_manager_frame.hpp"
#include "modeller/ui/dialogs/small/obj_notes_dlg.hpp"
#include "modeller/forms/look/tips_file.hpp"
#include "modeller/ui/dialogs/small/tip_dlg.hpp"
#include "modeller/ui/dialogs/small/confirmation_dlg.hpp"
#include "modeller/ui/dialogs/small/probe_collect_dlg.hpp"
#include "modeller/monitor-charts/chart_texts.hpp"
#include "modeller/ui/shell/splash_wnd.hpp"
#include "modeller/ui/shell/toolbars_dialog.hpp"
#include "modeller/forms/look/doc_properties_dlg_form.hpp"
#include "modeller/commands/tool_bar_states.hpp"
#include "modeller/model/tree/node_notes.hpp"
#include "modeller/ui/painting/visual_props_dlg.hpp"
#include "modeller/ui/views/paint_box_wnd.hpp"
#include "modeller/ui/panes/grid_mode_bar.hpp"
#include "modeller/ui/panes/package_mode_bar.hpp"
#include "modeller/ui/shell/boardwise_app.hpp"
#include "modeller/ui/shell/export_model_dialog.hpp"
#include "modeller/ui/dialogs/parametric/select_object_run.hpp"
#include "modeller/ui/dialogs/studies/opt_center_dlg.hpp"
#include "modeller/ui/dialogs/studies/iconed_status_line.hpp"
#include "modeller/ui/dialogs/studies/object_cell_renderer.hpp"
#include "common/ui/probe_tip.hpp"
#include "modeller/studies/opt_center.hpp"
#include "modeller/studies/study_kinds.hpp"
#include <wx/button.h>
#include "modeller/ui/dialogs/studies/select_object_dlg.hpp"
#include "modeller/forms/frame/select_object_form.hpp"
#include "common/ui/multi_tree.hpp"
#include "modeller/ui/shell/main_frame.hpp"
#include "modeller/ui/shell/tests/test_paths.hpp"
#include "modeller/ui/shell/tests/shown_window.hpp"
#include "platform/gui/frames.hpp"
#include "platform/gui/testing/modal_dialogs.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "platform/gui/testing/layout_check.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "platform/gui/window_picture.hpp"
#include "platform/gui/radio_group.hpp"
#include "platform/gui/wx_text.hpp"
#include "platform/process/child_process.hpp"
#include "modeller/solver-run/testing/rungate_process.hpp"
#include "platform/remote/client.hpp"
#include "platform/remote/connection.hpp"
#include "modeller/forms/tools/group_to_resistor_form.hpp"
#include "modeller/forms/datacentre/cool_device_dlg_form.hpp"
#include "modeller/forms/datacentre/dc_thermal_page.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/forms/packages/compact_page.hpp"
#include "modeller/forms/packages/rjb_calculator_form.hpp"
#include "modeller/objects/packages/to_layout.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"
#include "modeller/model/props/resistor.hpp"
#include <wx/radiobut.h>
#include "modeller/objects/parametric/tests/imported_meshes.hpp"
#include "modeller/forms/parametric/import_obj_dlg_form.hpp"

namespace modeller::ui::document_commands_window {
namespace {

namespace fs = std::filesystem;
using gui::testing::InModal;
using gui::testing::WxSession;

wxTreeItemId Find(wxTreeCtrl& tree, const wxTreeItemId& parent, const std::string& text) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tree.GetFirstChild(parent, cookie); item.IsOk(); item = tree.GetNextChild(parent, cookie)) {
    if (gui::FromWx(tree.GetItemText(item)) == text) return item;
    if (wxTreeItemId below = Find(tree, item, text); below.IsOk()) return below;
  }
  return {};
}

void Click(wxWindow& dialog, int id) {
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(dialog.FindWindow(id));
  dialog.GetEventHandler()->ProcessEvent(click);
}

// A drop-down, a list box or a group of radio buttons set as the user's click sets it.
void Choose(wxWindow& dialog, int id, int index) {
  wxWindow* window = dialog.FindWindow(id);
  ASSERT_NE(window, nullptr) << id;
  wxEventType type = wxEVT_CHOICE;
  if (auto* radio = dynamic_cast<gui::RadioGroup*>(window)) {
    // A click on the group's button of that row.
    wxRadioButton* button = radio->Button(index);
    ASSERT_NE(button, nullptr) << id << " row " << index;
    button->SetValue(true);
    wxCommandEvent clicked(wxEVT_RADIOBUTTON, button->GetId());
    clicked.SetEventObject(button);
    clicked.SetInt(1);
    button->GetEventHandler()->ProcessEvent(clicked);
    return;
  } else {
    auto* items = dynamic_cast<wxControlWithItems*>(window);
    ASSERT_NE(items, nullptr) << id;
    items->SetSelection(index);
    if (dynamic_cast<wxListBox*>(window) != nullptr) type = wxEVT_LISTBOX;
  }
  wxCommandEvent changed(type, id);
  changed.SetEventObject(window);
  changed.SetInt(index);
  window->GetEventHandler()->ProcessEvent(changed);
}

std::vector<std::string> Items(wxWindow& dialog, int id) {
  std::vector<std::string> items;
  // A grid's rows, by their first cells.
  if (auto* grid = dynamic_cast<wxGrid*>(dialog.FindWindow(id)))
    for (int r = 0; r < grid->GetNumberRows(); ++r) items.push_back(gui::FromWx(grid->GetCellValue(r, 0)));
  if (auto* choice = dynamic_cast<wxControlWithItems*>(dialog.FindWindow(id)))
    for (unsigned i = 0; i < choice->GetCount(); ++i) items.push_back(gui::FromWx(choice->GetString(i)));
  return items;
}

// What the model's exporters were given.
struct ExportCall {
  std::string kind, path;
  int unit = -1;
  bool binary = true, single = false;
};

struct CommandsWindowTest : ::testing::Test {
  CommandsWindowTest() = default;
  // The programs beside `program_file` (a test's stand-ins) instead of none.
  explicit CommandsWindowTest(const std::string& program_file) : app{ProgramPaths::Find(program_file)} {}
  void Start() {
    {
      CAppContext context;
      CKelviaDoc doc(context);
      testing::MakeBoxProject(doc);
      CCompObj* block = CreateCompObj(kPropsSBL, kGeomBox);
      block->SetName("Block");
      const double size[3] = {0.01, 0.02, 0.03};
      block->SetSize(size);
      doc.GetRoot()->GetInterior()->AddChild(block);
      block->Release();
      if (furnish) furnish(doc);
      project = folder / project_name;
      ASSERT_TRUE(doc.SaveProject(project));
    }
    ASSERT_TRUE(StartShown(new BoardwiseApp(app, profile, project), session, boardwise, &prompt));
    WxSession::Pump();
  }
  void TearDown() override {
    session.reset();
    SetRackMaker(nullptr);
  }
  CMainFrameWnd* Frame() const { return boardwise != nullptr ? boardwise->MainFrame() : nullptr; }
  CKelviaDoc& Doc() { return app.Session().Document(); }
  int Toolkit(int command) const { return Frame()->Actions().ToolkitId(command); }
  void MakeCurrent(const char* name) {
    wxTreeCtrl& tree = *Frame()->ObjectsManager()->Tree();
    const wxTreeItemId item = Find(tree, tree.GetRootItem(), name);
    ASSERT_TRUE(item.IsOk()) << name;
    tree.SelectItem(item);
    WxSession::Pump();
    ASSERT_NE(Doc().GetCurrentObject(), nullptr);
    ASSERT_EQ(Doc().GetCurrentObject()->GetName(), name);
  }
  // The exporters record what they get.
  void RecordExports() {
    ModelExporters e;
    e.stl = [this](CKelviaDoc&, const std::string& path, bool binary, int unit, bool single) {
      exports.push_back({"stl", path, unit, binary, single});
      return true;
    };
    e.step = [this](CKelviaDoc&, const std::string& path, int unit, const std::string&, const std::string&) {
      exports.push_back({"step", path, unit, true, false});
      return true;
    };
    app.DocumentDialogs().exporters = e;
  }

  common::testing::TempFolder folder{"boardwise-commands-"};
  CAppObj app{ProgramPaths::Find("/nonexistent/boardwise")};
  ProfileFile profile;
  std::string project, project_name = "box.hcb";
  gui::testing::ScriptedPrompt* prompt = nullptr;
  BoardwiseApp* boardwise = nullptr;
  std::unique_ptr<WxSession> session;
  std::vector<ExportCall> exports;
  // More of the project before it is saved and opened.
  std::function<void(CKelviaDoc&)> furnish;
};

// The popup of the objects tree, the File menu and the Align bar show the rows' rules: Increase
// Priority grey on the last child, Lock Position checked on a locked one, the selected objects'
// power export and the align buttons waiting for their selections; Increase Priority from the
// popup moves the item.
TEST_F(CommandsWindowTest, ThePopupAndTheBarsShowTheRules) {
  Start();
  CObjectsManagerFrame& manager = *Frame()->ObjectsManager();
  const auto item = [&](std::unique_ptr<wxMenu>& menu, int command) {
    wxMenuItem* found = menu->FindItem(Toolkit(command));
    EXPECT_NE(found, nullptr) << command;
    return found;
  };
  CGroupObj& interior = *Doc().GetRoot()->GetInterior();
  ASSERT_EQ(interior.GetChildAt(interior.GetChildCount() - 1)->GetName(), "Block");
  MakeCurrent("Block");
  std::unique_ptr<wxMenu> popup = manager.BuildPopupMenu();
  EXPECT_FALSE(item(popup, cmd::kIncreasePriority)->IsEnabled());  // the last child
  EXPECT_TRUE(item(popup, cmd::kDecreasePriority)->IsEnabled());
  EXPECT_TRUE(item(popup, cmd::kLockPosition)->IsCheckable());
  EXPECT_FALSE(item(popup, cmd::kLockPosition)->IsChecked());
  MakeCurrent("Locked");
  popup = manager.BuildPopupMenu();
  EXPECT_TRUE(item(popup, cmd::kLockPosition)->IsChecked());
  EXPECT_TRUE(item(popup, cmd::kIncreasePriority)->IsEnabled());
  EXPECT_EQ(gui::FromWx(item(popup, cmd::kIncreasePriority)->GetItemLabelText()), "Increase Priority");

  // Chosen in the popup: "Locked" goes one place on, behind "Off", in the model and the tree.
  const std::int32_t at = interior.IndexOfChild(interior.FindChildByName("Locked"));
  prompt->menu_choices.push_back(Toolkit(cmd::kIncreasePriority));
  wxTreeCtrl& tree = *manager.Tree();
  wxTreeEvent menu_event(wxEVT_TREE_ITEM_MENU, &tree, Find(tree, tree.GetRootItem(), "Locked"));
  tree.GetEventHandler()->ProcessEvent(menu_event);
  WxSession::Pump();
  EXPECT_EQ(interior.IndexOfChild(interior.FindChildByName("Locked")), at + 1);
  const wxTreeItemId off = Find(tree, tree.GetRootItem(), "Off");
  ASSERT_TRUE(off.IsOk());
  EXPECT_EQ(gui::FromWx(tree.GetItemText(tree.GetNextSibling(off))), "Locked");

  // File > Export > Power: the selected objects' row waits for a selection, as the menu shows
  // it when it opens.
  wxMenu* powers = nullptr;
  wxMenuItem* selected_powers = Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kExportSelectedPowers), &powers);
  ASSERT_NE(selected_powers, nullptr);
  EXPECT_EQ(gui::FromWx(selected_powers->GetItemLabelText()), "Selected Objects...");
  powers->UpdateUI(Frame());
  EXPECT_FALSE(selected_powers->IsEnabled());

  // One object selected: nothing to align to.
  interior.FindChildByName("Block")->SetFlags(node_flags::kSelected, 0);
  Doc().OnIdle();
  powers->UpdateUI(Frame());
  EXPECT_TRUE(selected_powers->IsEnabled());
  Frame()->UpdateBars();
  wxAuiToolBar& align = *Frame()->Bars().Bar("Align");
  for (int command : {32983, 32984, 32985, 32986, 32987, 32988, 32989, 32990})
    EXPECT_FALSE(align.GetToolEnabled(Toolkit(command))) << command;
}

// The heat sinks' button repeats the kind last chosen from its list.
TEST_F(CommandsWindowTest, ARepeatButtonInsertsItsListsLastKind) {
  Start();
  wxAuiToolBar& pcb = *Frame()->Bars().Bar("PCB");
  const auto sink_kind = [&]() -> int {
    auto* sink = dynamic_cast<CHeatSinkPinsObj*>(Doc().GetCurrentObject());
    return sink != nullptr ? sink->Layout()->sinkType : -1;
  };
  prompt->menu_choices.push_back(Toolkit(32950));  // Pin Fin
  Frame()->OpenDropDown(32838, pcb, wxPoint(0, 0));
  EXPECT_EQ(sink_kind(), CHeatSinkPinsLayout::kPinFin);
  CNodeObj* first = Doc().GetCurrentObject();
  // The button itself, as its click sends it: the command comes once the click is done.
  Frame()->SendCommand(32838);
  WxSession::PumpUntil([&] { return Doc().GetCurrentObject() != first; });
  ASSERT_NE(Doc().GetCurrentObject(), first);
  EXPECT_EQ(sink_kind(), CHeatSinkPinsLayout::kPinFin);
  EXPECT_EQ(Doc().GetCurrentObject()->GetParent(), first->GetParent());
}

// The Edit bar's Objects Array button turns the current block into a 2 x 2 array in its place
// and opens the array's dialog at once: its Cancel puts the block back; after its OK the tree
// shows the array with its copies, the saved project reads back with it, and Undo brings the
// block back.
TEST_F(CommandsWindowTest, TheObjectsArrayButtonRepeatsTheCurrentObject) {
  Start();
  wxAuiToolBar& edit = *Frame()->Bars().Bar("Edit");
  const int button = Toolkit(32948);
  Frame()->UpdateBars();
  EXPECT_FALSE(edit.GetToolEnabled(button));  // nothing current yet
  MakeCurrent("Block");
  Frame()->UpdateBars();
  ASSERT_TRUE(edit.GetToolEnabled(button));
  CGroupObj& interior = *Doc().GetRoot()->GetInterior();
  const auto press_button = [&] {
    wxCommandEvent click(wxEVT_TOOL, button);
    click.SetEventObject(&edit);
    edit.GetEventHandler()->ProcessEvent(click);
    WxSession::Pump();
    return dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  };
  CPropertyPanel* dialog = press_button();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "Objects Array");
  Click(*dialog, 2);
  WxSession::Pump();
  EXPECT_NE(interior.FindChildByName("Block")->AsCompObj(), nullptr);  // the block is back
  EXPECT_EQ(Doc().GetCurrentObject(), interior.FindChildByName("Block"));
  dialog = press_button();
  ASSERT_NE(dialog, nullptr);
  Click(*dialog, 1);
  WxSession::Pump();
  auto* array = dynamic_cast<CObjArrayObj*>(interior.FindChildByName("Block"));
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(Doc().GetCurrentObject(), array);
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  wxTreeCtrl& tree = *Frame()->ObjectsManager()->Tree();
  const wxTreeItemId item = Find(tree, tree.GetRootItem(), "Block");
  ASSERT_TRUE(item.IsOk());
  EXPECT_EQ(tree.GetChildrenCount(item, false), 4u);
  EXPECT_TRUE(Find(tree, item, "z1-y2-x2").IsOk());
  EXPECT_EQ(tree.GetSelection(), item);

  Frame()->SendCommand(cmd::kSave);
  {
    CAppContext context;
    CKelviaDoc read(context);
    ASSERT_TRUE(read.OpenProject(project));
    auto* saved = dynamic_cast<CObjArrayObj*>(read.GetRoot()->GetInterior()->FindChildByName("Block"));
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->GetPattern(), nullptr);
    EXPECT_EQ(saved->GetPattern()->GetName(), "Block");
    EXPECT_EQ(saved->GetGeneratedCount(), 4);
  }
  for (int step = 0; step < 2; ++step) Frame()->SendCommand(cmd::kUndo);  // the dialog's, the array's
  WxSession::Pump();
  CNodeObj* block = Doc().GetRoot()->GetInterior()->FindChildByName("Block");
  ASSERT_NE(block, nullptr);
  EXPECT_NE(block->AsCompObj(), nullptr);
}

// Tools > Units Setup...: Cancel puts back a unit changed in the dialog and tells nothing; OK
// keeps it and the windows show their values in it (the package bar's position label).
TEST_F(CommandsWindowTest, UnitsSetupOkShowsTheNewUnitAndCancelPutsTheOldOneBack) {
  Start();
  MakeCurrent("Block");
  wxMenu* tools = nullptr;
  wxMenuItem* item = Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kUnitsSetup), &tools);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(gui::FromWx(item->GetItemLabelText()), "Units Setup...");
  // No units converter beside this program at its start: Start Unitra stays disabled.
  tools->UpdateUI(Frame());
  EXPECT_FALSE(Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kStartUnitra))->IsEnabled());
  common::CUnitsCategory& length = app.Context().Units().Category(9);
  const std::int32_t before = length.current, other = before == 0 ? 1 : 0;
  CPckgModeBar& bar = *Frame()->PackageModeBar();
  const wxString shown = bar.PositionLabel()->GetLabel();
  ASSERT_EQ(gui::FromWx(shown), "Position (" + length.units[static_cast<std::size_t>(before)].name + ")");
  InModal([&] { Frame()->SendCommand(cmd::kUnitsSetup); }, [&](wxDialog& dialog) {
    EXPECT_NE(dynamic_cast<common::CUnitsSetupDlg*>(&dialog), nullptr);
    length.current = other;  // as its Select dialog sets it
    Click(dialog, wxID_CANCEL);
  });
  WxSession::Pump();
  EXPECT_EQ(length.current, before);
  EXPECT_EQ(bar.PositionLabel()->GetLabel(), shown);
  InModal([&] { Frame()->SendCommand(cmd::kUnitsSetup); }, [&](wxDialog& dialog) {
    length.current = other;
    Click(dialog, wxID_OK);
  });
  WxSession::Pump();
  EXPECT_EQ(length.current, other);
  EXPECT_EQ(gui::FromWx(bar.PositionLabel()->GetLabel()),
            "Position (" + length.units[static_cast<std::size_t>(other)].name + ")");
}

// A block's 7.5 W shown in BTU/min through the dialog's Units... and back in W, then OK: the
// power stays 7.5 W bit for bit (it came back as the 7.500005 W of the rounded 0.426518 BTU/min).
TEST_F(CommandsWindowTest, ThePowerShownInAnotherUnitAndBackIsStoredUnchanged) {
  Start();
  MakeCurrent("Block");
  auto* block = dynamic_cast<CProps_SBL*>(Doc().GetCurrentObject()->AsCompObj()->GetProps());
  ASSERT_NE(block, nullptr);
  block->heatSource->powerMode = CProps_HSx::kConstant;
  block->heatSource->tempPower.SetValue(7.5);
  common::CUnitsCategory& power = app.Context().Units().Category(unit_categories::kPower);
  ASSERT_EQ(power.units[2].name, "BTU/min");
  power.current = 0;
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  auto* field = dynamic_cast<wxTextCtrl*>(dialog->Item(10448, 1));
  ASSERT_NE(field, nullptr);
  ASSERT_EQ(gui::FromWx(field->GetValue()), "7.5");
  for (const std::int32_t unit : {2, 0}) {
    InModal([&] { Click(*dialog, 10528); }, [&](wxDialog& setup) {
      power.current = unit;  // as its Select dialog sets it
      Click(setup, wxID_OK);
    });
    WxSession::Pump();
    if (unit == 2) EXPECT_EQ(gui::FromWx(field->GetValue()), common::FormatDouble(7.5 / power.units[2].factor));
  }
  EXPECT_EQ(gui::FromWx(field->GetValue()), "7.5");
  Click(*dialog, 1);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_EQ(block->heatSource->tempPower.GetIndependentValue(), 7.5);
}

// 32798 on a block opens its dialog modeless beside the main window. A refused value keeps it
// open with the message shown and the focus on the field; Apply stores, and Cancel after it keeps
// what was applied as one undo step.
TEST_F(CommandsWindowTest, TheBlockDialogOpensModelessAndCancelAfterApplyKeepsOneStep) {
  Start();
  MakeCurrent("Block");
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_FALSE(dialog->IsModal());
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "Solid Block");
  EXPECT_TRUE(dialog->Panel(1)->IsShown());
  EXPECT_FALSE(dialog->Panel(0)->IsShown());
  auto* lam = dynamic_cast<wxTextCtrl*>(dialog->Item(10471, 1));
  auto* lam_y = dynamic_cast<wxTextCtrl*>(dialog->Item(10474, 1));
  ASSERT_NE(lam, nullptr);
  ASSERT_NE(lam_y, nullptr);
  lam->SetValue("-1");
  Click(*dialog, 1);
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text, "Please enter a number greater than or equal to 0.");
  EXPECT_TRUE(Doc().IsObjectDialogOpen());
  // Beyond what a project can be read back with: refused by the field's row, its limit shown.
  lam->SetValue("1e9");
  Click(*dialog, 1);
  ASSERT_EQ(prompt->messages.size(), 2u);
  EXPECT_EQ(prompt->messages[1].text, "Please enter a number less than or equal to 1e+07.");
  EXPECT_TRUE(Doc().IsObjectDialogOpen());
  lam->SetValue("-1");
  Choose(*dialog, 10491, 0);  // refused while a value is: the model stays
  EXPECT_EQ(dynamic_cast<wxChoice*>(dialog->Item(10491))->GetSelection(), 1);
  EXPECT_TRUE(dialog->Panel(1)->IsShown());
  lam->SetValue("15");
  EXPECT_EQ(gui::FromWx(lam_y->GetValue()), "15");  // isotropic: y follows x as it is typed
  // The power's kinds: the popup below the panel's arrow button, Joule showing "Edit...".
  prompt->menu_choices = {PowerTypeItemId(3)};
  Click(*dialog, 11302);
  ASSERT_EQ(prompt->menus.size(), 1u);
  EXPECT_TRUE(dialog->Item(11458, 1)->IsShown());
  EXPECT_FALSE(dialog->Item(10448, 1)->IsShown());
  const std::int32_t steps = Doc().UndoPosition();
  Click(*dialog, 10017);
  auto* block = dynamic_cast<CProps_SBL*>(Doc().GetCurrentObject()->AsCompObj()->GetProps());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->conductivity[2], 15.0);
  Click(*dialog, 2);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_EQ(Doc().UndoPosition(), steps + 1);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(block->conductivity[0], 15.0);
  // A new project ends an open dialog as Cancel before its block goes.
  Frame()->SendCommand(32798);
  WxSession::Pump();
  ASSERT_NE(dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog()), nullptr);
  Doc().InitNewDocument();
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_EQ(Doc().GetObjectDialog(), nullptr);
}

// An LED from "Add LED" opens its own dialog on 32798: Apply rebuilds its body on the working
// copy, Cancel puts the opening layout and name back.
TEST_F(CommandsWindowTest, TheLedsDialogEditsAWorkingCopyThatCancelPutsBack) {
  Start();
  Frame()->SendCommand(33046);
  WxSession::Pump();
  auto* led = dynamic_cast<CLedObj*>(Doc().GetCurrentObject());
  ASSERT_NE(led, nullptr);
  const std::string name = led->GetName();
  CObjLayout* opening = led->GetLayout();
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "LED");
  auto* current = dynamic_cast<wxTextCtrl*>(dialog->Item(11337));
  auto* label = dynamic_cast<wxTextCtrl*>(dialog->Item(11332));
  ASSERT_NE(current, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(gui::FromWx(label->GetValue()), name);
  label->SetValue("D9");
  current->SetValue("0.4");
  Click(*dialog, 10017);
  EXPECT_TRUE(prompt->messages.empty()) << (prompt->messages.empty() ? "" : prompt->messages[0].text);
  EXPECT_EQ(led->GetName(), "D9");
  EXPECT_EQ(static_cast<CLedLayout*>(led->GetLayout())->current, 0.4);
  EXPECT_NE(led->GetLayout(), opening);
  Click(*dialog, 2);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_EQ(led->GetLayout(), opening);
  EXPECT_EQ(led->GetName(), name);
}

// A BGA from 33024 opens the package's dialog on 32798: a value typed on the Package page is
// applied; a matrix too small for the balls refuses OK with its message and brings the Balls
// page to the front; Cancel puts the opening layout back.
TEST_F(CommandsWindowTest, ThePackagesDialogShowsTheFailingPageAndCancelPutsTheLayoutBack) {
  Start();
  Frame()->SendCommand(33024);
  WxSession::Pump();
  auto* package = dynamic_cast<CChipObj*>(Doc().GetCurrentObject());
  ASSERT_NE(package, nullptr);
  CObjLayout* opening = package->GetLayout();
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "IC Package");
  constexpr int kBgaPanels = 2 * 8;  // the BGA sheet's pages
  EXPECT_TRUE(dialog->Panel(kBgaPanels)->IsShown());
  auto* width = dynamic_cast<wxTextCtrl*>(dialog->Item(12935, kBgaPanels));
  ASSERT_NE(width, nullptr);
  width->SetValue("30");
  Click(*dialog, 12925);
  EXPECT_TRUE(prompt->messages.empty()) << (prompt->messages.empty() ? "" : prompt->messages[0].text);
  EXPECT_DOUBLE_EQ(static_cast<CChipObjLayout_Bga*>(package->GetLayout())->sizeX, 0.03);

  dynamic_cast<wxTextCtrl*>(dialog->Item(12988, kBgaPanels + 3))->SetValue("15");
  dynamic_cast<wxTextCtrl*>(dialog->Item(12996, kBgaPanels + 3))->SetValue("17");
  Click(*dialog, 1);
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text, "Matrix balls number must be not less than total balls number.");
  EXPECT_TRUE(dialog->Panel(kBgaPanels + 3)->IsShown());
  EXPECT_FALSE(dialog->Panel(kBgaPanels)->IsShown());
  EXPECT_EQ(dynamic_cast<CPackageSheetsPanel&>(*dialog).Tabs(package_kinds::kBga)->GetSelection(), 3);  // its tab too
  Click(*dialog, 2);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_EQ(package->GetLayout(), opening);
}

// A rack from 33040 opens its dialog on 32798: a width typed on "General" is applied and the
// servers grid lists the whole rack; no outlet face refuses OK on "Flow Configuration"; Cancel
// puts the opening layout back.
TEST_F(CommandsWindowTest, TheRacksDialogAppliesShowsItsServersAndCancelPutsTheLayoutBack) {
  Start();
  Frame()->SendCommand(33040);
  WxSession::Pump();
  auto* rack = dynamic_cast<CRack*>(Doc().GetCurrentObject());
  ASSERT_NE(rack, nullptr);
  CObjLayout* opening = rack->GetLayout();
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "Rack");
  auto* width = dynamic_cast<wxTextCtrl*>(dialog->Item(14077, 0));
  ASSERT_NE(width, nullptr);
  width->SetValue("800");  // mm
  Click(*dialog, 10017);
  EXPECT_TRUE(prompt->messages.empty()) << (prompt->messages.empty() ? "" : prompt->messages[0].text);
  EXPECT_DOUBLE_EQ(static_cast<CRackLayout*>(rack->GetLayout())->sizeX, 0.8);
  auto* grid = dynamic_cast<wxGrid*>(dialog->Panel(2)->FindWindow(14124));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetNumberRows(), 1);
  EXPECT_EQ(gui::FromWx(grid->GetCellValue(0, 0)), "Whole Rack");
  EXPECT_TRUE(grid->IsReadOnly(0, 1));  // a whole rack is as tall as the rack
  dynamic_cast<wxCheckBox*>(dialog->Item(14117, 1))->SetValue(false);
  wxCommandEvent toggled(wxEVT_CHECKBOX, 14117);
  toggled.SetInt(0);
  toggled.SetEventObject(dialog->Item(14117, 1));
  dialog->Item(14117, 1)->GetEventHandler()->ProcessEvent(toggled);
  Click(*dialog, 1);
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text, "At least one To option should be selected.");
  EXPECT_TRUE(dialog->Panel(1)->IsShown());
  Click(*dialog, 2);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_EQ(rack->GetLayout(), opening);
  EXPECT_DOUBLE_EQ(rack->Layout()->sizeX, 0.6096);
}

// A report written from the window gets the pictures it names: the 3D view's and a 2D view's
// drawings of the model beside it, each a PNG of the view's colours, not one colour alone.
TEST_F(CommandsWindowTest, AReportWrittenInTheWindowHasItsTwoPicturesBesideIt) {
  Start();
  WxSession::Pump();
  const fs::path report = fs::path(folder.path()) / "r.htm";
  ASSERT_TRUE(app.Reports().WriteUsersReport(report.string(), 0));
  // A run's copy of the report goes without pictures.
  const fs::path copy = fs::path(folder.path()) / "copy" / "rep.dat";
  fs::create_directories(copy.parent_path());
  ASSERT_TRUE(app.Reports().WriteProjectReport(copy.string(), 0, true));
  EXPECT_FALSE(fs::exists(copy.parent_path() / "report-3d.png"));
  std::ifstream in(report);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* name : {"report-3d.png", "report-2d.png"}) {
    EXPECT_NE(html.find(std::string("<img src='") + name + "' alt='"), std::string::npos) << name;
    const fs::path picture = report.parent_path() / name;
    ASSERT_TRUE(fs::exists(picture)) << name;
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    wxImage image;
    ASSERT_TRUE(image.LoadFile(gui::ToWx(picture.string()), wxBITMAP_TYPE_PNG)) << name;
    ASSERT_GT(image.GetWidth(), 10) << name;
    std::set<std::array<int, 3>> colours;
    for (int y = 0; y < image.GetHeight(); y += 3)
      for (int x = 0; x < image.GetWidth(); x += 3)
        colours.insert({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)});
    EXPECT_GE(colours.size(), 2u) << name;
  }
}

// Build > PCB > PCB in a project that already has a layered board makes a classic board; its
// dialog is the layout sheet, whose Report page shows the board's report with its thickness.
TEST_F(CommandsWindowTest, AClassicBoardIsInsertedBesideALayeredOneAndItsSheetShowsItsReport) {
  Start();
  Frame()->SendCommand(cmd::kNew);
  WxSession::Pump();
  CGroupObj* interior = Doc().GetRoot()->GetInterior();
  bool layered = false;
  for (int k = 0; k < interior->GetChildCount(); ++k) layered = layered || dynamic_cast<CNewPcbObj*>(interior->GetChildAt(k));
  ASSERT_TRUE(layered);
  const int before = interior->GetChildCount();
  ASSERT_TRUE(Frame()->Actions().Find(cmd::kInsertPcb)->IsEnabled());
  Frame()->SendCommand(cmd::kInsertPcb);
  WxSession::Pump();
  ASSERT_EQ(Doc().GetRoot()->GetInterior()->GetChildCount(), before + 1);
  auto* pcb = dynamic_cast<CPcbObj*>(Doc().GetCurrentObject());
  ASSERT_NE(pcb, nullptr);
  ASSERT_NE(pcb->Layout(), nullptr);
  EXPECT_TRUE(pcb->Layout()->IsComplete());
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPcbLayoutDlg*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  dialog->Tabs().SetSelection(3);
  WxSession::Pump();
  ASSERT_TRUE(dialog->Panel(3)->IsShown());
  auto* report = dynamic_cast<wxTextCtrl*>(dialog->Item(12410, 3));
  ASSERT_NE(report, nullptr);
  const std::string text = gui::FromWx(report->GetValue());
  EXPECT_NE(text.find(pcb->GetName()), std::string::npos) << text;
  EXPECT_NE(text.find("Thickness (mm):"), std::string::npos) << text;
  Click(*dialog, form_buttons::kCancel);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
}

// A classic board opens its layout sheet on 32798: a tab change away from a refused outline stays
// on its page with the message shown, a placement added on the third page is rebuilt by Apply,
// and the close box puts the opening layout back.
TEST_F(CommandsWindowTest, TheLayoutSheetRefusesToLeaveABadPageAndItsCloseBoxCancels) {
  Start();
  Ref<CPcbObj> pcb(new CPcbObj);
  pcb->SetName("PCB-1");
  pcb->ResetLayout(&Doc());
  Doc().GetRoot()->GetInterior()->AddChild(pcb.get());
  Ref<CPcbComp_Box> type(new CPcbComp_Box);
  type->name = "Res";
  type->body = {0, 0, 0, 0.002, 0.001, 0.0005};
  dynamic_cast<CPcbCompsContainer*>(Doc().GetProjectComponentTypes())->InsertNear(type.get(), nullptr, false);
  Doc().NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  WxSession::Pump();
  MakeCurrent("PCB-1");
  CObjLayout* opening = pcb->GetLayout();
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPcbLayoutDlg*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "PCB Layout");
  auto* xmax = dynamic_cast<wxTextCtrl*>(dialog->Item(12381, 0));
  ASSERT_NE(xmax, nullptr);
  xmax->SetValue("0");
  dialog->Tabs().SetSelection(2);
  WxSession::Pump();
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text, "Please specify X max >=  X min");
  EXPECT_EQ(dialog->Tabs().GetSelection(), 0);
  EXPECT_TRUE(dialog->Panel(0)->IsShown());
  xmax->SetValue("50");
  dialog->Tabs().SetSelection(2);
  WxSession::Pump();
  ASSERT_TRUE(dialog->Panel(2)->IsShown());
  dynamic_cast<wxTextCtrl*>(dialog->Item(12337, 2))->SetValue("R1");
  Click(*dialog, 12306);
  EXPECT_EQ(Items(*dialog, 12321), std::vector<std::string>{"R1 | 0 | Res | None"});
  Click(*dialog, 10017);
  ASSERT_EQ(pcb->GetChildCount(), 2);
  EXPECT_EQ(pcb->GetChildAt(1)->GetName(), "Components");
  const auto placed = [&pcb] { return dynamic_cast<CGroupObj&>(*pcb->GetChildAt(1)).GetChildCount(); };
  EXPECT_EQ(placed(), 1);
  EXPECT_DOUBLE_EQ(pcb->Layout()->board->geometry->outline->rect.xmax, 0.05);
  wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
  close.SetEventObject(dialog);
  dialog->GetEventHandler()->ProcessEvent(close);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_EQ(pcb->GetLayout(), opening);
  EXPECT_EQ(placed(), 0);
  EXPECT_DOUBLE_EQ(pcb->Layout()->board->geometry->outline->rect.xmax, 0.1);
}

// The placement page's "Color" asks the program's colour chooser (opened on the type's colour) and
// the placement keeps the colour; a double click on a placed row opens the components library in
// select mode on its type, whose own "Color" asks the chooser too.
TEST_F(CommandsWindowTest, ThePlacementsColourAndADoubleClickOnItsRowReachTheirDialogs) {
  Start();
  Ref<CPcbObj> pcb(new CPcbObj);
  pcb->SetName("PCB-1");
  pcb->ResetLayout(&Doc());
  Doc().GetRoot()->GetInterior()->AddChild(pcb.get());
  Ref<CPcbComp_Box> type(new CPcbComp_Box);
  type->Reset();
  type->name = "Res";
  type->visual->SetColor(0x808080);
  dynamic_cast<CPcbCompsContainer*>(Doc().GetProjectComponentTypes())->InsertNear(type.get(), nullptr, false);
  Doc().NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  WxSession::Pump();
  MakeCurrent("PCB-1");
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPcbLayoutDlg*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  dialog->Tabs().SetSelection(2);
  WxSession::Pump();
  dynamic_cast<wxTextCtrl*>(dialog->Item(12337, 2))->SetValue("R1");
  prompt->colours = {0x0000FF};
  Click(*dialog, 12398);
  EXPECT_EQ(prompt->last_initial_colour, 0x808080u);
  Click(*dialog, 12306);
  auto* rows = dynamic_cast<wxListBox*>(dialog->Item(12321, 2));
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->GetCount(), 1u);
  EXPECT_EQ(pcb->Layout()->components[0]->visual->GetColor(), 0x0000FFu);
  bool opened = false;
  InModal(
      [&] {
        rows->SetSelection(0);
        wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, 12321);
        twice.SetEventObject(rows);
        twice.SetInt(0);
        rows->GetEventHandler()->ProcessEvent(twice);
      },
      [&](wxDialog& modal) {
        auto* library = dynamic_cast<CPcbCompLibDlg*>(&modal);
        ASSERT_NE(library, nullptr);
        opened = true;
        EXPECT_TRUE(library->Item(pcb_comp_lib_controls::kSelect)->IsShown()) << "select mode";
        EXPECT_EQ(gui::FromWx(static_cast<wxTextCtrl*>(library->Item(pcb_comp_lib_controls::kName))->GetValue()), "Res");
        prompt->colours = {std::nullopt};
        Click(modal, pcb_comp_lib_controls::kColor);
        EXPECT_EQ(prompt->last_initial_colour, 0x808080u);
        Click(modal, pcb_comp_lib_controls::kClose);
      });
  EXPECT_TRUE(opened);
  EXPECT_EQ(type->visual->GetColor(), 0x808080u) << "the type keeps its own";
  Click(*dialog, 2);
  WxSession::Pump();
}

// The layout sheet's Report page shows the board as the Board Geometry page left it, read only,
// and its Copy puts the rich text and the plain text shown on the clipboard.
TEST_F(CommandsWindowTest, TheLayoutSheetsReportPageShowsTheEditedBoardAndCopiesItTwice) {
  Start();
  Ref<CPcbObj> pcb(new CPcbObj);
  pcb->SetName("x{y}");
  pcb->ResetLayout(&Doc());
  Doc().GetRoot()->GetInterior()->AddChild(pcb.get());
  Doc().NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  WxSession::Pump();
  MakeCurrent("x{y}");
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPcbLayoutDlg*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  dynamic_cast<wxTextCtrl*>(dialog->Item(12367, 0))->SetValue("5");
  dialog->Tabs().SetSelection(3);
  WxSession::Pump();
  ASSERT_TRUE(dialog->Panel(3)->IsShown());
  auto* page = dynamic_cast<wxTextCtrl*>(dialog->Item(12410, 3));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->IsMultiLine());
  EXPECT_FALSE(page->IsEditable());
  const std::string shown = gui::FromWx(page->GetValue());
  EXPECT_NE(shown.find("Thickness (mm):\t5 "), std::string::npos) << shown;
  EXPECT_NE(shown.find("x{y}"), std::string::npos) << shown;
  ASSERT_TRUE(common::CopyTextToClipboard("before"));
  wxWindow* copy = dialog->Item(12311, 3);
  ASSERT_NE(copy, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, 12311);
  click.SetEventObject(copy);
  copy->GetEventHandler()->ProcessEvent(click);
  WxSession::Pump();
  const std::optional<std::string> plain = common::PasteTextFromClipboard();
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain, shown);
  std::string rich;
  {
    wxClipboardLocker lock;
    ASSERT_TRUE(!!lock);
    wxCustomDataObject data{wxDataFormat(common::kRichTextFormat)};
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    rich.assign(static_cast<const char*>(data.GetData()), data.GetSize());
  }
  rich = rich.c_str();  // the desktop may pad the block with zeros
  EXPECT_EQ(rich.rfind("{\\rtf1", 0), 0u) << rich.substr(0, 80);
  EXPECT_NE(rich.find("x\\{y\\}"), std::string::npos) << rich;
  EXPECT_EQ(common::RichTextToPlain(rich), shown);
  EXPECT_TRUE(Doc().IsObjectDialogOpen());
  Click(*dialog, 2);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
}

// A layered board's dialog from 32798 changes the board at once; its Cancel puts the clone taken
// at the opening in the board's place, current, with nothing of the document left pointing into
// the edited board.
TEST_F(CommandsWindowTest, TheLayeredBoardsCancelPutsItsOpeningCloneInPlaceAsTheCurrentObject) {
  Start();
  Ref<CNewPcbObj> made(new CNewPcbObj);
  made->SetName("PCB-1");
  Doc().GetRoot()->GetInterior()->AddChild(made.get());
  Doc().NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  WxSession::Pump();
  MakeCurrent("PCB-1");
  CNewPcbObj* edited = made.get();
  const int layers = edited->GetLayerCount();
  const std::int32_t place = Doc().GetRoot()->GetInterior()->IndexOfChild(edited);
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CNewPcbPropsDlg*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "Printed Circuit Board");
  Click(*dialog, 11095);
  EXPECT_EQ(edited->GetLayerCount(), layers + 1);  // in the model at once
  EXPECT_EQ(Items(*dialog, 11094).size(), static_cast<std::size_t>(layers + 1));
  Choose(*dialog, 11098, 2);
  EXPECT_DOUBLE_EQ(edited->GetBoardGroup()->baseConductivity, 0.55);
  Click(*dialog, 2);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  CNodeObj* now = Doc().GetRoot()->GetInterior()->GetChildAt(place);
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, edited);
  EXPECT_EQ(Doc().GetCurrentObject(), now);
  EXPECT_EQ(now->AsNewPcb()->GetLayerCount(), layers);
  EXPECT_DOUBLE_EQ(now->AsNewPcb()->GetBoardGroup()->baseConductivity, 0.3);
  EXPECT_EQ(edited->GetParent(), nullptr);  // out of the tree, alive only through this test's reference
}

// A cell of a grid typed where it stands, as its editor takes the text when it closes; false
// when the grid kept its old text (a refusal) or the cell takes no typing.
bool TakesInPlace(wxGrid& grid, int row, int column, const std::string& text) {
  grid.SetGridCursor(row, column);
  if (!grid.CanEnableCellControl()) return false;
  grid.EnableCellEditControl();
  if (!grid.IsCellEditControlShown()) return false;
  wxGridCellEditor* editor = grid.GetCellEditor(row, column);
  if (auto* entry = dynamic_cast<wxTextEntry*>(editor->GetControl())) entry->ChangeValue(gui::ToWx(text));
  editor->DecRef();
  grid.DisableCellEditControl();
  WxSession::Pump();
  return gui::FromWx(grid.GetCellValue(row, column)) == text;
}

// The layered board's layers and components are grids edited in place: a layer's thickness
// typed in its cell and a component's Rjb are in the model after Apply; the metal's drop-down
// cell takes the second metal's conductivity; a component cell that is no number is refused with its
// message and the cell keeps its value; the columns name their units.
TEST_F(CommandsWindowTest, TheLayeredBoardsGridsEditTheirCellsInPlace) {
  Start();
  Ref<CNewPcbObj> made(new CNewPcbObj);
  made->SetName("PCB-1");
  Doc().GetRoot()->GetInterior()->AddChild(made.get());
  Doc().NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  WxSession::Pump();
  MakeCurrent("PCB-1");
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CNewPcbPropsDlg*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  Click(*dialog, 11095);  // a layer to edit
  auto* layers = dynamic_cast<wxGrid*>(dialog->FindWindow(11094));
  ASSERT_NE(layers, nullptr);
  CNewPcbObj& board = *made;
  const int last = board.GetLayerCount() - 1;
  ASSERT_EQ(layers->GetNumberRows(), last + 1);
  ASSERT_EQ(layers->GetNumberCols(), 7);
  EXPECT_EQ(gui::FromWx(layers->GetColLabelValue(3)), "Thickness (mm)");
  EXPECT_FALSE(dialog->FindWindow(11099) != nullptr && dialog->FindWindow(11099)->IsShown()) << "no Set button beside a grid";
  EXPECT_TRUE(TakesInPlace(*layers, last, 3, "0.0700"));
  EXPECT_NEAR(board.GetLayer(last)->thickness, 7e-5, 1e-12);
  EXPECT_TRUE(TakesInPlace(*layers, last, 1, kLayerMetals[1].name));
  EXPECT_DOUBLE_EQ(board.GetLayer(last)->metalConductivity, kLayerMetals[1].conductivity);
  // A thickness of no number leaves the layer as it was, as the grid shows again.
  TakesInPlace(*layers, last, 3, "thick");
  EXPECT_EQ(gui::FromWx(layers->GetCellValue(last, 3)), "0.0700");
  // Components
  dialog->Tabs().SetSelection(1);  // as a click on the tab
  WxSession::Pump();
  Click(*dialog, 11130);
  auto* parts = dynamic_cast<wxGrid*>(dialog->FindWindow(11110));
  ASSERT_NE(parts, nullptr);
  ASSERT_EQ(parts->GetNumberRows(), 1);
  ASSERT_EQ(parts->GetNumberCols(), 9);
  const std::string before = gui::FromWx(parts->GetCellValue(0, 6));
  const std::size_t said = prompt->messages.size();
  EXPECT_FALSE(TakesInPlace(*parts, 0, 6, "abc"));
  ASSERT_EQ(prompt->messages.size(), said + 1);
  EXPECT_EQ(gui::FromWx(parts->GetCellValue(0, 6)), before);
  EXPECT_TRUE(TakesInPlace(*parts, 0, 6, "2.5"));
  Click(*dialog, 10017);  // Apply
  WxSession::Pump();
  std::vector<CCompObj*> resistors;
  for (std::int32_t i = 0; i < board.GetChildCount(); ++i)
    if (CCompObj* c = board.GetChildAt(i)->AsCompObj(); c != nullptr && c->GetProps()->GetKind() == kPropsRES) resistors.push_back(c);
  ASSERT_EQ(resistors.size(), 1u);
  EXPECT_DOUBLE_EQ(static_cast<const CProps_RES&>(*resistors[0]->GetProps()).rJunctionBoard, 2.5);
  EXPECT_NEAR(board.GetLayer(last)->thickness, 7e-5, 1e-12);
  Click(*dialog, 1);
  WxSession::Pump();
}

// Two traced layers in a hand-made DXF: TOP (red) from (0, 0) to (10, 0) and on to (10, 5), 0.2
// wide; BOT (blue) from (0, 0) to (0, 8) and on to (6, 8), 0.3 wide.
std::string TwoLayerDrawing() {
  std::string dxf = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n";
  for (const char* layer : {"TOP\n62\n1\n", "BOT\n62\n5\n"}) dxf += std::string("0\nLAYER\n2\n") + layer + "70\n0\n";
  dxf += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  const auto trace = [&dxf](const char* layer, const char* width, std::initializer_list<const char*> points) {
    dxf += std::string("0\nPOLYLINE\n8\n") + layer + "\n66\n1\n40\n" + width + "\n41\n" + width + "\n";
    for (const char* p : points) dxf += std::string("0\nVERTEX\n8\n") + layer + "\n" + p;
    dxf += "0\nSEQEND\n";
  };
  trace("TOP", "0.2", {"10\n0\n20\n0\n", "10\n10\n20\n0\n", "10\n10\n20\n5\n"});
  trace("BOT", "0.3", {"10\n0\n20\n0\n", "10\n0\n20\n8\n", "10\n6\n20\n8\n"});
  return dxf + "0\nENDSEC\n0\nEOF\n";
}

// The layered board's "&Import..." opens the layer import over its dialog, whose Help shows the
// main window's page as F1 there does; a Gerber file hides the units, a DXF file shows them and
// lists its layers; the preview is the layer's colour inside the trace and white beside it; four
// turns come back; thickness 0 is refused; Import and Exit with both layers chosen adds both to
// the board in list order.
TEST_F(CommandsWindowTest, TheLayeredBoardsImportAddsTheChosenDrawingLayersFromItsDialog) {
  Start();
  const std::string dxf = folder / "two-layers.dxf";
  std::ofstream(dxf) << TwoLayerDrawing();
  Ref<CNewPcbObj> made(new CNewPcbObj);
  made->SetName("PCB-1");
  Doc().GetRoot()->GetInterior()->AddChild(made.get());
  Doc().NotifyUpdate(nullptr, doc_hints::kTree, nullptr);
  WxSession::Pump();
  MakeCurrent("PCB-1");
  const int layers = made->GetLayerCount();
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CNewPcbPropsDlg*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  prompt->files = {std::string(SOURCE_ROOT) + "/modeller/imports/board-drawing/tests/fixtures/pads.gbr", dxf};
  std::vector<int> helped;
  Frame()->show_help = [&helped](int context) { helped.push_back(context); };
  bool opened = false;
  InModal([&] { Click(*dialog, 11212); }, [&](wxDialog& modal) {
    auto* import = dynamic_cast<CDrawingLayerImportDlg*>(&modal);
    ASSERT_NE(import, nullptr);
    opened = true;
    EXPECT_EQ(gui::FromWx(modal.GetTitle()), "Import Layer from Gerber or DXF file");
    import->Run(32997);  // Help: the page F1 opens in the main window
    EXPECT_EQ(helped, std::vector<int>{kMainFrameHelpContext});
    import->Run(32995);
    EXPECT_EQ(gui::FromWx(modal.GetTitle()), "Import Layer from Gerber or DXF file [pads.gbr]");
    EXPECT_FALSE(import->UnitsList().IsShown());
    import->Run(32995);
    EXPECT_TRUE(import->UnitsList().IsShown());
    EXPECT_EQ(gui::FromWx(import->StatusPane().GetLabel()), "Entities: 2, Bounds: {0, 0} - {10, 5} ");
    EXPECT_EQ(gui::FromWx(import->StatusPane().GetToolTipText()), dxf);
    // A 400 x 300 preview: the area (30, 10)-(390, 290) fits the bounds widened in y to
    // -1.39..6.39, so the drawing's (5, 0) lands near (210, 240); the trace is 7 pixels high.
    wxBitmap picture(400, 300);
    {
      wxMemoryDC dc(picture);
      import->Preview().Draw(dc, wxSize(400, 300));
    }
    const wxImage image = picture.ConvertToImage();
    EXPECT_EQ(wxColour(image.GetRed(210, 240), image.GetGreen(210, 240), image.GetBlue(210, 240)), wxColour(255, 0, 0));
    EXPECT_EQ(wxColour(image.GetRed(210, 225), image.GetGreen(210, 225), image.GetBlue(210, 225)), *wxWHITE);
    for (int i = 0; i < 4; ++i) import->Run(11211);
    EXPECT_EQ(import->Form().State().Orientation(), 1);
    auto* thickness = dynamic_cast<wxTextCtrl*>(modal.FindWindow(11210));
    ASSERT_NE(thickness, nullptr);
    thickness->SetValue("0");
    const std::size_t said = prompt->messages.size();
    import->Run(32996);
    ASSERT_EQ(prompt->messages.size(), said + 1);
    EXPECT_EQ(prompt->messages.back().text, "Please enter a number greater than 0");
    EXPECT_TRUE(modal.IsModal());
    thickness->SetValue("0.035");
    import->SelectLayers({1, 0});
    import->Run(32996);
  });
  ASSERT_TRUE(opened);
  ASSERT_EQ(made->GetLayerCount(), layers + 2);
  EXPECT_EQ(made->GetLayer(layers)->name, "TOP");
  EXPECT_EQ(made->GetLayer(layers + 1)->name, "BOT");
  EXPECT_NEAR(made->GetLayer(layers)->thickness, 3.5e-5, 1e-12);
  EXPECT_EQ(Items(*dialog, 11094).size(), static_cast<std::size_t>(layers + 2));
  Click(*dialog, 1);
  WxSession::Pump();
}

// Modal dialogs one after the other, each shown once the one before it ended: body i runs on
// the i-th; one its body left open is cancelled. A timer looks for them, as it fires inside
// every modal loop; a dialog already ended keeps its return code while its loop winds down.
void InModalsInTurn(const std::function<void()>& open, std::vector<std::function<void(wxDialog&)>> bodies) {
  std::size_t next = 0;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&next, &bodies](wxTimerEvent&) {
    if (next >= bodies.size()) return;
    wxDialog* modal = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d != nullptr && d->IsModal() && d->GetReturnCode() == 0) modal = d;
    if (modal == nullptr) return;
    bodies[next++](*modal);
    if (modal->IsModal() && modal->GetReturnCode() == 0) modal->EndModal(wxID_CANCEL);
  });
  timer.Start(20);
  open();
  WxSession::Pump();
  timer.Stop();
  EXPECT_EQ(next, bodies.size());
}

// Tools > "IC Packages" shows the libraries as a tree with the kinds' pictures: a package clicked
// is shown on the pages; the tree's menu makes a user library; a built-in package dropped there
// with Ctrl is copied and stays built in; a folder dropped into its own subfolder stays; F2
// renames a user folder, never a package or a built-in folder.
TEST_F(CommandsWindowTest, TheIcPackagesLibraryIsATreeWithRenamingDragAndDropAndItsMenu) {
  Start();
  InModalsInTurn([&] { Frame()->SendCommand(cmd::kIcPackages); }, {[&](wxDialog& modal) {
    auto* dialog = dynamic_cast<CChipsLibDlg*>(&modal);
    ASSERT_NE(dialog, nullptr);
    CLibraryTreeCtrl& tree = *dialog->Tree();
    // The window's items are made again when the libraries change: each step looks them up.
    const auto standard = [&] { return Find(tree, tree.GetRootItem(), "Standard IC Packages Library"); };
    const auto user = [&] { return tree.GetLastChild(tree.GetRootItem()); };
    ASSERT_TRUE(standard().IsOk());
    EXPECT_EQ(tree.GetChildrenCount(standard(), false), 6u);
    // The tree stands to the left of the fields, over their whole height.
    wxWindow* name = dialog->Item(chips_lib_controls::kName);
    ASSERT_NE(name, nullptr);
    EXPECT_LE(tree.GetScreenRect().GetRight(), name->GetScreenRect().GetLeft());
    EXPECT_LE(tree.GetScreenRect().GetTop(), name->GetScreenRect().GetTop());
    const wxTreeItemId dips = Find(tree, standard(), "DIP (Dual In-line Package)");
    const wxTreeItemId pdip = Find(tree, standard(), "PDIP8-300");
    ASSERT_TRUE(dips.IsOk() && pdip.IsOk());
    EXPECT_EQ(tree.GetItemImage(dips), 1);
    EXPECT_EQ(tree.GetItemImage(pdip), 7);
    EXPECT_EQ(tree.GetItemImage(pdip, wxTreeItemIcon_Selected), 8);
    tree.SelectItem(pdip);
    EXPECT_EQ(gui::FromWx(static_cast<wxTextCtrl*>(dialog->Item(chips_lib_controls::kName))->GetValue()), "PDIP8-300");
    // In the search field F3 and Enter step on to the next match, as Find next does.
    auto* search = dynamic_cast<wxTextCtrl*>(dialog->Item(chips_lib_controls::kSearch));
    ASSERT_NE(search, nullptr);
    search->SetValue("pdip");
    for (int key : {WXK_F3, WXK_RETURN}) {
      wxKeyEvent press(wxEVT_KEY_DOWN);
      press.m_keyCode = key;
      press.SetEventObject(search);
      search->GetEventHandler()->ProcessEvent(press);
    }
    EXPECT_EQ(gui::FromWx(static_cast<wxTextCtrl*>(dialog->Item(chips_lib_controls::kName))->GetValue()), "PDIP16-300");
    EXPECT_TRUE(dialog->IsShown()) << "Enter is not the dialog's default button";

    prompt->menu_choices = {CLibraryTreeCtrl::MenuItemId(4)};  // New Library
    EXPECT_EQ(tree.ShowContextMenu(pdip, {0, 0}), cmd::kChipsNewLibrary);
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(tree.GetChildrenCount(tree.GetRootItem(), false), 2u);
    EXPECT_EQ(tree.GetSelection(), user());
    EXPECT_EQ(tree.GetItemImage(user()), 1);

    const std::size_t dip_count = tree.GetChildrenCount(Find(tree, standard(), "DIP (Dual In-line Package)"), false);
    EXPECT_EQ(tree.DropItem(Find(tree, standard(), "PDIP8-300"), user(), true), CLibraryTree::DropResult::kDone);
    EXPECT_TRUE(Find(tree, user(), "PDIP8-300").IsOk());
    EXPECT_EQ(tree.GetChildrenCount(Find(tree, standard(), "DIP (Dual In-line Package)"), false), dip_count);

    tree.SelectItem(user());
    Click(*dialog, chips_lib_controls::kNewFolder);
    Click(*dialog, chips_lib_controls::kNewFolder);  // inside the folder just made
    const wxTreeItemId outer = tree.GetItemParent(tree.GetSelection());
    const std::string outer_name = gui::FromWx(tree.GetItemText(outer));
    EXPECT_EQ(tree.DropItem(outer, tree.GetSelection(), true), CLibraryTree::DropResult::kRefused);
    const wxTreeItemId kept = Find(tree, user(), outer_name);
    ASSERT_TRUE(kept.IsOk());
    EXPECT_EQ(tree.GetChildrenCount(kept, false), 1u);

    EXPECT_TRUE(tree.RenameItem(kept, "Regulators", true));
    EXPECT_TRUE(Find(tree, user(), "Regulators").IsOk());
    EXPECT_FALSE(tree.RenameItem(Find(tree, standard(), "PDIP8-300"), "Other", true));
    EXPECT_FALSE(tree.RenameItem(Find(tree, standard(), "DIP (Dual In-line Package)"), "Other", true));
    EXPECT_TRUE(Find(tree, standard(), "PDIP8-300").IsOk());
  }});
}

// Tools > "PCB Components Library..." shows "Project" and the open library in its tree; a Ctrl
// drop of a component that a board places into the library is refused with 4319 and moves
// nothing; a plain drop copies it.
TEST_F(CommandsWindowTest, ThePcbComponentsLibraryKeepsPlacedComponentsInTheProject) {
  Start();
  auto& types = *dynamic_cast<CPcbCompsContainer*>(Doc().GetProjectComponentTypes());
  Ref<CPcbComp_Box> type(new CPcbComp_Box);
  type->Reset();
  type->name = "Res";
  types.InsertNear(type.get(), nullptr, false);
  CPcbCompInstance placed;
  placed.SetComponent(type.get());
  Frame()->SendCommand(cmd::kNewPcbLibrary);
  WxSession::Pump();
  wxMenuItem* row = Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kPcbComponentsLibrary));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(gui::FromWx(row->GetItemLabel()), "PCB Components &Library...");
  InModalsInTurn([&] { Frame()->SendCommand(cmd::kPcbComponentsLibrary); }, {[&](wxDialog& modal) {
    auto* dialog = dynamic_cast<CPcbCompLibDlg*>(&modal);
    ASSERT_NE(dialog, nullptr);
    CLibraryTreeCtrl& tree = *dialog->Tree();
    const auto project = [&] { return Find(tree, tree.GetRootItem(), "Project"); };
    const auto library = [&] { return tree.GetLastChild(tree.GetRootItem()); };
    ASSERT_TRUE(project().IsOk());
    EXPECT_EQ(gui::FromWx(tree.GetItemText(library())).substr(0, 9), "Library-[");
    tree.SelectItem(Find(tree, project(), "Res"));
    EXPECT_EQ(gui::FromWx(static_cast<wxTextCtrl*>(dialog->Item(pcb_comp_lib_controls::kName))->GetValue()), "Res");

    EXPECT_EQ(tree.DropItem(Find(tree, project(), "Res"), library(), true), CLibraryTree::DropResult::kRefused);
    ASSERT_EQ(prompt->messages.size(), 1u);
    EXPECT_EQ(prompt->messages[0].text.substr(0, 31), "Unable to delete this component");
    EXPECT_FALSE(Find(tree, library(), "Res").IsOk());
    EXPECT_EQ(tree.DropItem(Find(tree, project(), "Res"), library(), false), CLibraryTree::DropResult::kDone);
    EXPECT_TRUE(Find(tree, library(), "Res").IsOk());
    ASSERT_EQ(types.GetCount(), 1);
    EXPECT_EQ(types.GetAt(0), type.get());
  }});
}

// The data-centre library's "Library &File >>" pops the tree's menu up under itself: its "New
// Library" row makes a user library, which the tree shows selected.
TEST_F(CommandsWindowTest, TheDataCentreLibrarysFileButtonRunsTheMenuRowChosen) {
  Start();
  InModal([&] { Frame()->SendCommand(cmd::kDCLibrary); }, [&](wxDialog& modal) {
    auto* dialog = dynamic_cast<CDCLibDlg*>(&modal);
    ASSERT_NE(dialog, nullptr);
    CLibraryTreeCtrl& tree = *dialog->Tree();
    ASSERT_EQ(tree.GetChildrenCount(tree.GetRootItem(), false), 1u);
    wxWindow* button = dialog->Item(dc_lib_controls::kLibraryFile);
    ASSERT_NE(button, nullptr);
    prompt->menu_choices = {CLibraryTreeCtrl::MenuItemId(4)};  // New Library
    wxCommandEvent click(wxEVT_BUTTON, dc_lib_controls::kLibraryFile);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(tree.GetChildrenCount(tree.GetRootItem(), false), 2u);
    EXPECT_EQ(tree.GetSelection(), tree.GetLastChild(tree.GetRootItem()));
    Click(modal, dc_lib_controls::kClose);
  });
}

// Tools > "&Data Center Library..." shows every library; a tile dialog's "Library" opens it on
// the tiles alone (under the built-in library only its Tile folder) and Select gives the tile the
// chosen unit's name and values.
TEST_F(CommandsWindowTest, TheDataCentreLibraryOpensFromToolsAndGivesATileDialogItsPick) {
  Start();
  wxMenuItem* row = Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kDCLibrary));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(gui::FromWx(row->GetItemLabel()), "&Data Center Library...");
  const auto children = [](wxTreeCtrl& tree, const wxTreeItemId& parent) {
    std::vector<std::string> names;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree.GetFirstChild(parent, cookie); c.IsOk(); c = tree.GetNextChild(parent, cookie))
      names.push_back(gui::FromWx(tree.GetItemText(c)));
    return names;
  };
  const auto built_in = [](wxTreeCtrl& tree) {
    wxTreeItemIdValue cookie;
    return tree.GetFirstChild(tree.GetRootItem(), cookie);
  };
  InModal([&] { Frame()->SendCommand(cmd::kDCLibrary); }, [&](wxDialog& modal) {
    auto* dialog = dynamic_cast<CDCLibDlg*>(&modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "DC Library");
    EXPECT_EQ(gui::FromWx(dialog->Tree()->GetItemText(built_in(*dialog->Tree()))), "Standard Library");
    EXPECT_EQ(children(*dialog->Tree(), built_in(*dialog->Tree())),
              (std::vector<std::string>{"CRAC", "Cooling Device", "Rack", "Tile"}));
    EXPECT_FALSE(dialog->Item(dc_lib_controls::kSelect)->IsShown());
    Click(modal, dc_lib_controls::kClose);
  });

  Frame()->SendCommand(cmd::kInsertTile);
  WxSession::Pump();
  auto* tile = dynamic_cast<CTile*>(Doc().GetCurrentObject());
  ASSERT_NE(tile, nullptr);
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  std::string chosen;
  InModal([&] { Click(*dialog, 14003); }, [&](wxDialog& modal) {
    auto* library = dynamic_cast<CDCLibDlg*>(&modal);
    ASSERT_NE(library, nullptr);
    CLibraryTreeCtrl& tree = *library->Tree();
    const wxTreeItemId root = built_in(tree);
    EXPECT_EQ(children(tree, root), std::vector<std::string>{"Tile"});
    wxTreeItemIdValue cookie;
    const wxTreeItemId vendor = tree.GetFirstChild(tree.GetFirstChild(root, cookie), cookie);
    ASSERT_TRUE(vendor.IsOk());
    const wxTreeItemId first = tree.GetFirstChild(vendor, cookie);
    ASSERT_TRUE(first.IsOk());
    chosen = gui::FromWx(tree.GetItemText(first));
    tree.SelectItem(first);
    EXPECT_TRUE(library->Item(dc_lib_controls::kSelect)->IsShown());
    Click(modal, dc_lib_controls::kSelect);
  });
  ASSERT_FALSE(chosen.empty());
  EXPECT_EQ(tile->GetName(), chosen);
  auto* name = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(14143));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(gui::FromWx(name->GetValue()), chosen);
  Click(*dialog, 2);
  WxSession::Pump();
}

// File > Import > DXF File... asks how to group (radio buttons), then the drawing's unit (its
// header gives none: metres chosen), then the kind of each component (a list): the first flat
// outline is made a planar resistance (a double click, as "&Continue") after "&Properties..."
// opened that kind's own dialog, the second is offered that kind and keeps it at "&Stop"; both
// land in the group named after the file.
TEST_F(CommandsWindowTest, TheDxfOutlineImportAsksTheMethodThenEachComponentsKind) {
  Start();
  const std::string dxf = folder / "two.dxf";
  std::ofstream(dxf) << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n0\nLAYER\n2\nA\n0\nLAYER\n2\nB\n0\nENDTAB\n"
                        "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                        "0\nSOLID\n8\nA\n10\n0.5\n20\n0.5\n30\n0.0\n11\n0.6\n21\n0.58\n31\n0.0\n"
                        "0\nSOLID\n8\nB\n10\n1.0\n20\n1.0\n30\n0.0\n11\n1.2\n21\n1.1\n31\n0.0\n0\nENDSEC\n0\nEOF\n";
  wxMenuItem* row = Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kImportDxf));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(gui::FromWx(row->GetItemLabel()).substr(0, 13), "&DXF File...");
  prompt->files = {dxf};
  const std::vector<std::string> planar = [] {
    std::vector<std::string> names;
    for (std::int32_t k : DxfKindsForMode(3)) names.push_back(GetPropsKindName(k));
    return names;
  }();
  const auto ppr = std::find(planar.begin(), planar.end(), GetPropsKindName(kPropsPPR)) - planar.begin();
  const int objects = Doc().GetProjectObjects()->GetChildCount();
  InModalsInTurn([&] { Frame()->SendCommand(cmd::kImportDxf); },
                 {[](wxDialog& options) {
                    EXPECT_EQ(gui::FromWx(options.GetTitle()), "DXF Import Options");
                    EXPECT_NE(dynamic_cast<gui::RadioGroup*>(options.FindWindow(10078)), nullptr);
                    Choose(options, 10078, 0);
                    Click(options, 1);
                  },
                  [&](wxDialog& unit) {
                    EXPECT_EQ(gui::FromWx(unit.GetTitle()), "DXF Drawing Unit");
                    const std::vector<std::string> units = Items(unit, 10081);
                    const auto metres = std::find(units.begin(), units.end(), "m") - units.begin();
                    ASSERT_LT(metres, static_cast<std::ptrdiff_t>(units.size()));
                    Choose(unit, 10081, static_cast<int>(metres));
                    Click(unit, 1);
                  },
                  [&](wxDialog& type) {
                    EXPECT_EQ(gui::FromWx(type.GetTitle()), "Component Type");
                    auto* name = dynamic_cast<wxTextCtrl*>(type.FindWindow(10076));
                    ASSERT_NE(name, nullptr);
                    EXPECT_EQ(gui::FromWx(name->GetValue()), "A");
                    EXPECT_EQ(Items(type, 10080), planar);
                    Choose(type, 10080, static_cast<int>(ppr));
                    // The kind's own dialog opens over the type dialog, which stays.
                    ASSERT_TRUE(type.FindWindow(10079)->IsEnabled());
                    std::string kind_dialog;
                    InModal([&] { Click(type, 10079); }, [&](wxDialog& props) {
                      kind_dialog = gui::FromWx(props.GetTitle());
                      Click(props, wxID_OK);
                    });
                    EXPECT_FALSE(kind_dialog.empty());
                    EXPECT_NE(kind_dialog, "Component Type");
                    EXPECT_TRUE(type.IsModal());
                    // A double click in the list is "&Continue".
                    auto* kinds = dynamic_cast<wxListBox*>(type.FindWindow(10080));
                    ASSERT_NE(kinds, nullptr);
                    wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, 10080);
                    twice.SetEventObject(kinds);
                    twice.SetInt(static_cast<int>(ppr));
                    kinds->GetEventHandler()->ProcessEvent(twice);
                  },
                  [&](wxDialog& type) {
                    auto* kinds = dynamic_cast<wxListBox*>(type.FindWindow(10080));
                    ASSERT_NE(kinds, nullptr);
                    EXPECT_EQ(kinds->GetSelection(), static_cast<int>(ppr));  // remembered from the first
                    Click(type, 2);
                  }});
  CContainerObj* made = Doc().GetProjectObjects();
  ASSERT_EQ(made->GetChildCount(), objects + 1);
  CGroupObj* group = made->GetChildAt(made->GetChildCount() - 1)->AsGroupObj();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetName(), "two.dxf");
  ASSERT_EQ(group->GetChildCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(group->GetChildAt(i)->AsCompObj()->GetProps()->GetKind(), kPropsPPR) << i;
}

// File > Import > HVAC Files... (enabled by its dialog) shows "Import HVAC Model"; a blocks file
// it refuses keeps the dialog open with its message, Import with good tables and Yes to the erase
// question replaces the model. PCB Layout File... stands beside it; IDF File... is grey without
// the IDF module.
TEST_F(CommandsWindowTest, TheHvacImportDialogKeepsARefusedFileAndImportReplacesTheModel) {
  Start();
  wxMenu* imports = nullptr;
  wxMenuItem* row = Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kImportHvac), &imports);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(gui::FromWx(row->GetItemLabel()).substr(0, 15), "&HVAC Files...");
  ASSERT_NE(Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kImportPcbl)), nullptr);
  imports->UpdateUI(Frame());
  EXPECT_TRUE(row->IsEnabled());
  wxMenuItem* idf = Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kImportIdf));
  ASSERT_NE(idf, nullptr);
  EXPECT_FALSE(idf->IsEnabled()) << "the IDF module is not on this program's library path";
  std::ofstream(folder / "floor.csv") << "h\nB1,0,0,0,0.1,0.1,0.1,1,1,1,1,1,0,1\n";
  std::ofstream(folder / "block.csv") << "h\nB1,0,0,0,0.1,0.1,0.1,1,1,1,1,1,0.5,1\n";
  std::ofstream(folder / "supply.csv") << "h\nI1,0,0.05,0.05,0,0.02,0.02,1,0,0,20,1\n";
  std::ofstream(folder / "exhaust.csv") << "h\n";
  prompt->answers = {gui::Answer::ok, gui::Answer::yes};
  const auto type = [](wxDialog& dialog, int id, const std::string& text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->SetValue(text);
  };
  InModal([&] { Frame()->SendCommand(cmd::kImportHvac); }, [&](wxDialog& dialog) {
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Import HVAC Model");
    type(dialog, 10218, folder / "floor.csv");
    type(dialog, 10222, folder / "supply.csv");
    type(dialog, 10220, folder / "exhaust.csv");
    Click(dialog, 1);
    ASSERT_EQ(prompt->messages.size(), 1u);
    // The window shows what the reader said of the file under the file's message.
    EXPECT_EQ(prompt->messages[0].text,
              "Unable to import HVAC blocks file.\nFloor resistance not above 0: B1 - file refused.");
    EXPECT_TRUE(dialog.IsModal());
    type(dialog, 10218, folder / "block.csv");
    Click(dialog, 1);
  });
  ASSERT_EQ(prompt->messages.size(), 2u);
  EXPECT_EQ(prompt->messages[1].text.substr(0, 31), "The current model will be erase");
  CNodeObj* blocks = Doc().GetRoot()->GetInterior()->FindChildByName("Blocks");
  ASSERT_TRUE(blocks && blocks->AsGroupObj());
  EXPECT_EQ(blocks->AsGroupObj()->GetChildCount(), 1);
}

// The program as built: it finds the IDF module (and the STEP and STL module) in the build tree's
// folders beside its own, with no library path, and registers it in a class registry of the
// test's own; set up before the application object reads its paths.
struct IdfModuleRegistry {
  IdfModuleRegistry() {
    if (const char* old = std::getenv("LD_LIBRARY_PATH")) saved = old;
    ::unsetenv("LD_LIBRARY_PATH");
  }
  ~IdfModuleRegistry() {
    if (saved) ::setenv("LD_LIBRARY_PATH", saved->c_str(), 1);
  }
  std::optional<std::string> saved;
  com::testing::TempRegistry registry;
};

struct IdfWizardWindowTest : IdfModuleRegistry, CommandsWindowTest {
  IdfWizardWindowTest() : CommandsWindowTest(BOARDWISE) {}
};

// A click as the button itself gets it: the wizard's pages take their buttons' events.
void Press(wxWindow& dialog, int id) {
  wxWindow* button = dialog.FindWindow(id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

std::string IdfFixture(const char* name) {
  return (fs::path(SOURCE_ROOT) / "modeller/imports/idf-board/tests/fixtures" / name).string();
}

// File > Import > IDF File... (enabled by the module's class) walks the wizard's three pages:
// the files page refuses to go on without a board file and without a library, Browse and Add
// take the chosen files; the progress page loads them and, with a part unmatched, waits with
// Next enabled; Back and another board load anew, and as every part matched the wizard steps
// on by itself to the settings page with every row checked; the Ref.Des. filter unselects
// the "U" rows (not "u3"); Finish with the precise outline puts the board with its "Board
// outline" body among the project objects, which the saved project keeps, and the exported set still runs in the built solver.
TEST_F(IdfWizardWindowTest, TheWizardWalksItsPagesAndFinishAddsTheBoard) {
  Start();
  // Help > About names where each module was found.
  std::string versions;
  InModal([&] { Frame()->SendCommand(cmd::kAbout); }, [&](wxDialog& about) {
    if (auto* box = dynamic_cast<wxTextCtrl*>(about.FindWindow(10013))) versions = gui::FromWx(box->GetValue());
    Click(about, wxID_OK);
  });
  for (const auto& [title, module] : {std::pair{"STEP and STL module", MESHFORD}, std::pair{"IDF import module", CRESTLE}})
    EXPECT_NE(versions.find(std::string(title) + ":\t" + fs::path(module).lexically_normal().string()), std::string::npos)
        << versions;
  wxMenu* imports = nullptr;
  wxMenuItem* row = Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kImportIdf), &imports);
  ASSERT_NE(row, nullptr);
  imports->UpdateUI(Frame());
  ASSERT_TRUE(row->IsEnabled());
  const int objects = Doc().GetProjectObjects()->GetChildCount();
  namespace ic = idf_wizard_controls;
  InModal([&] { Frame()->SendCommand(cmd::kImportIdf); }, [&](wxDialog& dialog) {
    auto& wizard = dynamic_cast<wxWizard&>(dialog);
    EXPECT_EQ(gui::FromWx(wizard.GetTitle()), "IDF Import");
    ASSERT_EQ(wizard.GetCurrentPage()->GetId(), ic::kFilesPage);
    EXPECT_FALSE(wizard.FindWindow(ic::kRemoveAll)->IsEnabled());
    Press(wizard, wxID_FORWARD);
    ASSERT_EQ(prompt->messages.size(), 1u);
    EXPECT_EQ(prompt->messages[0].text, kMsgIdfNoBoardFile);
    prompt->files = {IdfFixture("board_unmatched.emn"), IdfFixture("lib_b.emp"), IdfFixture("board.emn")};
    Press(wizard, ic::kBrowseBoard);
    Press(wizard, wxID_FORWARD);
    ASSERT_EQ(prompt->messages.size(), 2u);
    EXPECT_EQ(prompt->messages[1].text, kMsgIdfNoLibraryFile);
    EXPECT_EQ(wizard.GetCurrentPage()->GetId(), ic::kFilesPage);
    Press(wizard, ic::kAddLibrary);
    auto* listed = dynamic_cast<wxListBox*>(wizard.FindWindow(ic::kLibraries));
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(listed->GetCount(), 1u);
    EXPECT_TRUE(wizard.FindWindow(ic::kRemoveLibrary)->IsEnabled());
    Press(wizard, wxID_FORWARD);
    // U9 has no library part: the wizard waits on the progress page, Next enabled.
    auto* log = dynamic_cast<wxTextCtrl*>(wizard.FindWindow(ic::kLog));
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(WxSession::PumpUntil([&] { return !log->GetValue().empty(); }));
    WxSession::Pump();
    EXPECT_NE(gui::FromWx(log->GetValue()).find("Undefined component: U9 - ignored.\n"), std::string::npos);
    EXPECT_EQ(wizard.GetCurrentPage()->GetId(), ic::kProgressPage);
    EXPECT_TRUE(wizard.FindWindow(wxID_FORWARD)->IsEnabled());
    // Back to the files page, another board: the files are loaded anew.
    Press(wizard, wxID_BACKWARD);
    ASSERT_EQ(wizard.GetCurrentPage()->GetId(), ic::kFilesPage);
    Press(wizard, ic::kBrowseBoard);
    Press(wizard, wxID_FORWARD);
    ASSERT_TRUE(WxSession::PumpUntil([&] { return wizard.GetCurrentPage()->GetId() == ic::kSettingsPage; }))
        << "the wizard did not step on by itself";
    EXPECT_EQ(gui::FromWx(log->GetValue()), "Files were successfully loaded.\n");
    EXPECT_EQ(dynamic_cast<wxGauge&>(*wizard.FindWindow(ic::kBar)).GetValue(), 100);

    auto* list = dynamic_cast<wxListCtrl*>(wizard.FindWindow(ic::kComponents));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 10);
    for (long i = 0; i < list->GetItemCount(); ++i) EXPECT_TRUE(list->IsItemChecked(i)) << i;
    EXPECT_EQ(gui::FromWx(dynamic_cast<wxTextCtrl&>(*wizard.FindWindow(ic::kBoardName)).GetValue()), "test_board");
    const std::string mm = app.Context().Units().Category(unit_categories::kLength).CurrentUnit().name;
    EXPECT_EQ(Items(wizard, ic::kFilterKind)[1], "Size smaller than (" + mm + ") :");
    EXPECT_FALSE(wizard.FindWindow(ic::kFilterText)->IsEnabled());
    Choose(wizard, ic::kFilterKind, 2);
    dynamic_cast<wxTextCtrl&>(*wizard.FindWindow(ic::kFilterText)).SetValue("U");
    Press(wizard, ic::kUnselect);
    for (long i = 0; i < list->GetItemCount(); ++i) {
      const std::string designator = gui::FromWx(list->GetItemText(i));
      EXPECT_EQ(list->IsItemChecked(i), designator[0] != 'U') << designator;
    }
    dynamic_cast<wxCheckBox&>(*wizard.FindWindow(ic::kPrecise)).SetValue(true);
    Press(wizard, wxID_FORWARD);  // Finish, the outline built under "Please Wait.."
    EXPECT_FALSE(wizard.IsModal());
  });
  EXPECT_EQ(app.Profile().lastImportedIdfFiles,
            (std::vector<std::string>{IdfFixture("board.emn"), IdfFixture("lib_b.emp")}));
  ASSERT_EQ(Doc().GetProjectObjects()->GetChildCount(), objects + 1);

  Frame()->SendCommand(cmd::kSave);
  CAppContext context;
  CKelviaDoc read(context);
  ASSERT_TRUE(read.OpenProject(project));
  CGroupObj* saved = read.GetProjectObjects();
  ASSERT_EQ(saved->GetChildCount(), objects + 1);
  CNewPcbObj* board = saved->GetChildAt(objects)->AsNewPcb();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->GetName(), "test_board");
  EXPECT_EQ(board->FindChildByName("U1 - PN-1 (soic8)"), nullptr) << "unselected";
  EXPECT_NE(board->FindChildByName("u3 - PN-1 (soic8)"), nullptr);
  EXPECT_NE(board->FindChildByName("B1 - PN-1 (soic8)"), nullptr);
  ASSERT_EQ(board->GetBoardGroup()->GetChildCount(), 1);
  EXPECT_EQ(board->GetBoardGroup()->GetChildAt(0)->GetName(), "Board outline");
  EXPECT_EQ(prompt->messages.size(), 2u) << "the outline was built without a word";

  ASSERT_TRUE(app.Session().UpdateGrid());
  const fs::path out = folder / "out";
  fs::create_directory(out);
  prompt->files = {(out / "set").string()};
  Frame()->SendCommand(cmd::kExportSolverInput);
  const fs::path tsk = out / "set.tsk";
  ASSERT_TRUE(fs::exists(tsk));
  const std::string task = numkit::testing::PatternReplace(common::testing::ReadAll(tsk.string()),
                                                           "\n *[0-9]+( +MIter\n)", "\n       1$1");
  std::ofstream(tsk) << task;
  numkit::testing::ProgramCall solve{SOLVER, {}, out, "set.bat", {{"OMP_NUM_THREADS", "1"}}};
  const auto solved = numkit::testing::run_program(solve);
  EXPECT_EQ(solved.status, 0) << solved.out;
}

// The grid's cell typed in as the user ends an edit.
void TypeCell(wxGrid& grid, int row, int col, const char* text) {
  grid.SetCellValue(row, col, text);
  wxGridEvent changed(grid.GetId(), wxEVT_GRID_CELL_CHANGED, &grid, row, col);
  grid.GetEventHandler()->ProcessEvent(changed);
}

void Mouse(wxWindow& window, wxEventType type, wxPoint at) {
  wxMouseEvent e(type);
  e.SetPosition(at);
  e.SetEventObject(&window);
  window.GetEventHandler()->ProcessEvent(e);
}

// The Package pages' pictures at known pixels (unit (x, y) is pixel (10 + 2x, 10 + y)): a part's
// outline where its kind has it (the leads of a DIP, QFP and TO, the mold of a BGA, the block of
// a resistor model), a clear inside, and a dimension line in its colour.
TEST_F(CommandsWindowTest, ThePackagePagesPicturesShowTheirPartsAtKnownPixels) {
  Start();  // the toolkit up, for the drawing
  struct Case {
    std::int32_t kind;
    double dark[2], clear[2], dimension[2];
  };
  const Case cases[] = {{package_kinds::kResistor, {15, 50}, {40, 50}, {40, 22}},
                        {package_kinds::kBga, {12, 42}, {35, 42}, {35, 88}},
                        {package_kinds::kDip, {18, 60}, {45, 40}, {35, 65}},
                        {package_kinds::kQfp, {28, 17}, {40, 40}, {40, 90}},
                        {package_kinds::kTO, {29, 65}, {40, 40}, {68, 50}}};
  const wxSize size = package_sketches::kPictureSize;
  for (const Case& k : cases) {
    wxBitmap bitmap(size.x, size.y, 24);
    {
      wxMemoryDC memory(bitmap);
      wxGCDC dc(memory);
      common::PaintSketch(dc, package_sketches::OfKind(k.kind).sketch, size);
    }
    const wxImage image = bitmap.ConvertToImage();
    const auto at = [&](const double u[2]) {
      const int x = 10 + static_cast<int>(2 * u[0]), y = 10 + static_cast<int>(u[1]);
      return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    const wxColour dark = at(k.dark), clear = at(k.clear), dimension = at(k.dimension);
    EXPECT_LT(std::max({dark.Red(), dark.Green(), dark.Blue()}), 80) << k.kind;
    EXPECT_EQ(clear, common::kSketchBackground) << k.kind;
    EXPECT_GT(dimension.Red(), 150) << k.kind;
    EXPECT_LT(std::max(dimension.Green(), dimension.Blue()), 110) << k.kind;
  }
  EXPECT_EQ(package_sketches::OfKind(package_kinds::kDelphi).id, 0);
}

// A package made a DELPHI model shows its network as a grid: cells typed as the user ends an
// edit reach the package at Apply and show at their cells; a node cell's list leaves out the
// other column's node; Delete in the grid removes the current row, leaving one empty row.
TEST_F(CommandsWindowTest, TheDelphiNetworkIsAGridWhoseCellsEditThePackage) {
  Start();
  Frame()->SendCommand(33024);
  WxSession::Pump();
  auto* package = dynamic_cast<CChipObj*>(Doc().GetCurrentObject());
  ASSERT_NE(package, nullptr);
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CChipObjPropsDlg*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  Choose(*dialog, chip_dlg_controls::kKind, package_kinds::kDelphi);
  constexpr int kResistors = package_kinds::kDelphi * 8 + 1;
  // The pages are tabs: only the shown kind's row is in view, and a tab shows its page.
  common::CTabPageSelector* tabs = dialog->Tabs(package_kinds::kDelphi);
  ASSERT_NE(tabs, nullptr);
  EXPECT_TRUE(tabs->IsShown());
  EXPECT_FALSE(dialog->Tabs(package_kinds::kBga)->IsShown());
  ASSERT_EQ(tabs->GetPageCount(), 2u);
  EXPECT_EQ(gui::FromWx(tabs->GetPageText(1)), "Resistors Network");
  EXPECT_EQ(dialog->Item(kSheetTabs, kResistors), nullptr) << "no page choice beside the tabs";
  // The thickness takes a formula: one "=" on the package page, just left of that field.
  tabs->SetSelection(0);
  WxSession::Pump();
  wxWindow* thickness = dialog->Item(del_controls::kThickness, kResistors - 1);
  ASSERT_NE(thickness, nullptr);
  std::vector<const wxStaticText*> equals;
  for (const wxWindow* w : thickness->GetParent()->GetChildren())
    if (const auto* t = dynamic_cast<const wxStaticText*>(w); t != nullptr && t->GetLabel() == "=") equals.push_back(t);
  ASSERT_EQ(equals.size(), 1u);
  const wxRect sign = equals[0]->GetRect(), field = thickness->GetRect();
  EXPECT_LE(sign.GetRight(), field.GetLeft());
  EXPECT_GT(sign.GetLeft(), field.GetLeft() - 24);
  EXPECT_TRUE(sign.GetTop() < field.GetBottom() && field.GetTop() < sign.GetBottom());
  tabs->SetSelection(1);
  ASSERT_TRUE(dialog->Panel(kResistors)->IsShown());
  EXPECT_FALSE(dialog->Panel(kResistors - 1)->IsShown());
  EXPECT_LT(tabs->GetScreenRect().GetBottom(), dialog->Panel(kResistors)->GetScreenRect().GetTop() + 1);
  // Every kind but DELPHI shows its picture on its Package page.
  for (std::int32_t kind : {package_kinds::kResistor, package_kinds::kBga, package_kinds::kDip, package_kinds::kQfp,
                            package_kinds::kTO}) {
    auto* picture = dynamic_cast<common::CSketchPicture*>(dialog->FindWindow(package_sketches::OfKind(kind).id));
    ASSERT_NE(picture, nullptr) << kind;
    EXPECT_EQ(picture->GetParent(), dialog->Panel(kind * 8)) << kind;
  }
  ASSERT_NE(dialog->DelphiGrid(), nullptr);
  wxGrid& grid = *dialog->DelphiGrid()->Window();
  EXPECT_EQ(grid.GetId(), del_controls::kRows);
  EXPECT_EQ(grid.GetParent(), dialog->Panel(kResistors));
  ASSERT_EQ(grid.GetNumberRows(), 1);

  TypeCell(grid, 0, 0, "Junction");
  WxSession::Pump();
  grid.SetGridCursor(0, 1);
  grid.EnableCellEditControl();
  wxGridCellEditor* editor = grid.GetCellEditor(0, 1);
  auto* nodes = dynamic_cast<wxComboBox*>(editor->GetControl());
  ASSERT_NE(nodes, nullptr);
  std::vector<std::string> offered;
  for (unsigned i = 0; i < nodes->GetCount(); ++i) offered.push_back(gui::FromWx(nodes->GetString(i)));
  editor->DecRef();
  grid.DisableCellEditControl();
  EXPECT_EQ(offered, (std::vector<std::string>{"Bottom Outer", "Bottom Inner", "Package Side", "Top Outer", "Top Inner"}));
  TypeCell(grid, 0, 1, "Top Outer");
  WxSession::Pump();
  TypeCell(grid, 0, 2, "2.5");
  WxSession::Pump();
  EXPECT_EQ(gui::FromWx(grid.GetCellValue(0, 2)), "2.5") << "a number taken shows as typed";
  TypeCell(grid, 0, 2, "fast");  // no number: dropped, the cell shows its former text again
  WxSession::Pump();
  EXPECT_EQ(gui::FromWx(grid.GetCellValue(0, 0)), "Junction");
  EXPECT_EQ(gui::FromWx(grid.GetCellValue(0, 1)), "Top Outer");
  EXPECT_EQ(gui::FromWx(grid.GetCellValue(0, 2)), "2.5");
  grid.SetGridCursor(0, 0);  // moving about the grid keeps the typed text
  WxSession::Pump();
  EXPECT_EQ(gui::FromWx(grid.GetCellValue(0, 2)), "2.5");
  Click(*dialog, chip_dlg_controls::kApply);
  EXPECT_TRUE(prompt->messages.empty()) << (prompt->messages.empty() ? "" : prompt->messages[0].text);
  const auto* delphi = dynamic_cast<const CChipObjLayout_DEL*>(package->Layout());
  ASSERT_NE(delphi, nullptr);
  ASSERT_EQ(delphi->network.size(), 1u);
  EXPECT_EQ(delphi->network[0].node1, 4);
  EXPECT_EQ(delphi->network[0].node2, 5);
  EXPECT_EQ(delphi->network[0].resistance, 2.5);

  // A "5" typed on the resistance cell opens its editor holding "5", the caret after it.
  grid.SetGridCursor(0, 2);
  WxSession::Pump();
  wxKeyEvent five(wxEVT_CHAR);
  five.m_keyCode = '5';
  five.m_uniChar = '5';
  five.SetEventObject(grid.GetGridWindow());
  grid.GetGridWindow()->GetEventHandler()->ProcessEvent(five);
  ASSERT_TRUE(grid.IsCellEditControlEnabled());
  wxGridCellEditor* typing = grid.GetCellEditor(0, 2);
  auto* text = dynamic_cast<wxTextCtrl*>(typing->GetControl());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(gui::FromWx(text->GetValue()), "5");
  EXPECT_EQ(text->GetInsertionPoint(), 1);
  typing->DecRef();
  grid.DisableCellEditControl();
  WxSession::Pump();
  Click(*dialog, chip_dlg_controls::kApply);
  EXPECT_EQ(static_cast<const CChipObjLayout_DEL*>(package->Layout())->network[0].resistance, 5);
  EXPECT_EQ(gui::FromWx(grid.GetCellValue(0, 2)), "5");

  // Adding a row shows every value again in the grid's own form.
  Click(*dialog->Panel(kResistors), del_controls::kAdd);
  ASSERT_EQ(grid.GetNumberRows(), 2);
  EXPECT_EQ(grid.GetGridCursorRow(), 1);
  EXPECT_EQ(gui::FromWx(grid.GetCellValue(0, 2)), "5.00");
  grid.SetGridCursor(0, 0);
  WxSession::Pump();
  wxKeyEvent remove(wxEVT_KEY_DOWN);
  remove.m_keyCode = WXK_DELETE;
  remove.SetEventObject(&grid);
  grid.GetEventHandler()->ProcessEvent(remove);
  ASSERT_EQ(grid.GetNumberRows(), 1);
  EXPECT_EQ(gui::FromWx(grid.GetCellValue(0, 0)), "");
  Click(*dialog, 2);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
}

// The library buttons' Select Object shows the form's tree (a parametric object without its
// children); OK hands the selected object to the form and its caller. A
// plate-fin sink's "Library" without the shipped file beside the program opens nothing, and the
// cooler's is disabled.
TEST_F(CommandsWindowTest, SelectObjectShowsTheTreeAndHandsTheChosenObject) {
  Start();
  Frame()->SendCommand(32949);
  WxSession::Pump();
  CNodeObj* sink = Doc().GetCurrentObject();
  ASSERT_NE(dynamic_cast<CHeatSinkPinsObj*>(sink), nullptr);
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* sink_dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(sink_dialog, nullptr);
  ASSERT_NE(sink_dialog->FindWindow(11440), nullptr);
  const std::string name = sink->GetName();
  Click(*sink_dialog, 11440);
  WxSession::Pump();
  EXPECT_EQ(sink->GetName(), name);
  Click(*sink_dialog, 2);
  WxSession::Pump();
  // The cooler's "&Library" is there but off without the file.
  Frame()->SendCommand(32947);
  WxSession::Pump();
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* cooler_dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(cooler_dialog, nullptr);
  ASSERT_NE(cooler_dialog->FindWindow(11440), nullptr);
  EXPECT_FALSE(cooler_dialog->FindWindow(11440)->IsEnabled());
  Click(*cooler_dialog, 2);
  WxSession::Pump();

  Ref<CContainerObj> root(new CContainerObj);
  root->SetName("Heatsinks");
  Ref<CHeatSinkPinsObj> entry(new CHeatSinkPinsObj);
  entry->SetName("Pins 40");
  entry->ResetLayout(nullptr);
  root->AddChild(entry.get());
  std::vector<CNodeObj*> chosen;
  auto form = std::make_shared<CSelectObjectForm>(FormHost{.units = &app.Context().Units()}, *root, false, nullptr,
                                                  [&](const std::vector<CNodeObj*>& got) { chosen = got; });
  form->Open();
  bool ran = false;
  InModal([&] { ran = RunSelectObject(Frame(), form); }, [&](wxDialog& modal) {
    EXPECT_EQ(gui::FromWx(modal.GetTitle()), "Select Object");
    auto* dialog = dynamic_cast<CSelectObjectDlg*>(&modal);
    ASSERT_NE(dialog, nullptr);
    common::CMultiTree& tree = *dialog->Tree();
    const wxTreeItemId item = Find(tree, tree.GetRootItem(), "Pins 40");
    ASSERT_TRUE(item.IsOk());
    EXPECT_FALSE(tree.ItemHasChildren(item));  // its pins are not offered
    EXPECT_GE(tree.GetItemImage(item), 0) << "its kind's icon";
    EXPECT_NE(tree.GetItemImage(item), tree.GetItemImage(item, wxTreeItemIcon_Selected));
    EXPECT_TRUE(tree.IsBold(tree.GetRootItem())) << "a container";
    tree.SelectCaret(item);
    Click(modal, wxID_OK);
  });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(form->Closed());
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], entry.get());
}

// "T Curve" of the block's conductivity opens the table dialog: a point typed in the grid, one
// inserted with a right click on the graph and then dragged; the curve is drawn between them. A
// point the material check refuses keeps the dialog open at its row; OK hands the table to the
// block's dialog, whose OK writes it to the block.
TEST_F(CommandsWindowTest, TCurveOpensTheTableDialogWhoseGridAndGraphEditOneTable) {
  Start();
  MakeCurrent("Block");
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  bool ran = false;
  InModal([&] { Click(*dialog, 11028); }, [&](wxDialog& modal) {
    auto* table = dynamic_cast<CLinearFuncDlg*>(&modal);
    ASSERT_NE(table, nullptr);
    ran = true;
    EXPECT_EQ(gui::FromWx(modal.GetTitle()), "Temperature Dependent Thermal Conductivity");
    wxGrid& grid = *table->Grid();
    ASSERT_EQ(grid.GetNumberRows(), 1);  // the empty row of the first point
    TypeCell(grid, 0, 0, "300");
    EXPECT_TRUE(table->HasPendingRow());
    TypeCell(grid, 0, 1, "20");
    EXPECT_FALSE(table->HasPendingRow());
    ASSERT_EQ(table->GetCount(), 1);

    CGraphEditorWnd& graph = *table->Graph();
    graph.Picture();  // the scale follows the points as painted: 0 to 600 K, 0 to 40
    const GraphScale& scale = graph.Scale();
    Mouse(graph, wxEVT_RIGHT_DOWN, {scale.PixelX(450), scale.PixelY(10)});
    ASSERT_EQ(table->GetCount(), 2);
    EXPECT_EQ(table->GetSelected(), 1);
    double x = 0, y = 0;
    table->GetPoint(1, x, y);
    EXPECT_NEAR(x, 450, 600.0 / (scale.plot.right - scale.plot.left));
    EXPECT_NEAR(y, 10, 40.0 / (scale.plot.bottom - scale.plot.top));
    EXPECT_EQ(gui::FromWx(grid.GetCellValue(1, 0)), gui::FromWx(wxString::Format("%g", x)));

    // Dragged 30 pixels up: a larger value, the same row.
    graph.Picture();
    const double per_pixel = 1 / scale.scaleY;
    const wxPoint from(scale.PixelX(x), scale.PixelY(y));
    Mouse(graph, wxEVT_LEFT_DOWN, from);
    EXPECT_TRUE(graph.Dragging());
    Mouse(graph, wxEVT_MOTION, from + wxPoint(0, -30));
    Mouse(graph, wxEVT_LEFT_UP, from + wxPoint(0, -30));
    EXPECT_FALSE(graph.Dragging());
    double dragged_x = 0, dragged_y = 0;
    table->GetPoint(1, dragged_x, dragged_y);
    EXPECT_DOUBLE_EQ(dragged_x, x);
    EXPECT_NEAR(dragged_y - y, 30 * per_pixel, 1e-9);
    // Escape during a drag puts the point back where the drag began.
    graph.Picture();
    const wxPoint held(scale.PixelX(dragged_x), scale.PixelY(dragged_y));
    Mouse(graph, wxEVT_LEFT_DOWN, held);
    Mouse(graph, wxEVT_MOTION, held + wxPoint(0, 20));
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    graph.GetEventHandler()->ProcessEvent(escape);
    EXPECT_FALSE(graph.Dragging());
    double back_x = 0, back_y = 0;
    table->GetPoint(1, back_x, back_y);
    EXPECT_EQ(back_x, dragged_x);
    EXPECT_EQ(back_y, dragged_y);

    // The picture: the dark red curve halfway between the two markers, a white marker ringed green.
    const wxImage picture = graph.Picture().ConvertToImage();
    double x0 = 0, y0 = 0;
    table->GetPoint(0, x0, y0);
    const wxPoint a(scale.PixelX(x0), scale.PixelY(y0)), b(scale.PixelX(dragged_x), scale.PixelY(dragged_y));
    const wxPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
    int curve = 0;
    for (int dy = -1; dy <= 1; ++dy)
      if (wxColour(picture.GetRed(mid.x, mid.y + dy), picture.GetGreen(mid.x, mid.y + dy),
                   picture.GetBlue(mid.x, mid.y + dy)) == wxColour(128, 0, 0))
        ++curve;
    EXPECT_GE(curve, 1) << mid.x << "," << mid.y;
    EXPECT_EQ(wxColour(picture.GetRed(a.x, a.y), picture.GetGreen(a.x, a.y), picture.GetBlue(a.x, a.y)), *wxWHITE);
    EXPECT_EQ(wxColour(picture.GetRed(a.x, a.y - 4), picture.GetGreen(a.x, a.y - 4), picture.GetBlue(a.x, a.y - 4)),
              wxColour(0, 128, 0));

    // A third point below 0 K: refused at OK with the dialog kept at its row, then removed.
    Click(modal, 10262);  // Add: a new empty row
    TypeCell(grid, 2, 0, "-5");
    TypeCell(grid, 2, 1, "1");
    ASSERT_EQ(table->GetCount(), 3);
    Click(modal, 1);
    ASSERT_EQ(prompt->messages.size(), 1u);
    EXPECT_EQ(prompt->messages[0].text, "Please specify table function argument >= 0.");
    EXPECT_TRUE(modal.IsModal());
    EXPECT_EQ(grid.GetGridCursorRow(), 0);  // sorted: -5 K is the first row
    Click(modal, 10265);
    EXPECT_EQ(table->GetCount(), 2);
    // "CP" copies the rows as shown; "PS" of another table replaces them, an empty row after.
    Click(modal, 11004);
    const std::optional<std::string> copied = common::PasteTextFromClipboard();
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(copied->substr(0, 8), "300\t20\r\n");
    ASSERT_TRUE(common::CopyTextToClipboard("300\t20\n350\t18\n400\t15,5\n"));
    Click(modal, 10262);  // typed into nothing yet: the paste drops it
    Click(modal, 10740);
    EXPECT_EQ(table->GetCount(), 3);
    EXPECT_EQ(grid.GetNumberRows(), 4);
    EXPECT_TRUE(table->HasPendingRow());
    Click(modal, 1);
  });
  ASSERT_TRUE(ran);
  EXPECT_TRUE(dynamic_cast<wxToggleButton*>(dialog->Item(11028, 1))->GetValue());
  EXPECT_TRUE(dialog->Item(41027, 1)->IsShown());
  EXPECT_FALSE(dialog->Item(10471, 1)->IsEnabled());
  auto* block = dynamic_cast<CProps_SBL*>(Doc().GetCurrentObject()->AsCompObj()->GetProps());
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(block->conductivityCurve.IsDependent());
  Click(*dialog, 1);
  WxSession::Pump();
  ASSERT_TRUE(block->conductivityCurve.IsDependent());
  ASSERT_EQ(block->conductivityCurve.GetFunction()->GetCount(), 3);
  EXPECT_EQ(block->conductivityCurve.GetFunction()->At(0), (TPlfPoint{300, 20}));
  EXPECT_EQ(block->conductivityCurve.GetFunction()->At(2), (TPlfPoint{400, 15}));
}

// A heat source's power of T1 - T2: "Edit Table..." opens the table dialog with its "Temperature
// Source" group; OK without a probe named is refused at T1, then the probe chosen through
// "Select..." and a constant T2 in its unit reach the source's power on the dialogs' OKs.
TEST_F(CommandsWindowTest, ThePowerCurvesTableNamesItsProbeInTheTemperatureSourceGroup) {
  furnish = [](CKelviaDoc& doc) {
    for (const auto& [kind, name] : {std::pair{kPropsMPO, "Probe"}, std::pair{kPropsHS3, "Source"}}) {
      CCompObj* comp = CreateCompObj(kind, kGeomBox);
      comp->SetName(name);
      const double size[3] = {0.01, 0.01, 0.01};
      comp->SetSize(size);
      doc.GetRoot()->GetInterior()->AddChild(comp);
      comp->Release();
    }
    auto* source = static_cast<CProps_HSx*>(doc.GetRoot()->GetInterior()->FindChildByName("Source")->AsCompObj()->GetProps());
    auto* curve = new CPieceLinearFunc;
    curve->Add(0, 1);
    curve->Add(10, 3);
    source->tempPower.SetDependenceFunc(curve);
    source->powerMode = CProps_HSx::kTemperature;
  };
  Start();
  MakeCurrent("Source");
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  wxWindow* edit_table = dialog->Item(10448 + kTableButtonOffset);
  ASSERT_NE(edit_table, nullptr);
  ASSERT_TRUE(edit_table->IsShown());
  namespace lfc = linear_func_controls;
  bool ran = false;
  InModal([&] {
    // A button past the toolkit's id range hears its own click.
    wxCommandEvent click(wxEVT_BUTTON, edit_table->GetId());
    click.SetEventObject(edit_table);
    edit_table->GetEventHandler()->ProcessEvent(click);
  }, [&](wxDialog& modal) {
    auto* table = dynamic_cast<CLinearFuncDlg*>(&modal);
    ASSERT_NE(table, nullptr);
    ran = true;
    auto* t1 = dynamic_cast<wxTextCtrl*>(table->SourceControl(lfc::kT1));
    ASSERT_NE(t1, nullptr);
    EXPECT_TRUE(t1->IsShownOnScreen());
    EXPECT_FALSE(table->SourceControl(lfc::kConstantT2)->IsEnabled());  // T2 from an object
    EXPECT_EQ(table->SourceControl(lfc::kAltitude), nullptr);           // not offered for a power
    Click(modal, 1);
    ASSERT_EQ(prompt->messages.size(), 1u);
    EXPECT_EQ(prompt->messages[0].text, "Invalid probe name specified.");
    EXPECT_TRUE(modal.IsModal());
    // "Select...": the probe choice lists the probe (not the source being edited, nor the plain
    // block); OK with no line selected keeps the typed T1, a selected line replaces it.
    t1->SetValue("/Interior/Typed");  // typed: the form hears the text
    wxWindow* select = table->SourceControl(lfc::kT1Select);
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->IsEnabled());
    const auto press_select = [select] {  // the button hears its own click
      wxCommandEvent click(wxEVT_BUTTON, select->GetId());
      click.SetEventObject(select);
      select->GetEventHandler()->ProcessEvent(click);
    };
    std::vector<std::string> listed;
    std::string header;
    int width = 0;
    int red = -1;  // the line's picture at its centre
    InModal(press_select, [&](wxDialog& shown) {
      auto& choice = dynamic_cast<CProbeCollectDlg&>(shown);
      EXPECT_EQ(gui::FromWx(choice.GetTitle()), "Select Monitor Probe or Gauge");
      wxListItem column;
      column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
      choice.List().GetColumn(0, column);
      header = gui::FromWx(column.GetText());
      width = choice.List().GetColumnWidth(0);
      for (long i = 0; i < choice.List().GetItemCount(); ++i) listed.push_back(gui::FromWx(choice.List().GetItemText(i)));
      wxListItem line;
      line.SetId(0);
      line.SetMask(wxLIST_MASK_IMAGE);
      if (choice.List().GetItem(line))
        red = choice.List().GetImageList(wxIMAGE_LIST_SMALL)->GetBitmap(line.GetImage()).ConvertToImage().GetRed(8, 8);
      Click(choice, 1);
    });
    EXPECT_EQ(listed, std::vector<std::string>{"/Interior/Probe"});
    EXPECT_EQ(header, "Name");
    EXPECT_EQ(width, 240);
    EXPECT_EQ(red, CProbeCollectDlg::ProbeColour().Red());
    EXPECT_EQ(gui::FromWx(t1->GetValue()), "/Interior/Typed");
    InModal(press_select, [&](wxDialog& shown) {
      auto& choice = dynamic_cast<CProbeCollectDlg&>(shown);
      choice.List().SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      Click(choice, 1);
    });
    EXPECT_EQ(gui::FromWx(t1->GetValue()), "/Interior/Probe");
    Choose(modal, lfc::kT2Mode, 1);
    EXPECT_TRUE(table->SourceControl(lfc::kConstantT2)->IsEnabled());
    dynamic_cast<wxTextCtrl*>(table->SourceControl(lfc::kConstantT2))->SetValue("300");
    Click(modal, 1);
  });
  ASSERT_TRUE(ran);
  Click(*dialog, 1);
  WxSession::Pump();
  auto* source = dynamic_cast<CProps_HSx*>(Doc().GetCurrentObject()->AsCompObj()->GetProps());
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->tempPower.GetObject(0), nullptr);
  EXPECT_EQ(source->tempPower.GetObject(0)->GetName(), "Probe");
  EXPECT_EQ(source->tempPower.GetMode(), 1);
  EXPECT_DOUBLE_EQ(source->tempPower.GetConstantT2(), 300);  // kelvin, the default unit
}

// A heat source stored on a T curve whose table is switched off: ticking its "T Curve" box in
// the window opens the table dialog over the heat source's; Cancel there unticks the box and
// leaves the power constant.
TEST_F(CommandsWindowTest, TickingTheTCurveBoxWithoutATableOpensTheTableDialog) {
  furnish = [](CKelviaDoc& doc) {
    CCompObj* comp = CreateCompObj(kPropsHS3, kGeomBox);
    comp->SetName("Source");
    const double size[3] = {0.01, 0.01, 0.01};
    comp->SetSize(size);
    doc.GetRoot()->GetInterior()->AddChild(comp);
    comp->Release();
    auto* source = static_cast<CProps_HSx*>(comp->GetProps());
    auto* curve = new CPieceLinearFunc;
    curve->Add(0, 1);
    curve->Add(10, 3);
    source->tempPower.SetDependenceFunc(curve);
    source->tempPower.SetValue(2);  // the table kept, switched off
    source->powerMode = CProps_HSx::kTemperature;
  };
  Start();
  MakeCurrent("Source");
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  auto* box = dynamic_cast<wxCheckBox*>(dialog->Item(10449));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->IsShown());
  EXPECT_FALSE(box->GetValue());
  bool ran = false;
  InModal([&] {
    box->SetValue(true);
    wxCommandEvent ticked(wxEVT_CHECKBOX, box->GetId());
    ticked.SetInt(1);
    ticked.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(ticked);
  }, [&](wxDialog& modal) {
    auto* table = dynamic_cast<CLinearFuncDlg*>(&modal);
    ASSERT_NE(table, nullptr);
    ran = true;
    EXPECT_EQ(table->GetCount(), 2);  // the table kept
    Click(modal, 2);
  });
  ASSERT_TRUE(ran);
  EXPECT_FALSE(box->GetValue());
  EXPECT_FALSE(box->IsShown()) << "a constant power shows no T Curve box";
  Click(*dialog, 2);
  WxSession::Pump();
}

// The block's modal dialog opened from an import window (as the STL/STEP import window's part
// properties open it) keeps an isotropic block isotropic: its "Isotropic" box is disabled; from
// anywhere else it is not.
TEST_F(CommandsWindowTest, AnImportWindowsBlockDialogKeepsAnIsotropicBlockIsotropic) {
  Start();
  MakeCurrent("Block");
  CCompObj* comp = Doc().GetCurrentObject()->AsCompObj();
  auto& block = dynamic_cast<CProps_SBL&>(*comp->GetProps());
  block.conductivity[1] = block.conductivity[2] = block.conductivity[0];
  for (const bool from_import : {true, false}) {
    SCOPED_TRACE(from_import);
    CParentWindow parent(Frame(), from_import);
    bool ran = false;
    InModal([&] { GetPropsKindHooks(kPropsSBL).edit_properties(block, comp, &Doc(), &parent); },
            [&](wxDialog& modal) {
              auto* dialog = dynamic_cast<CPropertyPanel*>(&modal);
              ASSERT_NE(dialog, nullptr);
              ran = true;
              wxWindow* isotropic = dialog->Item(10753, 1);
              ASSERT_NE(isotropic, nullptr);
              EXPECT_EQ(isotropic->IsEnabled(), !from_import);
              Click(modal, 2);
            });
    EXPECT_TRUE(ran);
  }
}

// A cylinder-shaped block opens the compact dialog: the capacitor's material or a custom one.
TEST_F(CommandsWindowTest, ACylinderBlockOpensTheCompactDialog) {
  Start();
  {
    CCommit add(Doc(), CommitKind::kEdit, "Add");
    Ref<CCompObj> made(CreateCompObj(kPropsSBL, kGeomCylinder));
    made->Release();
    made->SetName("Capacitor");
    add.Stage(Change::kInserted, made.get());
    Doc().GetRoot()->GetInterior()->AddChild(made.get());
    add.Push();
  }
  WxSession::Pump();
  MakeCurrent("Capacitor");
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "Properties");
  EXPECT_EQ(Items(*dialog, 11085), (std::vector<std::string>{"Typical Electrolytic Capacitor", "Custom"}));
  Click(*dialog, 2);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
}

// A new heat source's dialog (32798): the power-kind popup below its button (no
// "&Transient" taken in a steady run), Joule Heating shows "Edit..." whose dialog runs modal over
// it; OK stores the kind and the current.
TEST_F(CommandsWindowTest, TheHeatSourceDialogChoosesJouleHeatingThroughItsPopup) {
  Start();
  {
    CCommit add(Doc(), CommitKind::kEdit, "Add");
    Ref<CCompObj> made(CreateCompObj(kPropsHS3, kGeomBox));
    made->Release();
    made->SetName("Source");
    add.Stage(Change::kInserted, made.get());
    Doc().GetRoot()->GetInterior()->AddChild(made.get());
    add.Push();
  }
  WxSession::Pump();
  MakeCurrent("Source");
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  auto* source = dynamic_cast<CProps_HSx*>(Doc().GetCurrentObject()->AsCompObj()->GetProps());
  ASSERT_NE(source, nullptr);
  prompt->menu_choices = {PowerTypeItemId(2)};  // Transient
  Click(*dialog, 11302);
  ASSERT_EQ(prompt->menus.size(), 1u);
  EXPECT_EQ(prompt->menus[0], (std::vector<std::pair<int, bool>>{
                                  {PowerTypeItemId(0), true}, {PowerTypeItemId(1), false},
                                  {PowerTypeItemId(2), false}, {PowerTypeItemId(3), false}}));
  EXPECT_FALSE(dialog->Item(11458)->IsShown());
  prompt->menu_choices = {PowerTypeItemId(3)};  // Joule Heating
  Click(*dialog, 11302);
  EXPECT_TRUE(dialog->Item(11458)->IsShown());
  EXPECT_FALSE(dialog->Item(10448)->IsShown());
  InModal([&] { Click(*dialog, 11458); }, [&](wxDialog& joule) {
    EXPECT_EQ(gui::FromWx(joule.GetTitle()), "Joule Heating Properties");
    dynamic_cast<wxTextCtrl*>(joule.FindWindow(11428))->SetValue("2");
    Click(joule, 1);
  });
  EXPECT_EQ(source->powerMode, CProps_HSx::kConstant);  // the dialog's copy only, until OK
  Click(*dialog, 1);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_EQ(source->powerMode, CProps_HSx::kJoule);
  EXPECT_EQ(source->current, 2.0);
}

// A resistor's power as a T curve opens the table dialog above its own, as a heat source's does
// (not the Joule heating dialog); "Edit..." of Joule heating still opens the Joule dialog.
TEST_F(CommandsWindowTest, AResistorsPowerCurveOpensTheTableDialogAndItsJouleHeatingTheJouleDialog) {
  Start();
  {
    CCommit add(Doc(), CommitKind::kEdit, "Add");
    Ref<CCompObj> made(CreateCompObj(kPropsRES, kGeomBox));
    made->Release();
    made->SetName("Resistor");
    add.Stage(Change::kInserted, made.get());
    Doc().GetRoot()->GetInterior()->AddChild(made.get());
    add.Push();
  }
  WxSession::Pump();
  MakeCurrent("Resistor");
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->HelpContext(), 0x20000 + 493);
  prompt->menu_choices = {PowerTypeItemId(1)};  // T Curve
  bool table_shown = false;
  InModal([&] { Click(*dialog, 11302); }, [&](wxDialog& modal) {
    table_shown = dynamic_cast<CLinearFuncDlg*>(&modal) != nullptr;
    EXPECT_EQ(gui::FromWx(modal.GetTitle()), "Temperature Dependent Power = F(T1 - T2)");
    Click(modal, 2);
  });
  EXPECT_TRUE(table_shown);
  prompt->menu_choices = {PowerTypeItemId(3)};  // Joule Heating
  Click(*dialog, 11302);
  InModal([&] { Click(*dialog, 11458); }, [&](wxDialog& joule) {
    EXPECT_EQ(gui::FromWx(joule.GetTitle()), "Joule Heating Properties");
    Click(joule, 2);
  });
  Click(*dialog, 2);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
}

// A probe's colour button offers the chooser through the prompt with the probe's colour; the
// colour chosen shows on the button at once and OK stores it on the probe. The custom colours
// the user keeps are one store for the run, the same the next time the chooser opens.
TEST_F(CommandsWindowTest, AProbesColourButtonChoosesThroughThePromptAndOkStoresTheColour) {
  Start();
  CProps_MPO* probe = nullptr;
  {
    CCommit add(Doc(), CommitKind::kEdit, "Add");
    Ref<CCompObj> made(CreateCompObj(kPropsMPO, kGeomBox));
    made->Release();
    made->SetName("Probe");
    probe = dynamic_cast<CProps_MPO*>(made->GetProps());
    add.Stage(Change::kInserted, made.get());
    Doc().GetRoot()->GetInterior()->AddChild(made.get());
    add.Push();
  }
  ASSERT_NE(probe, nullptr);
  WxSession::Pump();
  MakeCurrent("Probe");
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  const std::int32_t before = probe->lineColor;
  wxWindow* button = dialog->Item(mpo_controls::kColor);
  ASSERT_NE(button, nullptr);
  const std::uint32_t red = 0x0000FF;  // 0x00BBGGRR
  ASSERT_NE(static_cast<std::uint32_t>(before), red);
  // The button hears its own click, as a user's on it.
  const auto click_colour = [](wxWindow& colour_button) {
    wxCommandEvent click(wxEVT_BUTTON, colour_button.GetId());
    click.SetEventObject(&colour_button);
    colour_button.GetEventHandler()->ProcessEvent(click);
  };
  prompt->colours = {red};
  click_colour(*button);
  EXPECT_EQ(prompt->last_initial_colour, static_cast<std::uint32_t>(before));
  EXPECT_EQ(button->GetBackgroundColour(), wxColour(255, 0, 0));
  EXPECT_EQ(probe->lineColor, before) << "the dialog's own until OK";
  std::array<std::uint32_t, 16>* kept = prompt->last_custom_colours;
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ((*kept)[0], red);
  Click(*dialog, 1);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_EQ(probe->lineColor, static_cast<std::int32_t>(red));

  Frame()->SendCommand(32798);
  WxSession::Pump();
  dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  button = dialog->Item(mpo_controls::kColor);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetBackgroundColour(), wxColour(255, 0, 0));
  prompt->last_custom_colours = nullptr;
  click_colour(*button);  // dismissed: nothing changes
  EXPECT_EQ(prompt->last_custom_colours, kept);
  Click(*dialog, 2);
  WxSession::Pump();
  EXPECT_EQ(probe->lineColor, static_cast<std::int32_t>(red));
}

// A plate of an older project holding the cold-plate model: 32798 shows the model as a third
// item with its panel, and OK stores the typed flow under that model.
TEST_F(CommandsWindowTest, AColdPlatePlateOpensItsDialogOnItsOwnModel) {
  Start();
  CProps_PLT* plate = nullptr;
  {
    CCommit add(Doc(), CommitKind::kEdit, "Add");
    Ref<CCompObj> made(CreateCompObj(kPropsPLT, kGeomRect));
    made->Release();
    made->SetName("Plate");
    plate = dynamic_cast<CProps_PLT*>(made->GetProps());
    plate->thermalModel = CProps_PLT::kColdPlate;
    add.Stage(Change::kInserted, made.get());
    Doc().GetRoot()->GetInterior()->AddChild(made.get());
    add.Push();
  }
  WxSession::Pump();
  MakeCurrent("Plate");
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "Plate");
  EXPECT_EQ(Items(*dialog, 10491), (std::vector<std::string>{"Specified Temperature", "Conjugate Heat Transfer",
                                                             "Cold Plate"}));
  EXPECT_TRUE(dialog->Panel(2)->IsShown());
  auto* flow = dynamic_cast<wxTextCtrl*>(dialog->Item(10395, 2));
  ASSERT_NE(flow, nullptr);
  const common::CUnitsCategory& flows = app.Context().Units().Category(28);
  flow->SetValue(wxString::Format("%.12g", flows.units[static_cast<std::size_t>(flows.current)].FromSI(2.5e-6, false)));
  Click(*dialog, 1);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_EQ(plate->thermalModel, CProps_PLT::kColdPlate);
  EXPECT_NEAR(plate->flowRate, 2.5e-6, 1e-12);
}

// Several plates or blocks at once: the power variant runs modal on the set alone and gives back
// "Distribute Power among selected components" as the user set it; Cancel gives none.
TEST_F(CommandsWindowTest, SeveralPlatesOrBlocksGiveBackTheDistributeSwitchTheUserSet) {
  Start();
  CProps_PLT plate;
  CProps_SBL block;
  for (CModelProps* set : {static_cast<CModelProps*>(&plate), static_cast<CModelProps*>(&block)}) {
    ASSERT_TRUE(CanEditSelected(*set));
    for (const bool ok : {true, false}) {
      std::int32_t out = -1;
      bool done = false;
      InModal([&] { done = EditSelected(*set, &Doc(), 0, out, nullptr); }, [&](wxDialog& dialog) {
        auto* panel = dynamic_cast<CPropertyPanel*>(&dialog);
        ASSERT_NE(panel, nullptr);
        auto* distribute = dynamic_cast<wxCheckBox*>(panel->Item(10741, 1));
        ASSERT_NE(distribute, nullptr);
        EXPECT_NE(panel->Item(11302, 1), nullptr) << "the power kinds' drop-down";
        EXPECT_FALSE(distribute->GetValue());
        distribute->SetValue(true);
        wxCommandEvent toggled(wxEVT_CHECKBOX, 10741);
        toggled.SetEventObject(distribute);
        toggled.SetInt(1);
        distribute->GetEventHandler()->ProcessEvent(toggled);
        Click(dialog, ok ? 1 : 2);
      });
      EXPECT_EQ(done, ok) << set->GetKind();
      EXPECT_EQ(out, ok ? 1 : 0) << set->GetKind();
    }
  }
}

// A free name needs no dialog; a name in use opens "Name Conflict" with a numbered proposal, and
// a typed name in use keeps it open with a proposal for that one.
TEST_F(CommandsWindowTest, ANameInUseIsResolvedThroughTheNameConflictDialog) {
  Start();
  const CNodeNameChecker checker(Doc().GetRoot()->GetInterior(), nullptr);
  std::string result;
  EXPECT_EQ(ResolveNameConflict(checker, "Fresh", result, nullptr), 1);
  EXPECT_EQ(result, "Fresh");
  int answer = -1;
  InModal([&] { answer = ResolveNameConflict(checker, "Block", result, nullptr); }, [&](wxDialog& dialog) {
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Name Conflict");
    auto* name = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10268));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(gui::FromWx(name->GetValue()), "Block-1");
    name->SetValue("Block");
    Click(dialog, wxID_OK);
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_EQ(gui::FromWx(dynamic_cast<wxStaticText*>(dialog.FindWindow(10269))->GetLabel()),
              "'Block' name is already used.\n&Rename to:");
    name->SetValue("Other");
    Click(dialog, wxID_OK);
  });
  EXPECT_EQ(answer, 2);
  EXPECT_EQ(result, "Other");
}

// File > Export > STL File... shows the file control in save mode with the units of length
// (the current one chosen), the two formats and the one-file box, its button "&Export"; STL
// Ascii reaches the exporter as binary false. A file that is there is replaced only after Yes;
// No leaves the dialog open for another name.
TEST_F(CommandsWindowTest, TheStlExportDialogShowsItsOptionsAndHandsThemOn) {
  Start();
  RecordExports();
  ASSERT_NE(Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kExportStl)), nullptr);
  const common::CUnitsTable& units = app.Context().Units();
  const std::string existing = folder / "model.stl";
  std::ofstream(existing) << "old";
  bool stayed_open = false;
  InModal([&] { Frame()->SendCommand(cmd::kExportStl); }, [&](wxDialog& dialog) {
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Export Model in STL Format");
    EXPECT_EQ(gui::FromWx(dialog.FindWindow(wxID_OK)->GetLabel()), "&Export");
    auto* files = dynamic_cast<CExportModelDialog&>(dialog).Files();
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(files->HasFlag(wxFC_SAVE));
    EXPECT_EQ(gui::FromWx(files->GetFilename()), "box");  // the project's name, its extension gone
    std::vector<std::string> lengths;
    for (const common::CUnitDef& unit : units.Category(9).units) lengths.push_back(unit.name);  // Length
    EXPECT_EQ(Items(dialog, kExportUnitsList), lengths);
    EXPECT_EQ(dynamic_cast<wxChoice*>(dialog.FindWindow(kExportUnitsList))->GetSelection(), units.Category(9).current);
    EXPECT_EQ(Items(dialog, kExportFormatList), (std::vector<std::string>{"STL Binary", "STL Ascii"}));
    EXPECT_EQ(dynamic_cast<wxChoice*>(dialog.FindWindow(kExportFormatList))->GetSelection(), 0);
    auto* single = dynamic_cast<wxCheckBox*>(dialog.FindWindow(kExportSingleFileBox));
    ASSERT_NE(single, nullptr);
    EXPECT_FALSE(single->GetValue());
    EXPECT_EQ(gui::FromWx(single->GetLabel()), "Save &all components in a single file");
    Choose(dialog, kExportFormatList, 1);
    Choose(dialog, kExportUnitsList, static_cast<int>(lengths.size()) - 1);
    files->SetDirectory(gui::ToWx(folder.path()));
    files->SetFilename("model");  // the extension comes with the format's filter
    prompt->answers.push_back(gui::Answer::no);
    Click(dialog, wxID_OK);
    stayed_open = dialog.IsModal();
    EXPECT_EQ(prompt->messages.size(), 1u);
    prompt->answers.push_back(gui::Answer::yes);
    Click(dialog, wxID_OK);
    EXPECT_FALSE(dialog.IsModal());
  });
  EXPECT_TRUE(stayed_open);
  ASSERT_EQ(prompt->messages.size(), 2u);
  EXPECT_EQ(prompt->messages[0].text, existing + " already exists.\nDo you want to replace it?");
  ASSERT_EQ(exports.size(), 1u);
  EXPECT_EQ(exports[0].kind, "stl");
  EXPECT_EQ(exports[0].path, existing);
  EXPECT_FALSE(exports[0].binary);
  EXPECT_FALSE(exports[0].single);
  EXPECT_EQ(exports[0].unit, static_cast<int>(units.Category(9).units.size()) - 1);

  // Cancel exports nothing.
  InModal([&] { Frame()->SendCommand(cmd::kExportStl); }, [&](wxDialog& dialog) { Click(dialog, wxID_CANCEL); });
  EXPECT_EQ(exports.size(), 1u);
}

// File > Export > STEP File... offers the units alone, with "&Export"; IDF File... asks for a
// folder, starting in the project's, and writes the board's two files there.
TEST_F(CommandsWindowTest, TheStepExportDialogShowsTheUnitsAloneAndTheIdfExportAsksForAFolder) {
  Start();
  RecordExports();
  InModal([&] { Frame()->SendCommand(cmd::kExportStep); }, [&](wxDialog& dialog) {
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Export Model in STEP Format");
    EXPECT_EQ(gui::FromWx(dialog.FindWindow(wxID_OK)->GetLabel()), "&Export");
    const std::vector<std::string> units = Items(dialog, kExportUnitsList);
    EXPECT_NE(std::find(units.begin(), units.end(), "mm"), units.end());
    EXPECT_EQ(dialog.FindWindow(kExportFormatList), nullptr);
    EXPECT_EQ(dialog.FindWindow(kExportSingleFileBox), nullptr);
    auto* files = dynamic_cast<CExportModelDialog&>(dialog).Files();
    files->SetDirectory(gui::ToWx(folder.path()));
    files->SetFilename("model");
    Click(dialog, wxID_OK);
  });
  ASSERT_EQ(exports.size(), 1u);
  EXPECT_EQ(exports[0].kind, "step");
  EXPECT_EQ(exports[0].path, folder / "model.step");
  EXPECT_EQ(exports[0].unit, app.Context().Units().Category(9).current);

  wxMenuItem* idf = Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kExportIdf));
  ASSERT_NE(idf, nullptr);
  EXPECT_EQ(gui::FromWx(idf->GetItemLabel()), "&IDF File...");
  Ref<CNewPcbObj> board(new CNewPcbObj);
  board->SetName("Main");
  Doc().GetRoot()->GetInterior()->AddChild(board.get());
  const fs::path out = folder / "idf";
  fs::create_directory(out);
  prompt->folders.push_back(out.string());
  Frame()->SendCommand(cmd::kExportIdf);
  ASSERT_EQ(prompt->folder_requests.size(), 1u);
  EXPECT_EQ(prompt->folder_requests[0].title,
            "Please select a directory where IDF board and components files will be placed.");
  EXPECT_TRUE(fs::equivalent(prompt->folder_requests[0].initial_folder, folder.path()));
  EXPECT_TRUE(fs::exists(out / "Main.brd"));
  EXPECT_TRUE(fs::exists(out / "Main.lib"));
}

// File > Write Report File: the chooser starts at the report settings' file with its two types;
// a bare name typed with the XML type gets ".xml" and the report written there is XML; Cancel
// writes nothing.
TEST_F(CommandsWindowTest, WriteReportFileWritesTheTypedNameInTheChosenType) {
  Start();
  const std::string bare = folder / "report";
  InModal([&] { Frame()->SendCommand(cmd::kWriteReportFile); },
          [&](wxDialog& dialog) {
            EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Write Report File");
            auto* name = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1152));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(gui::FromWx(name->GetValue()), Doc().GetProjectSettings()->ReportFile().GetFullPath());
            EXPECT_EQ(Items(dialog, 1136),
                      (std::vector<std::string>{"HTML Report Files (*.htm,*.html)", "XML Report Files (*.xml)"}));
            name->SetValue(gui::ToWx(bare));
            Choose(dialog, 1136, 1);
            Click(dialog, 1);
            EXPECT_FALSE(dialog.IsModal());
          });
  std::ifstream in(bare + ".xml");
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\"?>\n<report>\n", 0), 0u) << xml.substr(0, 200);
  EXPECT_FALSE(fs::exists(bare + ".htm"));

  InModal([&] { Frame()->SendCommand(cmd::kWriteReportFile); },
          [&](wxDialog& dialog) {
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1152))->SetValue(gui::ToWx(folder / "cancelled.htm"));
            Click(dialog, 2);
            EXPECT_FALSE(dialog.IsModal());
          });
  EXPECT_FALSE(fs::exists(folder / "cancelled.htm"));
}

// The board components library's rows reach its manager from the main frame: Open takes the
// file chosen, Close is offered then, Save only once the library changed.
TEST_F(CommandsWindowTest, TheBoardLibraryRowsReachItsManager) {
  Start();
  const std::string path = folder / "parts.pcblib";
  CPcbLib made;
  made.New();
  ASSERT_TRUE(made.Save(path));
  const auto state = [this](int id) { return gui::QueryCommand(*Frame(), Toolkit(id)); };
  EXPECT_FALSE(state(cmd::kClosePcbLibrary).enabled);
  prompt->files.push_back(path);
  Frame()->SendCommand(cmd::kOpenPcbLibrary);
  ASSERT_TRUE(app.PcbComponentsLibrary().IsOpen());
  EXPECT_EQ(app.PcbComponentsLibrary().PathName(), path);
  EXPECT_TRUE(state(cmd::kClosePcbLibrary).enabled);
  EXPECT_FALSE(state(cmd::kSavePcbLibrary).enabled);
  app.PcbComponentsLibrary().Library()->modified = 1;
  EXPECT_TRUE(state(cmd::kSavePcbLibrary).enabled);
}

// A table of many racks copied to the desktop's clipboard reaches the rack reader whole: every
// rack, the last row's last cell (no tab after it) included.
TEST_F(CommandsWindowTest, ARackTableOnTheClipboardReachesTheReaderWhole) {
  Start();
  std::vector<RackRecord> made;
  SetRackMaker([&made](CKelviaDoc&, const RackRecord& record) {
    made.push_back(record);
    Ref<CNodeObj> rack(CreateCompObj(kPropsSBL, kGeomBox));
    rack->Release();
    return rack;
  });
  constexpr int kRacks = 400;
  std::string table = "Racks\r\nName\tHeight\tWidth\tDepth\tAirflow\tInlet\tCutout\r\n";
  for (int i = 0; i < kRacks; ++i)
    table += "R" + std::to_string(i) + "\t84\t24\t42\tfront-rear\t80\t" + std::to_string(i + 1) + "\r\n";
  table += "End of Racks";
  // The clipboard is the X server's, shared with the programs running beside this one: a table
  // another one replaced before it was read is put there again.
  for (int attempt = 0; attempt < 5 && made.size() != kRacks; ++attempt) {
    made.clear();
    ASSERT_TRUE(common::CopyTextToClipboard(table));
    Frame()->SendCommand(cmd::kRackImport);
  }
  ASSERT_EQ(made.size(), static_cast<std::size_t>(kRacks));
  EXPECT_EQ(made.front().name, "R0");
  EXPECT_EQ(made.back().name, "R" + std::to_string(kRacks - 1));
  EXPECT_NEAR(made.back().cableCutoutArea, kRacks * 0.0254 * 0.0254, 1e-12);
  EXPECT_NEAR(made.back().height, 84 * 0.0254, 1e-12);
}


// Tools > Materials... opens the editor: a built-in material's values added to the library under
// a new name, and the same name again through "Name Conflict".
TEST_F(CommandsWindowTest, TheMaterialsEditorAddsToTheOpenLibrary) {
  Start();
  wxMenuItem* item = Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kMaterials));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(gui::FromWx(item->GetItemLabel()), "&Materials...");
  const CMaterialsContainer& library = *app.MaterialsLibraryOpen()->GetContent();
  const std::int32_t before = library.GetCount();
  InModal([&] { Frame()->SendCommand(cmd::kMaterials); }, [&](wxDialog& dialog) {
    auto* editor = dynamic_cast<CEditMaterialsDlg*>(&dialog);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Materials Library");
    wxTreeCtrl& tree = editor->Tree();
    const wxTreeItemId paraffin = Find(tree, tree.GetRootItem(), "Paraffin");
    ASSERT_TRUE(paraffin.IsOk());
    tree.SelectItem(paraffin);
    WxSession::Pump();
    ASSERT_NE(editor->Current(), nullptr);
    EXPECT_FALSE(dialog.FindWindow(12514)->IsEnabled()) << "a built-in material is read-only";
    // A PCM's pictures, the folder's above it.
    EXPECT_EQ(tree.GetItemImage(paraffin), 11);
    EXPECT_EQ(tree.GetItemImage(paraffin, wxTreeItemIcon_Selected), 12);
    EXPECT_EQ(tree.GetItemImage(tree.GetItemParent(paraffin)), 1);
    // The melting temperature's label changes the unit: the value is shown again in °C.
    auto* melting = dynamic_cast<wxTextCtrl*>(editor->FindWindow(12543));
    ASSERT_NE(melting, nullptr);
    double kelvin = 0, celsius = 0;
    ASSERT_TRUE(melting->GetValue().ToCDouble(&kelvin)) << gui::FromWx(melting->GetValue());
    common::CUnitLabel* label = editor->UnitLabel(4, 12543);
    ASSERT_NE(label, nullptr);
    prompt->menu_choices = {2};  // the temperature's second unit, °C
    label->ClickAt(label->UnitRect().GetLeft() + 1);
    ASSERT_TRUE(melting->GetValue().ToCDouble(&celsius)) << gui::FromWx(melting->GetValue());
    EXPECT_NEAR(celsius, kelvin - 273.15, 1e-6 * kelvin);
    EXPECT_EQ(app.Context().Units().Category(unit_categories::kTemperature).current, 1);
    wxTreeItemIdValue cookie;
    wxTreeItemId library_root = tree.GetFirstChild(tree.GetRootItem(), cookie);
    library_root = tree.GetNextChild(tree.GetRootItem(), cookie);
    ASSERT_TRUE(library_root.IsOk());
    tree.SelectItem(library_root);
    WxSession::Pump();
    auto* name = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(12514));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->IsEnabled());
    name->SetValue("Wax");
    Click(dialog, 12508);
    EXPECT_EQ(library.GetCount(), before + 1);
    // The library's branch is built again after every change.
    (void)tree.GetFirstChild(tree.GetRootItem(), cookie);
    library_root = tree.GetNextChild(tree.GetRootItem(), cookie);
    EXPECT_TRUE(Find(tree, library_root, "Wax").IsOk());
    EXPECT_EQ(tree.GetSelection(), Find(tree, library_root, "Wax")) << "the added material is selected";
    InModal([&] { Click(dialog, 12508); }, [&](wxDialog& conflict) {
      EXPECT_EQ(gui::FromWx(conflict.GetTitle()), "Name Conflict");
      Click(conflict, wxID_OK);  // its proposal
    });
    EXPECT_EQ(library.GetCount(), before + 2);
    EXPECT_EQ(library.GetAt(library.GetCount() - 1)->name, "Wax-1");
    // A drag of the built-in Paraffin: its cursor over the library, with and without Ctrl, and
    // over the catalogue; the drop on the library's root copies it there.
    const wxTreeItemId standard_root = tree.GetFirstChild(tree.GetRootItem(), cookie);
    library_root = tree.GetNextChild(tree.GetRootItem(), cookie);
    const wxTreeItemId wax = Find(tree, library_root, "Wax");
    ASSERT_TRUE(wax.IsOk());
    wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, &tree, Find(tree, tree.GetRootItem(), "Paraffin"));
    tree.GetEventHandler()->ProcessEvent(begin);
    wxRect over;
    ASSERT_TRUE(tree.GetBoundingRect(wax, over, true));
    editor->DragOver(over.GetPosition() + wxPoint(2, 2), false);
    EXPECT_EQ(editor->DragCursor(), 119);
    editor->DragOver(over.GetPosition() + wxPoint(2, 2), true);
    EXPECT_EQ(editor->DragCursor(), 120);
    wxRect standard;
    ASSERT_TRUE(tree.GetBoundingRect(standard_root, standard, true));
    editor->DragOver(standard.GetPosition() + wxPoint(2, 2), false);
    EXPECT_EQ(editor->DragCursor(), 0);
    wxTreeEvent drop(wxEVT_TREE_END_DRAG, &tree, library_root);
    tree.GetEventHandler()->ProcessEvent(drop);
    EXPECT_EQ(library.GetCount(), before + 3);
    EXPECT_EQ(editor->DragCursor(), 0);
    Click(dialog, wxID_CANCEL);
  });
  EXPECT_EQ(app.MaterialsLibraryOpen()->modified, 1);
}

// The editor's library file menu, as the user reaches it: a material added and a built-in one
// dropped into the library, Save Library As..., then New Library empties the branch and Open
// Library... shows both again as read back from the file.
TEST_F(CommandsWindowTest, TheMaterialsEditorsSavedLibraryOpensAgainWithItsMaterials) {
  Start();
  const std::string file = (fs::path(folder.path()) / "mine.mat").string();
  InModal([&] { Frame()->SendCommand(cmd::kMaterials); }, [&](wxDialog& dialog) {
    auto* editor = dynamic_cast<CEditMaterialsDlg*>(&dialog);
    ASSERT_NE(editor, nullptr);
    wxTreeCtrl& tree = editor->Tree();
    const auto library_root = [&] {
      wxTreeItemIdValue cookie;
      (void)tree.GetFirstChild(tree.GetRootItem(), cookie);
      return tree.GetNextChild(tree.GetRootItem(), cookie);
    };
    tree.SelectItem(Find(tree, tree.GetRootItem(), "Paraffin"));  // its values for the new one
    WxSession::Pump();
    tree.SelectItem(library_root());
    WxSession::Pump();
    dynamic_cast<wxTextCtrl*>(dialog.FindWindow(12514))->SetValue("Wax");
    Click(dialog, 12508);
    wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, &tree, Find(tree, tree.GetRootItem(), "Paraffin"));
    tree.GetEventHandler()->ProcessEvent(begin);
    wxTreeEvent drop(wxEVT_TREE_END_DRAG, &tree, library_root());
    tree.GetEventHandler()->ProcessEvent(drop);
    ASSERT_TRUE(Find(tree, library_root(), "Paraffin").IsOk());

    prompt->menu_choices = {LibraryMenuItemId(3)};  // Save Library As...
    prompt->files = {file};
    Click(dialog, 12512);
    ASSERT_TRUE(fs::exists(file));
    prompt->menu_choices = {LibraryMenuItemId(0)};  // New Library
    Click(dialog, 12512);
    EXPECT_FALSE(Find(tree, library_root(), "Wax").IsOk());
    prompt->menu_choices = {LibraryMenuItemId(1)};  // Open Library...
    prompt->files = {file};
    Click(dialog, 12512);
    const wxTreeItemId wax = Find(tree, library_root(), "Wax"), paraffin = Find(tree, library_root(), "Paraffin");
    ASSERT_TRUE(wax.IsOk());
    ASSERT_TRUE(paraffin.IsOk());
    EXPECT_EQ(tree.GetItemImage(paraffin), 11);  // read back as a PCM
    EXPECT_TRUE(prompt->messages.empty());
    Click(dialog, wxID_CANCEL);
  });
  EXPECT_EQ(app.MaterialsLibrary().PathName(), file);
}

// The title and the text of the page the help viewer shows (empty while none).
std::pair<std::string, std::string> ShownHelpPage(BoardwiseApp& boardwise) {
  wxHtmlHelpController* help = boardwise.Help()->Controller();
  wxHtmlHelpWindow* window = help != nullptr ? help->GetHelpWindow() : nullptr;
  if (window == nullptr || window->GetHtmlWindow() == nullptr) return {};
  std::string text = gui::FromWx(window->GetHtmlWindow()->ToText());
  text = text.substr(std::min(text.size(), text.find_first_not_of(" \n\t")));
  return {gui::FromWx(help->GetFrame()->GetTitle()), text};
}

int PressF1In(wxWindow* window) {
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = WXK_F1;
  key.SetEventObject(window);
  return gui::TheApp().FilterEvent(key);
}

// The built book from docs/help/boardwise: Help Topics opens the main window's page, and F1 in
// each window the page of that window (the viewer's title and the page's heading): the bars,
// grid mode and its bar, the monitor, Model Check and the property dialogs; the Joule heating
// dialog above a heat source's asks for the heat source's page. No "doesn't exist" on the way.
TEST_F(CommandsWindowTest, HelpTopicsAndF1InEachWindowShowItsPageOfTheBuiltBook) {
#ifndef SUITE_HELP_BOOKS
  GTEST_SKIP() << "this build has no help books (python3-markdown, scripts/setup)";
#endif
  Start();
  {
    CCommit add(Doc(), CommitKind::kEdit, "Add");
    for (auto [kind, geometry, name] : {std::tuple{kPropsHS3, kGeomBox, "Source"},
                                        std::tuple{kPropsSBL, kGeomCylinder, "Capacitor"}}) {
      Ref<CCompObj> made(CreateCompObj(kind, geometry));
      made->Release();
      made->SetName(name);
      add.Stage(Change::kInserted, made.get());
      Doc().GetRoot()->GetInterior()->AddChild(made.get());
    }
    add.Push();
  }
  WxSession::Pump();
  boardwise->SetHelpBook(BOARDWISE_HELP_BOOK);
  const auto expect_page = [&](const std::string& title, const std::string& where) {
    ASSERT_TRUE(WxSession::PumpUntil([&] { return ShownHelpPage(*boardwise).second.rfind(title, 0) == 0; }))
        << where << ": " << ShownHelpPage(*boardwise).second.substr(0, 40);
    EXPECT_NE(ShownHelpPage(*boardwise).first.find(title), std::string::npos) << where;
  };
  Frame()->SendCommand(cmd::kHelpTopics);
  ASSERT_NO_FATAL_FAILURE(expect_page("The main window", "Help Topics"));

  const auto property_dialog = [&](const char* name) -> wxWindow* {
    if (wxWindow* open = Doc().GetObjectDialog()) {  // one object's dialog at a time
      Click(*open, 2);  // Cancel
      WxSession::Pump();
    }
    MakeCurrent(name);
    Frame()->SendCommand(32798);
    WxSession::Pump();
    return Doc().GetObjectDialog();
  };
  struct Case {
    const char* where;
    std::function<wxWindow*()> window;
    const char* page;
  };
  const Case cases[] = {
      {"the main window", [&] { return Frame()->Panels(); }, "The main window"},
      {"the objects manager", [&] { return Frame()->ObjectsManager()->Tree(); }, "The objects manager"},
      {"the Main bar", [&] { return Frame()->Bars().Bar("Main"); }, "The bars"},
      {"the control bar", [&] { return Frame()->ControlBar(); }, "The bars"},
      {"the STL import window", [&]() -> wxWindow* {
         Frame()->SendCommand(cmd::kImportStl);
         return Frame()->ImportWindow() != nullptr ? Frame()->ImportWindow()->Tree() : nullptr;
       }, "Importing STL files"},
      {"the import window in STEP mode", [&]() -> wxWindow* {
         Frame()->SendCommand(cmd::kImportStep);
         return Frame()->ImportWindow() != nullptr ? Frame()->ImportWindow()->Preview() : nullptr;
       }, "Importing STEP files"},
      {"the solid block dialog", [&] { return property_dialog("Block"); }, "The solid block dialog"},
      {"the cylinder's compact dialog", [&] { return property_dialog("Capacitor"); }, "The solid block dialog"},
      {"the heat source dialog", [&] { return property_dialog("Source"); }, "The heat source dialog"},
      {"the monitor", [&] {
         Frame()->ShowMonitor(true);
         return Frame()->Monitor();
       }, "The convergence monitor"},
      {"Model Check", [&] {
         Frame()->ShowModelCheck();
         return Frame()->ModelCheckWindow();
       }, "Model Check"},
      {"the main window in grid mode", [&]() -> wxWindow* {
         Doc().hasModelConflicts = nullptr;  // the parts stand anywhere: grid mode is what is asked
         Frame()->SendCommand(cmd::kGridMode);
         Frame()->UpdateBars();
         return Doc().GetEditMode() == 2 ? Frame()->Panels() : nullptr;
       }, "Grid mode"},
      {"the grid mode bar", [&] { return Frame()->GridModeBar(); }, "Grid mode"},
      {"Global Settings", [&]() -> wxWindow* {
         Frame()->SendCommand(cmd::kBuildMode);
         Frame()->SendCommand(32868);
         return OpenGlobalSettings(Frame()->Windows());
       }, "Global Settings"},
      {"the heat sink dialog", [&]() -> wxWindow* {
         if (CPropertyPanel* sheet = OpenGlobalSettings(Frame()->Windows())) sheet->Close(true);
         if (wxWindow* open = Doc().GetObjectDialog()) Click(*open, 2);
         WxSession::Pump();
         MakeCurrent("Block");
         Frame()->SendCommand(32949);
         WxSession::Pump();
         Frame()->SendCommand(32798);
         WxSession::Pump();
         return Doc().GetObjectDialog();
       }, "The heat sink dialog"},
  };
  for (const Case& c : cases) {
    wxWindow* window = c.window();
    ASSERT_NE(window, nullptr) << c.where;
    EXPECT_EQ(PressF1In(window), wxEventFilter::Event_Processed) << c.where;
    ASSERT_NO_FATAL_FAILURE(expect_page(c.page, c.where));
  }
  Frame()->SendCommand(cmd::kBuildMode);

  // The Joule heating dialog, modal above the heat source's.
  auto* source = dynamic_cast<CPropertyPanel*>(property_dialog("Source"));
  ASSERT_NE(source, nullptr);
  prompt->menu_choices = {PowerTypeItemId(3)};  // Joule Heating
  Click(*source, 11302);
  InModal([&] { Click(*source, 11458); }, [&](wxDialog& joule) {
    // The viewer is not pumped here (the modal loop holds the other windows): the topic only.
    EXPECT_EQ(Frame()->HelpContextOf(joule.FindWindow(2)), kHeatSourceHelpContext);
    Click(joule, 2);
  });
  Click(*source, 2);
  WxSession::Pump();

  // Edit → Notes: with the book its Help asks for the notes' page (which the book has, below).
  MakeCurrent("Block");
  std::vector<int> helped;
  const auto show_help = std::exchange(Frame()->show_help, [&](int context) { helped.push_back(context); });
  InModal([&] { Frame()->SendCommand(cmd::kObjectNotes); }, [&](wxDialog& notes) {
    wxWindow* help = notes.FindWindow(wxID_HELP);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->IsEnabled());
    Click(notes, wxID_HELP);
    Click(notes, 2);
  });
  Frame()->show_help = show_help;
  EXPECT_EQ(helped, std::vector<int>{notes_controls::kHelpContext});

  // Every topic the program asks for is in the book.
  for (int context : ModellerHelpContexts()) EXPECT_TRUE(boardwise->Help()->ShowTopic(context)) << std::hex << context;
  EXPECT_TRUE(prompt->messages.empty());
  wxWindow* viewer = boardwise->Help()->Controller()->GetFrame();
  ASSERT_TRUE(WxSession::CloseAsItsUserDoes(viewer));
  WxSession::PumpUntil([&] { return boardwise->Help()->Controller()->GetFrame() == nullptr; }, 1000);
}

// Package > Global Settings... opens the modeless sheet once: a second request raises it on the
// page asked for; a value typed on a page not shown is stored by OK, which closes the sheet.
TEST_F(CommandsWindowTest, GlobalSettingsOpensOnceAndItsOkStoresTheTypedValues) {
  Start();
  wxMenuItem* item = Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kGlobalConditions));
  ASSERT_NE(item, nullptr);
  Frame()->SendCommand(cmd::kGlobalConditions);
  WxSession::Pump();
  CPropertyPanel* sheet = OpenGlobalSettings(Frame()->Windows());
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->IsShown());
  EXPECT_FALSE(sheet->IsModal());
  EXPECT_EQ(gui::FromWx(sheet->GetTitle()), "Global Settings");
  auto* tabs = dynamic_cast<wxChoice*>(sheet->FindWindow(12320));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->GetSelection(), 0);
  app.Context().globalConditionsPage = 3;  // as the 3D view's sun marker asks
  Frame()->SendCommand(cmd::kGlobalConditions);
  WxSession::Pump();
  EXPECT_EQ(OpenGlobalSettings(Frame()->Windows()), sheet);
  EXPECT_EQ(tabs->GetSelection(), 3);
  EXPECT_TRUE(sheet->FindWindow(10177)->IsShownOnScreen());
  EXPECT_FALSE(sheet->FindWindow(10190)->IsShownOnScreen());
  EXPECT_EQ(app.Context().globalConditionsPage, -1);
  auto* gravity = dynamic_cast<wxTextCtrl*>(sheet->FindWindow(10172));
  ASSERT_NE(gravity, nullptr);
  gravity->SetValue("-1");
  Click(*sheet, 1);
  WxSession::PumpUntil([this] { return OpenGlobalSettings(Frame()->Windows()) == nullptr; });
  EXPECT_EQ(OpenGlobalSettings(Frame()->Windows()), nullptr);
  EXPECT_DOUBLE_EQ(Doc().GetGlobalSettings()->fGVector[1], -1.0);
  EXPECT_TRUE(Doc().IsModified());
}

// The Heat Transfer page's radiation list draws its own rows: with a grid zone that is no HTC
// zone "Fast" is drawn in the grey-text colour (no pixel of it as dark as the other rows' text)
// and choosing it keeps the choice shown.
TEST_F(CommandsWindowTest, GlobalSettingsRadiationListGreysFastOverAPlainZone) {
  furnish = [](CKelviaDoc& doc) {
    grid_testing::AddZone(doc.GetRoot()->GetInterior(), grid_testing::Box(0.01, 0.01, 0.01, 0.03, 0.03, 0.03), false);
  };
  Start();
  app.Context().globalConditionsPage = 3;
  Frame()->SendCommand(cmd::kGlobalConditions);
  WxSession::Pump();
  CPropertyPanel* sheet = OpenGlobalSettings(Frame()->Windows());
  ASSERT_NE(sheet, nullptr);
  auto* list = dynamic_cast<CGreyedChoice*>(sheet->FindWindow(10195));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->IsShownOnScreen());
  EXPECT_TRUE(list->IsGreyed(1));
  EXPECT_FALSE(list->IsGreyed(0));
  EXPECT_FALSE(list->IsGreyed(2));
  // The darkest pixel of a row's picture: its text's.
  const auto picture = [&](int item, int flags, wxColour& corner) {
    wxBitmap bitmap(90, 16, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(list->GetFont());
    list->OnDrawItem(dc, wxRect(0, 0, 90, 16), item, flags);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    corner = wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
    int darkest = 3 * 255;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        darkest = std::min(darkest, image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y));
    return darkest;
  };
  const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW), grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  wxColour corner;
  const int fast = picture(1, 0, corner);
  EXPECT_EQ(corner.GetRGB(), window.GetRGB());
  const int advanced = picture(2, 0, corner);
  EXPECT_GE(fast, grey.Red() + grey.Green() + grey.Blue() - 6);
  EXPECT_LT(advanced, fast);
  picture(1, wxODCB_PAINTING_SELECTED, corner);
  EXPECT_EQ(corner.GetRGB(), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT).GetRGB());
  const int shown = list->GetSelection();
  ASSERT_NE(shown, 1);
  list->SetSelection(1);
  wxCommandEvent chosen(wxEVT_COMBOBOX, 10195);
  chosen.SetEventObject(list);
  chosen.SetInt(1);
  list->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_EQ(list->GetSelection(), shown);
  Click(*sheet, 2);
  WxSession::PumpUntil([this] { return OpenGlobalSettings(Frame()->Windows()) == nullptr; });
}

// A new project while Global Settings is open closes the sheet as its Cancel first: it points
// into the settings the new project replaces.
TEST_F(CommandsWindowTest, ANewProjectClosesTheOpenGlobalSettingsFirst) {
  Start();
  Frame()->SendCommand(cmd::kGlobalConditions);
  WxSession::Pump();
  ASSERT_NE(OpenGlobalSettings(Frame()->Windows()), nullptr);
  Frame()->SendCommand(cmd::kNew);
  WxSession::PumpUntil([this] { return OpenGlobalSettings(Frame()->Windows()) == nullptr; });
  EXPECT_EQ(OpenGlobalSettings(Frame()->Windows()), nullptr);
  ASSERT_NE(Doc().GetGlobalSettings(), nullptr);
  EXPECT_FALSE(Doc().IsModified()) << "the old project's closing mark stays with it";
  // The next request makes a sheet over the new project's settings; it is left open for the
  // program's end.
  Frame()->SendCommand(cmd::kGlobalConditions);
  WxSession::Pump();
  ASSERT_NE(OpenGlobalSettings(Frame()->Windows()), nullptr);
  EXPECT_TRUE(OpenGlobalSettings(Frame()->Windows())->IsShown());
}

// Tools > Expert > Solver Settings... runs its sheet modally: the tab row reaches the second
// page, whose all-cores box shows "All", and OK stores it and marks the project.
TEST_F(CommandsWindowTest, SolverSettingsStoresAllCoresFromItsSecondPage) {
  Start();
  Doc().GetSolverSettings()->cpuCores = 2;
  Doc().SetModifiedFlag(false);
  ASSERT_NE(Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kSolverSettings)), nullptr);
  InModal([&] { Frame()->SendCommand(cmd::kSolverSettings); }, [&](wxDialog& dialog) {
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Solver Settings");
    EXPECT_EQ(Items(dialog, 12320), (std::vector<std::string>{"Steady/Transient", "Solver Selection", "Plot File", "Restart File"}));
    Choose(dialog, 12320, 1);
    auto* cores = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(11309));
    auto* all = dynamic_cast<wxCheckBox*>(dialog.FindWindow(11310));
    ASSERT_NE(cores, nullptr);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(gui::FromWx(cores->GetValue()), "2");
    all->SetValue(true);
    wxCommandEvent clicked(wxEVT_CHECKBOX, 11310);
    clicked.SetEventObject(all);
    clicked.SetInt(1);
    all->GetEventHandler()->ProcessEvent(clicked);
    EXPECT_EQ(gui::FromWx(cores->GetValue()), "All");
    EXPECT_FALSE(cores->IsEnabled());
    Click(dialog, 1);
  });
  EXPECT_EQ(Doc().GetSolverSettings()->cpuCores, 0);
  EXPECT_TRUE(Doc().IsModified());
}

// Solve > Optimization Parameters... runs its dialog modally without OK: a parameter typed and
// added joins the list at once and the project's library, the project marked; Close ends it.
TEST_F(CommandsWindowTest, ModelParametersAddsATypedParameterToTheProjectsLibrary) {
  Start();
  Doc().SetModifiedFlag(false);
  ASSERT_NE(Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kModelParameters)), nullptr);
  InModal([&] { Frame()->SendCommand(cmd::kModelParameters); }, [&](wxDialog& dialog) {
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Optimization Parameters");
    ASSERT_NE(dialog.FindWindow(1), nullptr);
    EXPECT_FALSE(dialog.FindWindow(1)->IsShown());
    dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10831))->SetValue("Gap");
    dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10848))->SetValue("4;5");
    Click(dialog, 10838);
    const std::vector<std::string> rows = Items(dialog, 10830);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].substr(0, 4), "Gap\t");
    Click(dialog, 2);
  });
  const CCmdParametersLib& lib = GetCmdParametersLib(Doc());
  ASSERT_EQ(lib.Count(), 1);
  EXPECT_EQ(lib.At(0)->Values(), (std::vector<double>{4, 5}));
  EXPECT_TRUE(Doc().IsModified());
}

// Solve > Parameterization... shows the study's row in its grid (the power's values), a value
// typed in the cell after the last one reaches the row, and Create Map lists one case a value
// under the object's and property's caption.
TEST_F(CommandsWindowTest, ParameterizationShowsTheRowsAndListsTheMapsCases) {
  Start();
  CNodeObj* block = Doc().GetRoot()->GetInterior()->FindChildByName("Block");
  ASSERT_NE(block, nullptr);
  CParametrizationCenter& center = GetParametrizationCenter(Doc());
  COptCaseInstance& row = center.InsertRow(-1, nullptr);
  row.object.reset(block);
  row.property = param_ids::kPower;
  row.parameter->AddValue(2);
  row.parameter->AddValue(3);
  InModal([&] { Frame()->SendCommand(cmd::kParametrization); }, [&](wxDialog& dialog) {
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Parameterization");
    auto* grid = dynamic_cast<wxGrid*>(dialog.FindWindow(11258));
    auto* cases = dynamic_cast<wxListCtrl*>(dialog.FindWindow(11262));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(cases, nullptr);
    ASSERT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(gui::FromWx(grid->GetCellValue(0, 0)), "Block");
    EXPECT_EQ(gui::FromWx(grid->GetCellValue(0, 3)), "3");
    EXPECT_FALSE(grid->IsReadOnly(0, 4));  // one past the last value takes a new one
    EXPECT_TRUE(grid->IsReadOnly(0, 5));
    grid->SetCellValue(0, 4, "4");
    wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, 0, 4);
    grid->GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(row.parameter->Values(), (std::vector<double>{2, 3, 4}));
    Click(dialog, 10011);
    EXPECT_EQ(cases->GetItemCount(), 3);
    wxListItem header;
    header.SetMask(wxLIST_MASK_TEXT);
    cases->GetColumn(1, header);
    EXPECT_EQ(gui::FromWx(header.GetText()).rfind("Block ", 0), 0u);
    Click(dialog, 2);
  });
  EXPECT_EQ(center.CaseCount(), 3);
  // The grid's widths stay with the study: the row heading first, the object column's default.
  ASSERT_GE(center.ColumnWidths().size(), 3u);
  EXPECT_GT(center.ColumnWidths()[1], center.ColumnWidths()[0]);
}

// A single output time typed over a row in Solver Settings: the row list shows the new times
// (it kept the old texts when the count stayed the same), and OK stores them.
TEST_F(CommandsWindowTest, SolverSettingsOutputTimeTypedOverARowRedrawsTheRows) {
  Start();
  CSolverSettings& settings = *Doc().GetSolverSettings();
  settings.temporalBehaviour = 1;
  settings.timeInterval = 10.0;
  settings.timeStep.SetValue(1.0);
  settings.outputTimes = {1.0, 2.0};
  InModal([&] { Frame()->SendCommand(cmd::kSolverSettings); }, [&](wxDialog& dialog) {
    EXPECT_EQ(Items(dialog, 11102), (std::vector<std::string>{"1", "2", ""}));
    Choose(dialog, 12320, 0);  // the page the last sheet was left on may be another
    Choose(dialog, 11102, 0);
    auto* editor = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(11103));
    ASSERT_NE(editor, nullptr);
    editor->SetValue("5");
    Click(dialog, 11104);
    EXPECT_EQ(Items(dialog, 11102), (std::vector<std::string>{"2", "5", ""}));
    EXPECT_TRUE(editor->GetValue().empty());
    Click(dialog, 1);
  });
  EXPECT_EQ(Doc().GetSolverSettings()->outputTimes, (std::vector<double>{2.0, 5.0}));
}

// Ctrl+Shift+H in Solver Settings adds the two multigrid pages to the tab row; the pressure
// page's "Use AMG" follows the Solver Selection page's "Fast".
TEST_F(CommandsWindowTest, SolverSettingsExpertKeysAddTheMultigridPages) {
  Start();
  Doc().GetSolverSettings()->amg[CSolverSettings::kAmgPressure].useAmg = 1;
  InModal([&] { Frame()->SendCommand(cmd::kSolverSettings); }, [&](wxDialog& dialog) {
    EXPECT_EQ(Items(dialog, 12320).size(), 4u);
    wxKeyEvent keys(wxEVT_CHAR_HOOK);
    keys.m_keyCode = 'H';
    keys.SetControlDown(true);
    keys.SetShiftDown(true);
    keys.SetEventObject(&dialog);
    dialog.GetEventHandler()->ProcessEvent(keys);
    EXPECT_EQ(Items(dialog, 12320), (std::vector<std::string>{"Steady/Transient", "Solver Selection", "Plot File",
                                                              "Restart File", "p AMG", "T AMG"}));
    Choose(dialog, 12320, 4);
    auto* sheet = dynamic_cast<CPropertyPanel*>(&dialog);
    ASSERT_NE(sheet, nullptr);
    auto* use = dynamic_cast<wxCheckBox*>(sheet->Item(11369, 4));
    ASSERT_NE(use, nullptr);
    EXPECT_TRUE(use->GetValue());
    EXPECT_TRUE(sheet->Item(11370, 4)->IsEnabled());
    Click(dialog, 2);
  });
}

// Tools > Expert > Grid Settings... runs its sheet modally over the model's zone: the zone list
// and the zone's count line above the pages; an isotropic X factor typed shows on Y and Z, and
// OK stores it on every axis.
TEST_F(CommandsWindowTest, GridSettingsShowsTheZoneAndStoresAnIsotropicFactor) {
  Start();
  Doc().SetModifiedFlag(false);
  ASSERT_NE(Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kGridSettings)), nullptr);
  InModal([&] { Frame()->SendCommand(cmd::kGridSettings); }, [&](wxDialog& dialog) {
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Grid Settings");
    EXPECT_EQ(Items(dialog, 12320), (std::vector<std::string>{"Grid Size", "Parameters"}));
    ASSERT_FALSE(Items(dialog, 22207).empty());
    EXPECT_EQ(Items(dialog, 22207).front(), Doc().GetRoot()->GetName());
    auto* zone = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1963));
    ASSERT_NE(zone, nullptr);
    EXPECT_NE(gui::FromWx(zone->GetValue()).find("(X:"), std::string::npos);
    auto* x = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10118));
    auto* y = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10119));
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_FALSE(y->IsEnabled());
    x->SetValue("1.4");
    EXPECT_EQ(gui::FromWx(y->GetValue()), "1.4");
    Click(dialog, 1);
  });
  for (const TNodesDistribAxis& a : Doc().GetRoot()->GetObjectGrid()->GetSettings()->NodesDistrib.Data)
    EXPECT_DOUBLE_EQ(a.ChangeFactor, 1.4);
  EXPECT_TRUE(Doc().IsModified());
}

// In grid mode the sheet has Apply: it stores the zone's settings, the grid is made anew (the
// status line's cell count) and the sheet goes on; Cancel after it keeps the applied grid. The
// X field takes the cells typed: 500 of them along X at even spacing (a growing one reaches
// fewer), while Y and Z stay near what they were.
TEST_F(CommandsWindowTest, GridSettingsApplyInGridModeRegeneratesTheGrid) {
  Start();
  ASSERT_TRUE(Doc().SetCurrentObject(Doc().GetRoot(), true, true, true));
  Frame()->SendCommand(cmd::kGridMode);
  WxSession::Pump();
  const auto cells = [&] { return gui::FromWx(Frame()->StatusLine()->GetStatusText(0)); };
  // The status line's count along an axis: "Number of Cells: 8,000  (X:20; Y:20; Z:20)".
  const auto along = [&](const std::string& text, char axis) {
    const std::size_t at = text.find(std::string(1, axis) + ":");
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + 2));
  };
  const std::string before = cells();
  ASSERT_EQ(before.rfind("Number of Cells: ", 0), 0u) << before;
  ASSERT_GT(along(before, 'X'), 0) << before;
  ASSERT_LT(along(before, 'X'), 100) << before;
  std::string applied;
  InModal([&] { Frame()->SendCommand(cmd::kGridSettings); }, [&](wxDialog& dialog) {
    ASSERT_NE(dialog.FindWindow(12321), nullptr);
    auto* isotropic = dynamic_cast<wxCheckBox*>(dialog.FindWindow(10127));
    ASSERT_NE(isotropic, nullptr);
    isotropic->SetValue(false);
    wxCommandEvent unticked(wxEVT_CHECKBOX, 10127);
    unticked.SetEventObject(isotropic);
    unticked.SetInt(0);
    isotropic->GetEventHandler()->ProcessEvent(unticked);
    auto* x = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10115));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(gui::FromWx(x->GetValue()), "20");
    x->SetValue("500");
    auto* factor = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10118));
    ASSERT_NE(factor, nullptr);
    factor->SetValue("1");
    Click(dialog, 12321);
    applied = cells();
    Click(dialog, 2);
  });
  EXPECT_EQ(cells(), applied);
  // The generator aims at the count; lines the objects need may add a few.
  EXPECT_GE(along(applied, 'X'), 495) << applied;
  EXPECT_LE(along(applied, 'X'), 520) << applied;
  EXPECT_LT(along(applied, 'Y'), 100) << applied;
  EXPECT_LT(along(applied, 'Z'), 100) << applied;
  EXPECT_EQ(Doc().GetRoot()->GetObjectGrid()->GetSettings()->NodesDistrib.Data[0].CellSize, 500);
}

// Tools > Options... runs its sheet modally: unticking autosave greys its period, and OK stores
// the switch in the program's profile and preferences.
TEST_F(CommandsWindowTest, OptionsStoresAutosaveInTheProfile) {
  Start();
  app.Profile().SetMiscInt(misc::kAutoSave, 1);
  ASSERT_NE(Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kOptions)), nullptr);
  InModal([&] { Frame()->SendCommand(cmd::kOptions); }, [&](wxDialog& dialog) {
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Options");
    EXPECT_EQ(Items(dialog, 12320), (std::vector<std::string>{"General", "Colors", "Warnings", "Snapping", "Default Settings"}));
    auto* autosave = dynamic_cast<wxCheckBox*>(dialog.FindWindow(10320));
    auto* period = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10329));
    ASSERT_NE(autosave, nullptr);
    ASSERT_NE(period, nullptr);
    EXPECT_TRUE(period->IsEnabled());
    autosave->SetValue(false);
    wxCommandEvent clicked(wxEVT_CHECKBOX, 10320);
    clicked.SetEventObject(autosave);
    clicked.SetInt(0);
    autosave->GetEventHandler()->ProcessEvent(clicked);
    EXPECT_FALSE(period->IsEnabled());
    // The Colors page's swatch: the button face for a group, the row's colour for a colour.
    Choose(dialog, 12320, 1);
    auto* sheet = dynamic_cast<CPropertyPanel*>(&dialog);
    ASSERT_NE(sheet, nullptr);
    // The rows are a tree of the two groups.
    wxTreeCtrl* tree = nullptr;
    for (wxWindow* child : sheet->Panel(1)->GetChildren())
      if (auto* t = dynamic_cast<wxTreeCtrl*>(child)) tree = t;
    wxWindow* swatch = sheet->Item(10326, 1);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(swatch, nullptr);
    wxTreeItemIdValue cookie;
    const wxTreeItemId views = tree->GetFirstChild(tree->GetRootItem(), cookie);
    EXPECT_EQ(gui::FromWx(tree->GetItemText(views)), "Views");
    EXPECT_EQ(tree->GetChildrenCount(views, false), 15u);
    tree->SelectItem(views);
    WxSession::Pump();
    EXPECT_FALSE(dialog.FindWindow(10327)->IsEnabled());
    EXPECT_EQ(swatch->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    const wxTreeItemId bounds = Find(*tree, views, "Active grid bounds");
    ASSERT_TRUE(bounds.IsOk());
    tree->SelectItem(bounds);
    WxSession::Pump();
    EXPECT_TRUE(dialog.FindWindow(10327)->IsEnabled());
    EXPECT_EQ(swatch->GetBackgroundColour(), wxColour(255, 0, 0));
    Click(dialog, 1);
  });
  EXPECT_EQ(app.Profile().MiscInt(misc::kAutoSave), 0);
  EXPECT_FALSE(app.Context().Preferences().autoSave);
}

// The Default Settings page is a grid: a value typed in its cell reaches the profile on OK, and
// a click on a row's unit chooses another unit for the whole program, the rows shown in it.
TEST_F(CommandsWindowTest, OptionsDefaultSettingsGridTakesValuesAndUnits) {
  Start();
  common::CUnitsTable& units = app.Context().Units();
  const int temperature = unit_categories::kTemperature;
  const int other = units.Category(temperature).current == 0 ? 1 : 0;
  prompt->menu_choices.push_back(other + 1);
  InModal([&] { Frame()->SendCommand(cmd::kOptions); }, [&](wxDialog& dialog) {
    Choose(dialog, 12320, 4);
    auto* grid = dynamic_cast<wxGrid*>(dialog.FindWindow(10958));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetNumberRows(), 13);
    EXPECT_EQ(gui::FromWx(grid->GetCellValue(1, 0)), "Ambient Temperature");
    EXPECT_EQ(gui::FromWx(grid->GetCellValue(4, 1)), "Turbulent");
    grid->SetCellValue(5, 1, "-5");
    wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, 5, 1);
    grid->GetEventHandler()->ProcessEvent(changed);
    wxGridEvent click(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, 1, 2);
    grid->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(units.Category(temperature).current, other);
    EXPECT_EQ(gui::FromWx(grid->GetCellValue(12, 2)), units.Category(temperature).CurrentUnit().name);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.4f", units.FromSICurrent(temperature, app.Profile().InitDefaults().ambientTemperature, false));
    EXPECT_EQ(gui::FromWx(grid->GetCellValue(1, 1)), shown);
    Click(dialog, 1);
  });
  EXPECT_DOUBLE_EQ(app.Profile().InitDefaults().gaugePressure, units.ToSICurrent(unit_categories::kPressure, -5.0, false));
}

// Build > Enclosure... runs its dialog modally: a preset chosen in its list and OK store the
// sides in one step.
TEST_F(CommandsWindowTest, TheEnclosureDialogStoresThePresetsSides) {
  Start();
  const std::int32_t before = Doc().UndoPosition();
  InModal([&] { Frame()->SendCommand(cmd::kEnclosureProperties); }, [&](wxDialog& dialog) {
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Enclosure Properties");
    Choose(dialog, 11137, 2);  // "Free Convection"
    Click(dialog, 1);
  });
  EXPECT_EQ(Doc().UndoPosition(), before + 1);
  for (int side = 0; side < 6; ++side) EXPECT_EQ(Doc().GetRoot()->GetEnclosure()->GetSide(side)->GetSideKind(), kPropsEOP) << side;
}

// A side's "Properties..." in the enclosure dialog runs the side kind's own window above it: the
// X max side made an opening, its gauge pressure typed there, and both OKs store it.
TEST_F(CommandsWindowTest, TheEnclosureSidesPropertiesRunTheKindsWindow) {
  Start();
  InModal([&] { Frame()->SendCommand(cmd::kEnclosureProperties); }, [&](wxDialog& dialog) {
    Choose(dialog, 10090, 1);  // X max: "Open"
    ASSERT_NE(dialog.FindWindow(10084), nullptr);
    EXPECT_TRUE(dialog.FindWindow(10084)->IsEnabled());
    InModal([&] { Click(dialog, 10084); }, [&](wxDialog& side) {
      auto* gauge = dynamic_cast<wxTextCtrl*>(side.FindWindow(10351));
      ASSERT_NE(gauge, nullptr);
      gauge->SetValue("7");
      Click(side, 1);
    });
    Click(dialog, 1);
  });
  CESideObj* side = Doc().GetRoot()->GetEnclosure()->GetSide(1);
  EXPECT_EQ(side->GetSideKind(), kPropsEOP);
  EXPECT_DOUBLE_EQ(dynamic_cast<CProps_EOP&>(*side->FindSideProps(kPropsEOP)).gaugePressure.GetIndependentValue(), 7.0);
}

// The package is the enclosure dialog's object: a double click on its objects-manager item runs
// that dialog modally, OK storing the preset's sides in one step; 32798 with the package current
// runs it again, and its Cancel keeps the sides and adds no step.
TEST_F(CommandsWindowTest, ThePackagesPropertiesAreTheEnclosureDialog) {
  Start();
  wxTreeCtrl& tree = *Frame()->ObjectsManager()->Tree();
  const wxTreeItemId item = Find(tree, tree.GetRootItem(), Doc().GetRoot()->GetName());
  ASSERT_TRUE(item.IsOk());
  tree.EnsureVisible(item);
  WxSession::Pump();
  wxRect label;
  ASSERT_TRUE(tree.GetBoundingRect(item, label, true));
  const std::int32_t before = Doc().UndoPosition();
  InModal(
      [&] {
        wxMouseEvent twice(wxEVT_LEFT_DCLICK);
        twice.SetPosition(wxPoint(label.x + label.width / 2, label.y + label.height / 2));
        twice.SetEventObject(&tree);
        tree.GetEventHandler()->ProcessEvent(twice);
        WxSession::Pump();
      },
      [&](wxDialog& dialog) {
        EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Enclosure Properties");
        Choose(dialog, 11137, 2);  // "Free Convection"
        Click(dialog, 1);
      });
  EXPECT_EQ(Doc().GetCurrentObject(), Doc().GetRoot());
  EXPECT_EQ(Doc().UndoPosition(), before + 1);
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  for (int side = 0; side < 6; ++side) EXPECT_EQ(Doc().GetRoot()->GetEnclosure()->GetSide(side)->GetSideKind(), kPropsEOP) << side;

  InModal([&] { Frame()->SendCommand(cmd::kObjectProperties); }, [&](wxDialog& dialog) {
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Enclosure Properties");
    Choose(dialog, 11137, 0);  // "Wind Tunnel"
    Click(dialog, 2);
  });
  EXPECT_EQ(Doc().UndoPosition(), before + 1);
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  for (int side = 0; side < 6; ++side) EXPECT_EQ(Doc().GetRoot()->GetEnclosure()->GetSide(side)->GetSideKind(), kPropsEOP) << side;
}

// Edit > Clone... on the current block: the window over the clone form, the count and pitch
// typed, OK: two copies along x beside it, one undo step that takes them back.
TEST_F(CommandsWindowTest, CloneFromItsRowMakesTheTypedCopiesInOneStep) {
  Start();
  MakeCurrent("Block");
  const std::int32_t steps = Doc().UndoPosition();
  InModal([&] { Frame()->SendCommand(cmd::kClone); },
          [&](wxDialog& dialog) {
            EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Clone Object");
            auto* count = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10060));
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(gui::FromWx(count->GetValue()), "1");
            count->SetValue("2");
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10065))->SetValue("0");
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10067))->SetValue("0");
            Click(dialog, 1);
            EXPECT_FALSE(dialog.IsModal());
          });
  CGroupObj& interior = *Doc().GetRoot()->GetInterior();
  ASSERT_NE(interior.FindChildByName("Block-2"), nullptr);
  EXPECT_DOUBLE_EQ(interior.FindChildByName("Block-2")->GetTransform().Trans[0], 0.02);
  EXPECT_EQ(Doc().UndoPosition(), steps + 1);
  Frame()->SendCommand(cmd::kUndo);
  WxSession::Pump();
  EXPECT_EQ(Doc().GetRoot()->GetInterior()->FindChildByName("Block-1"), nullptr);
}

// Selection > Move... on the selected block: "Move Object" without check boxes, the typed shift
// (in the unit shown) moves it, in one undo step.
TEST_F(CommandsWindowTest, MoveFromTheSelectionMenuShiftsTheSelectionByTheTypedVector) {
  Start();
  MakeCurrent("Block");
  CNodeObj* block = Doc().GetCurrentObject();
  block->SetFlags(node_flags::kSelected, 0);
  Doc().OnIdle();
  const auto before = block->GetTransform().Trans;
  const std::int32_t steps = Doc().UndoPosition();
  InModal([&] { Frame()->SendCommand(cmd::kSelectedMove); },
          [&](wxDialog& dialog) {
            EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Move Object");
            EXPECT_FALSE(dialog.FindWindow(11226)->IsShown());
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10063))->SetValue("-2");
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10067))->SetValue("3");
            Click(dialog, 1);
          });
  const common::CUnitsTable& units = app.Context().Units();
  EXPECT_DOUBLE_EQ(block->GetTransform().Trans[0], before[0] + units.ToSICurrent(unit_categories::kLength, -2, true));
  EXPECT_DOUBLE_EQ(block->GetTransform().Trans[1], before[1]);
  EXPECT_DOUBLE_EQ(block->GetTransform().Trans[2], before[2] + units.ToSICurrent(unit_categories::kLength, 3, true));
  EXPECT_EQ(Doc().UndoPosition(), steps + 1);
}

// Edit > Find Object...: part of a path finds the block, its row listed with its path; the
// clicked row becomes current and "Select Found Items" marks it.
TEST_F(CommandsWindowTest, FindObjectListsThePathsFoundAndAClickedRowBecomesCurrent) {
  Start();
  Doc().App().Dialogs().Kept<FindObjectSettings>() = {};
  MakeCurrent("Rack");
  InModal([&] { Frame()->SendCommand(cmd::kFindObject); },
          [&](wxDialog& dialog) {
            EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Find Object");
            Choose(dialog, 10106, 3);
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10104))->SetValue("interior/bl");
            Click(dialog, 10111);
            WxSession::Pump();
            auto* list = dynamic_cast<wxListCtrl*>(dialog.FindWindow(10110));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetItemCount(), 1);
            EXPECT_EQ(gui::FromWx(list->GetItemText(0)), Doc().GetRoot()->GetName() + "/Interior/Block");
            EXPECT_EQ(gui::FromWx(dynamic_cast<wxStaticText*>(dialog.FindWindow(10103))->GetLabel()), "1");
            list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            WxSession::Pump();
            EXPECT_EQ(Doc().GetCurrentObject()->GetName(), "Block");
            auto* select = dynamic_cast<wxCheckBox*>(dialog.FindWindow(11244));
            select->SetValue(true);
            wxCommandEvent clicked(wxEVT_CHECKBOX, 11244);
            clicked.SetEventObject(select);
            clicked.SetInt(1);
            select->GetEventHandler()->ProcessEvent(clicked);
            EXPECT_TRUE(Doc().GetCurrentObject()->HasFlags(node_flags::kSelected));
            Click(dialog, 2);
          });
}

// Selection > Transform Local Triad on the selected block: "Reverse x" previewed twice, then
// Cancel: the block as it was; again with OK: one undo step, the same space.
TEST_F(CommandsWindowTest, TheSelectionsLocalTriadPreviewsRestoresOnCancelAndKeepsItsSpaceOnOk) {
  Start();
  MakeCurrent("Block");
  CNodeObj* block = Doc().GetCurrentObject();
  block->SetFlags(node_flags::kSelected, 0);
  Doc().OnIdle();
  const CTransform placed = block->GetTransform();
  TBox3D space;
  block->GetBounds(space, CTransform{});
  const auto check = [](wxDialog& dialog, int id) {
    // The choices are radio buttons, the preview a check box.
    if (auto* button = dynamic_cast<wxRadioButton*>(dialog.FindWindow(id))) {
      button->SetValue(true);
      wxCommandEvent clicked(wxEVT_RADIOBUTTON, id);
      clicked.SetEventObject(button);
      clicked.SetInt(1);
      button->GetEventHandler()->ProcessEvent(clicked);
      return;
    }
    auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow(id));
    ASSERT_NE(box, nullptr) << id;
    box->SetValue(true);
    wxCommandEvent clicked(wxEVT_CHECKBOX, id);
    clicked.SetEventObject(box);
    clicked.SetInt(1);
    box->GetEventHandler()->ProcessEvent(clicked);
  };
  InModal([&] { Frame()->SendCommand(cmd::kSelectedLocalTriad); },
          [&](wxDialog& dialog) {
            EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Transform Local Triad");
            check(dialog, 11367);
            check(dialog, 11364);
            const CTransform once = block->GetTransform();
            EXPECT_FALSE(once == placed);
            check(dialog, 11364);
            EXPECT_EQ(block->GetTransform(), once);
            Click(dialog, 2);
          });
  EXPECT_EQ(block->GetTransform(), placed);
  const std::int32_t steps = Doc().UndoPosition();
  InModal([&] { Frame()->SendCommand(cmd::kSelectedLocalTriad); },
          [&](wxDialog& dialog) {
            check(dialog, 11364);
            Click(dialog, 1);
          });
  block = Doc().GetRoot()->GetInterior()->FindChildByName("Block");
  EXPECT_FALSE(block->GetTransform() == placed);
  TBox3D now;
  block->GetBounds(now, CTransform{});
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(now.min(k), space.min(k), 1e-12) << k;
  EXPECT_EQ(Doc().UndoPosition(), steps + 1);
}

// Selection > Size... with one block selected: its one group opens the size dialog at once; the
// x typed (its box checked) resizes the block in one undo step.
TEST_F(CommandsWindowTest, SizeOfTheSelectionWithOneGroupOpensTheSizeDialogAtOnce) {
  Start();
  MakeCurrent("Block");
  CNodeObj* block = Doc().GetCurrentObject();
  block->SetFlags(node_flags::kSelected, 0);
  Doc().OnIdle();
  const std::int32_t steps = Doc().UndoPosition();
  InModal([&] { Frame()->SendCommand(cmd::kSelectedSize); },
          [&](wxDialog& dialog) {
            EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Object Size");
            EXPECT_TRUE(dialog.FindWindow(11226)->IsShown());
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10063))->SetValue("15");
            Click(dialog, 1);
          });
  block = Doc().GetRoot()->GetInterior()->FindChildByName("Block");
  double size[3];
  block->GetSize(size);
  EXPECT_DOUBLE_EQ(size[0], app.Context().Units().ToSICurrent(unit_categories::kLength, 15, true));
  EXPECT_DOUBLE_EQ(size[1], 0.02);
  EXPECT_EQ(Doc().UndoPosition(), steps + 1);
}

// Selection > Properties... over a block and a plate: "Multiple selected components" lists the
// plate's kind before the block's (the first found last); the plate line's dialog for several
// confirmed, OK is one undo step and Cancel none.
TEST_F(CommandsWindowTest, PropertiesOfASelectionOfTwoKindsListTheKindsAndOkIsOneUndoStep) {
  Start();
  CCompObj* plate = CreateCompObj(kPropsPLT, kGeomRect);
  plate->SetName("Plate");
  Doc().GetRoot()->GetInterior()->AddChild(plate);
  plate->Release();
  Doc().GetRoot()->GetInterior()->FindChildByName("Block")->SetFlags(node_flags::kSelected, 0);
  plate->SetFlags(node_flags::kSelected, 0);
  Doc().OnIdle();
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    const std::int32_t steps = Doc().UndoPosition();
    bool plates_dialog = false;
    InModal([&] { Frame()->SendCommand(cmd::kSelectedProperties); },
            [&](wxDialog& dialog) {
              EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Multiple selected components");
              EXPECT_EQ(Items(dialog, 10508), (std::vector<std::string>{GetPropsKindName(kPropsPLT), GetPropsKindName(kPropsSBL)}));
              Choose(dialog, 10508, 0);
              InModal([&] { Click(dialog, 10507); }, [&](wxDialog& several) {
                plates_dialog = dynamic_cast<wxCheckBox*>(dynamic_cast<CPropertyPanel&>(several).Item(10741, 1)) != nullptr;
                Click(several, 1);
              });
              Click(dialog, ok ? 1 : 2);
            });
    EXPECT_TRUE(plates_dialog);
    EXPECT_EQ(Doc().UndoPosition(), steps + (ok ? 1 : 0));
  }
}

// The road of an edit of several: two plates of areas 1 and 3 beside the block, 8 W typed on the
// plates' line with "Distribute Power among selected components", OK, Save: the project read back
// holds 2 W and 6 W; the block is untouched.
TEST_F(CommandsWindowTest, SeveralPlatesShareThePowerTypedByAreaInTheSavedProject) {
  Start();
  for (const auto& [name, y] : {std::pair{"P1", 1.0}, std::pair{"P3", 3.0}}) {
    CCompObj* plate = CreateCompObj(kPropsPLT, kGeomRect);
    plate->SetName(name);
    const double size[3] = {1, y, 0};
    plate->SetSize(size);
    Doc().GetRoot()->GetInterior()->AddChild(plate);
    plate->SetFlags(node_flags::kSelected, 0);
    plate->Release();
  }
  Doc().GetRoot()->GetInterior()->FindChildByName("Block")->SetFlags(node_flags::kSelected, 0);
  Doc().OnIdle();
  InModal([&] { Frame()->SendCommand(cmd::kSelectedProperties); },
          [&](wxDialog& dialog) {
            Choose(dialog, 10508, 0);
            InModal([&] { Click(dialog, 10507); }, [&](wxDialog& several) {
              auto& panel = dynamic_cast<CPropertyPanel&>(several);
              auto* power = dynamic_cast<wxTextCtrl*>(panel.Item(10448, 1));
              auto* distribute = dynamic_cast<wxCheckBox*>(panel.Item(10741, 1));
              ASSERT_NE(power, nullptr);
              ASSERT_NE(distribute, nullptr);
              power->SetValue("8");
              distribute->SetValue(true);
              wxCommandEvent toggled(wxEVT_CHECKBOX, 10741);
              toggled.SetEventObject(distribute);
              toggled.SetInt(1);
              distribute->GetEventHandler()->ProcessEvent(toggled);
              Click(several, 1);
            });
            Click(dialog, 1);
          });
  Frame()->SendCommand(cmd::kSave);
  CAppContext context;
  CKelviaDoc read(context);
  ASSERT_TRUE(read.OpenProject(project));
  const double watts = app.Context().Units().ToSICurrent(unit_categories::kPower, 8, false);
  const auto power_of = [&read](const char* name) {
    double power = -1;
    read.GetRoot()->GetInterior()->FindChildByName(name)->GetParam(param_ids::kPower, power);
    return power;
  };
  EXPECT_NEAR(power_of("P1"), 0.25 * watts, 1e-12);
  EXPECT_NEAR(power_of("P3"), 0.75 * watts, 1e-12);
  EXPECT_EQ(power_of("Block"), 0.0);
}

// File > Import > Power File...: "Imported Data" lists the rows, the unmatched name in red; OK
// gives the block its power, Cancel nothing.
TEST_F(CommandsWindowTest, ImportedPowerDataShowsTheRowsAndOkAppliesTheMatchedOnes) {
  Start();
  const std::string sep = DefaultListSeparator();
  const fs::path csv = folder / "powers.csv";
  std::ofstream(csv) << "Block" << sep << "2.5\nNowhere" << sep << "1\n";
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    prompt->files.push_back(csv.string());
    InModal([&] { Frame()->SendCommand(cmd::kImportPowers); },
            [&](wxDialog& dialog) {
              EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Imported Data");
              auto* grid = dynamic_cast<wxGrid*>(dialog.FindWindow(11558));
              ASSERT_NE(grid, nullptr);
              ASSERT_EQ(grid->GetNumberRows(), 2);
              EXPECT_EQ(gui::FromWx(grid->GetCellValue(1, 0)), "Nowhere");
              EXPECT_EQ(grid->GetCellTextColour(1, 0), *wxRED);
              EXPECT_NE(grid->GetCellTextColour(0, 0), *wxRED);
              Click(dialog, ok ? 1 : 2);
            });
    double power = 0;
    Doc().GetRoot()->GetInterior()->FindChildByName("Block")->GetParam(param_ids::kPower, power);
    EXPECT_EQ(power, ok ? 2.5 : 0.0);
  }
}

// The vent's and the planar resistance's windows (32798 on a new one of each): the kind's page
// shown in the one place, a pitch equal to the slat thickness refused with its message and the
// page kept, OK storing the grille.
TEST_F(CommandsWindowTest, TheVentAndPlanarResistanceDialogsShowTheChosenKindsPage) {
  Start();
  for (const auto& [insert, title] : {std::pair{32826, "Enclosure Vent"}, std::pair{32840, "Planar Porous Resistance"}}) {
    Frame()->SendCommand(insert);
    WxSession::Pump();
    ASSERT_NE(Doc().GetCurrentObject(), nullptr) << title;
    Frame()->SendCommand(32798);
    WxSession::Pump();
    auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
    ASSERT_NE(dialog, nullptr) << title;
    EXPECT_EQ(gui::FromWx(dialog->GetTitle()), title);
    EXPECT_TRUE(dialog->Panel(0)->IsShown());
    EXPECT_FALSE(dialog->Item(10469)->IsShown()) << "the filter brings its own conductivity";
    Choose(*dialog, 10706, 2);
    EXPECT_TRUE(dialog->Panel(2)->IsShown());
    EXPECT_FALSE(dialog->Panel(0)->IsShown());
    EXPECT_TRUE(dialog->Item(10469)->IsShown());
    auto* thickness = dynamic_cast<wxTextCtrl*>(dialog->Item(10724, 2));
    auto* pitch = dynamic_cast<wxTextCtrl*>(dialog->Item(10725, 2));
    ASSERT_NE(pitch, nullptr);
    pitch->SetValue(thickness->GetValue());
    prompt->messages.clear();
    Click(*dialog, 1);
    ASSERT_EQ(prompt->messages.size(), 1u);
    EXPECT_EQ(prompt->messages[0].text, "Slat pitch must be greater than slat thickness.");
    Choose(*dialog, 10706, 3);  // the page with the bad value cannot be left
    EXPECT_TRUE(dialog->Panel(2)->IsShown());
    pitch->SetValue("9");
    Click(*dialog, 1);
    WxSession::Pump();
    EXPECT_FALSE(Doc().IsObjectDialogOpen()) << title;
    double slat_pitch = 0;
    CModelProps* set = Doc().GetCurrentObject()->AsCompObj()->GetProps();
    if (auto* vent = dynamic_cast<CProps_EVT*>(set)) slat_pitch = vent->slatPitch;
    if (auto* sheet = dynamic_cast<CProps_PPR*>(set)) slat_pitch = sheet->slatPitch;
    EXPECT_DOUBLE_EQ(slat_pitch, 0.009) << title;
  }
}

// The fan's window (32798 on a new inclined fan): no outside conditions for an interior fan,
// its flow-rate popup below the drop-down button, "Reverse" turning the direction shown; OK
// stores it.
TEST_F(CommandsWindowTest, TheFanDialogOffersItsFlowKindsAndReverses) {
  Start();
  Frame()->SendCommand(33089);
  WxSession::Pump();
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "Fan");
  EXPECT_EQ(dialog->Item(10351), nullptr);
  prompt->menu_choices = {FlowRateTypeItemId(0)};
  Click(*dialog, 11302);
  ASSERT_EQ(prompt->menus.size(), 1u);
  ASSERT_EQ(prompt->menus[0].size(), 4u);
  EXPECT_EQ(prompt->menus[0][0], (std::pair<int, bool>{FlowRateTypeItemId(0), true}));
  Click(*dialog, 10457);
  EXPECT_EQ(dynamic_cast<wxChoice*>(dialog->Item(11570))->GetSelection(), 1);
  Click(*dialog, 1);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  auto* fan = dynamic_cast<CProps_FANx*>(Doc().GetCurrentObject()->AsCompObj()->GetProps());
  ASSERT_NE(fan, nullptr);
  EXPECT_EQ(fan->flowDirection[2], -1.0);
  // An old fan whose flow runs along x says it cannot be edited and ends as cancelled.
  fan->flowDirection[0] = 1;
  fan->flowDirection[2] = 0;
  prompt->messages.clear();
  Frame()->SendCommand(32798);
  WxSession::PumpUntil([&] { return !Doc().IsObjectDialogOpen(); });
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text.rfind("This Fan cannot be edited.", 0), 0u);
  EXPECT_EQ(fan->flowDirection[0], 1.0);
}

// Edit > Rotate... on the block: a quarter turn about z leaves a box of swapped sizes at the same
// origin; one Undo brings the block back as it was.
TEST_F(CommandsWindowTest, RotateAQuarterTurnSwapsTheBlocksSizesAndUndoBringsItBack) {
  Start();
  MakeCurrent("Block");
  const auto origin = Doc().GetCurrentObject()->GetTransform().Trans;
  const auto check = [](wxDialog& dialog, int id) {
    // The choices are radio buttons, the preview a check box.
    if (auto* button = dynamic_cast<wxRadioButton*>(dialog.FindWindow(id))) {
      button->SetValue(true);
      wxCommandEvent clicked(wxEVT_RADIOBUTTON, id);
      clicked.SetEventObject(button);
      clicked.SetInt(1);
      button->GetEventHandler()->ProcessEvent(clicked);
      return;
    }
    auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow(id));
    ASSERT_NE(box, nullptr) << id;
    box->SetValue(true);
    wxCommandEvent clicked(wxEVT_CHECKBOX, id);
    clicked.SetEventObject(box);
    clicked.SetInt(1);
    box->GetEventHandler()->ProcessEvent(clicked);
  };
  InModal([&] { Frame()->SendCommand(cmd::kRotateObject); },
          [&](wxDialog& dialog) {
            EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Object Rotate");
            check(dialog, 11545);
            EXPECT_FALSE(dialog.FindWindow(11542)->IsEnabled());
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(11546))->SetValue("90");
            Click(dialog, 1);
          });
  CNodeObj* turned = Doc().GetRoot()->GetInterior()->FindChildByName("Block");
  ASSERT_NE(turned, nullptr);
  double size[3];
  turned->GetSize(size);
  EXPECT_NEAR(size[0], 0.02, 1e-12);
  EXPECT_NEAR(size[1], 0.01, 1e-12);
  EXPECT_EQ(turned->GetTransform().Trans, origin);
  Frame()->SendCommand(cmd::kUndo);
  WxSession::Pump();
  Doc().GetRoot()->GetInterior()->FindChildByName("Block")->GetSize(size);
  EXPECT_NEAR(size[0], 0.01, 1e-12);
}

// The wall patch's window: the coefficient's panel for its condition, the "Select HTC Type"
// popup below the drop-down button on that panel ("&Transient" not taken in a steady run).
TEST_F(CommandsWindowTest, TheWallPatchDialogShowsItsConditionsPanelAndItsHtcPopup) {
  Start();
  Frame()->SendCommand(32827);
  WxSession::Pump();
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "Enclosure Wall Patch");
  Choose(*dialog, 10491, 3);
  EXPECT_TRUE(dialog->Panel(3)->IsShown());
  EXPECT_FALSE(dialog->Panel(0)->IsShown());
  prompt->menu_choices = {HtcTypeItemId(2)};
  Click(*dialog, 11302);
  ASSERT_EQ(prompt->menus.size(), 1u);
  EXPECT_EQ(prompt->menus[0].size(), 3u);
  EXPECT_TRUE(dialog->Item(11566, 3)->IsShown()) << "still constant";
  Click(*dialog, 2);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
}

// The planar resistance's power takes its kind from the heat source's popup below its button;
// Joule Heating shows "Edit..." in place of the power, and OK stores the kind.
TEST_F(CommandsWindowTest, ThePlanarResistancesPowerKindComesFromThePopup) {
  Start();
  Frame()->SendCommand(32840);
  WxSession::Pump();
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->Item(11458)->IsShown());
  prompt->menu_choices = {PowerTypeItemId(3)};  // Joule Heating
  Click(*dialog, 11302);
  ASSERT_EQ(prompt->menus.size(), 1u);
  EXPECT_TRUE(dialog->Item(11458)->IsShown());
  EXPECT_FALSE(dialog->Item(10448)->IsShown());
  Click(*dialog, 1);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  auto* sheet = dynamic_cast<CProps_PPR*>(Doc().GetCurrentObject()->AsCompObj()->GetProps());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->heatSource->powerMode, CProps_HSx::kJoule);
}

// The porous volume's window (32798 on a new one): a tab shows its page's controls and the
// panel of the kind (the heat panel's power with it); a refused value brings its page and tab
// back; OK stores the kind chosen, the power typed, and remembers the page the user was on.
TEST_F(CommandsWindowTest, ThePorousVolumeDialogShowsThePageOfItsTab) {
  Start();
  app.Context().Dialogs().KeepPage(CPropDlgPVR2Form::kMemoryName, pvr_controls::kModelPage);
  Frame()->SendCommand(32841);
  WxSession::Pump();
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropDlgPVR2*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->Item(10706)->IsShown());
  EXPECT_FALSE(dialog->Item(10446)->IsShown());
  EXPECT_FALSE(dialog->FindWindow(10447)->IsShown()) << "a page's label goes with its control";
  for (int panel = 0; panel < 6; ++panel) EXPECT_FALSE(dialog->Panel(panel)->IsShown()) << panel;
  Choose(*dialog, 10706, 1);
  dialog->Tabs().SetSelection(1);
  WxSession::Pump();
  EXPECT_TRUE(dialog->Panel(1)->IsShown());
  EXPECT_FALSE(dialog->Item(10706)->IsShown());
  auto* drop = dynamic_cast<wxTextCtrl*>(dialog->Item(10713, 1));
  ASSERT_NE(drop, nullptr);
  drop->SetValue("0");
  dialog->Tabs().SetSelection(2);
  WxSession::Pump();
  EXPECT_TRUE(dialog->Item(10446)->IsShown());
  // The conjugate panel's power, with its label; the maximum temperature shown, not edited.
  auto* power = dynamic_cast<wxTextCtrl*>(dialog->Item(10448));
  ASSERT_NE(power, nullptr);
  EXPECT_TRUE(power->IsShownOnScreen());
  EXPECT_TRUE(dialog->FindWindow(10451)->IsShown());
  EXPECT_TRUE(dialog->Item(11347, 4)->IsShownOnScreen());
  EXPECT_FALSE(dialog->Item(11347, 4)->IsEnabled());
  power->SetValue("5");
  prompt->messages.clear();
  Click(*dialog, 1);
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(dialog->Tabs().GetSelection(), 1) << "the refusal's page";
  EXPECT_TRUE(dialog->Panel(1)->IsShown());
  EXPECT_FALSE(power->IsShown()) << "the power stands with the heat panels only";
  drop->SetValue("20");
  Click(*dialog, 1);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  auto* set = dynamic_cast<CProps_PVR*>(Doc().GetCurrentObject()->AsCompObj()->GetProps());
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->objectType, CProps_PVR::kCustomFilter);
  EXPECT_DOUBLE_EQ(set->customFilterPressureDrop, 20);
  EXPECT_DOUBLE_EQ(set->heatSource->tempPower.GetIndependentValue(), 5);
  EXPECT_EQ(app.Context().Dialogs().Page(CPropDlgPVR2Form::kMemoryName, pvr_controls::kPageCount), pvr_controls::kFlowPage);
  app.Context().Dialogs().KeepPage(CPropDlgPVR2Form::kMemoryName, pvr_controls::kModelPage);
}

// A hollow box's dialog from 32798: seven tabs; with all sides alike the side pages' walls are
// disabled; a shared wall as thick as the box is refused on the Size page, and OK rebuilds.
TEST_F(CommandsWindowTest, TheHollowBoxDialogRefusesAWallAsThickAsTheBoxAndRebuildsOnOk) {
  Start();
  Frame()->SendCommand(32837);
  WxSession::Pump();
  auto* box = dynamic_cast<CHollowBoxObj*>(Doc().GetCurrentObject());
  ASSERT_NE(box, nullptr);
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CHollowBoxDlg*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "Hollow Box");
  ASSERT_EQ(dialog->Tabs().GetPageCount(), 7u);
  EXPECT_FALSE(dialog->Item(10487, 3)->IsEnabled());
  dialog->Tabs().SetSelection(0);
  WxSession::Pump();
  EXPECT_TRUE(dialog->Panel(0)->IsShown());
  auto* thickness = dynamic_cast<wxTextCtrl*>(dialog->Item(10487, 0));
  ASSERT_NE(thickness, nullptr);
  EXPECT_TRUE(thickness->IsEnabled());
  thickness->SetValue("30");  // mm, as thick as the box is high
  prompt->messages.clear();
  Click(*dialog, 1);
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_TRUE(Doc().IsObjectDialogOpen());
  thickness->SetValue("2");
  Click(*dialog, 1);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_DOUBLE_EQ(box->Layout()->wallThickness[CHollowBoxLayout::kShared], 0.002);
  EXPECT_EQ(box->GetGeneratedCount(), 6);
}

// A plate-fin sink's dialog from 32798: a tab per page; a refused count shows its page, and OK
// rebuilds the plates typed.
TEST_F(CommandsWindowTest, TheHeatSinkDialogShowsThePageOfItsRefusalAndRebuildsOnOk) {
  Start();
  Frame()->SendCommand(32949);
  WxSession::Pump();
  auto* sink = dynamic_cast<CHeatSinkPinsObj*>(Doc().GetCurrentObject());
  ASSERT_NE(sink, nullptr);
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CHeatSinkDlg*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "Plate Fin Heat Sink");
  ASSERT_EQ(dialog->Tabs().GetPageCount(), 5u);
  dialog->Tabs().SetSelection(0);
  WxSession::Pump();
  EXPECT_TRUE(dialog->Panel(0)->IsShown());
  EXPECT_FALSE(dialog->Panel(1)->IsShown());
  auto* plates = dynamic_cast<wxTextCtrl*>(dialog->Item(10416, 1));
  ASSERT_NE(plates, nullptr);
  plates->SetValue("1");
  prompt->messages.clear();
  Click(*dialog, 1);
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(dialog->Tabs().GetSelection(), 1) << "the refusal's page";
  EXPECT_TRUE(dialog->Panel(1)->IsShown());
  plates->SetValue("3");
  Click(*dialog, 1);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_EQ(sink->Layout()->countAcross, 3);
  EXPECT_EQ(sink->GetChildAt(1)->AsGroupObj()->GetChildCount(), 3);
}

// The base page's "Properties..." opens the base material's own dialog above the sink's; the
// conductivity typed there is the sink's after OK in both.
TEST_F(CommandsWindowTest, TheHeatSinkBasesPropertiesSetItsConductivity) {
  Start();
  Frame()->SendCommand(32949);
  WxSession::Pump();
  auto* sink = dynamic_cast<CHeatSinkPinsObj*>(Doc().GetCurrentObject());
  ASSERT_NE(sink, nullptr);
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CHeatSinkDlg*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  dialog->Tabs().SetSelection(0);
  WxSession::Pump();
  bool opened = false;
  InModal([&] { Click(*dialog, 10442); }, [&](wxDialog& set) {
    opened = true;
    auto* k = dynamic_cast<wxTextCtrl*>(set.FindWindow(10471));
    ASSERT_NE(k, nullptr);
    k->SetValue("123");
    Click(set, 1);
  });
  ASSERT_TRUE(opened);
  Click(*dialog, 1);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  auto* base = dynamic_cast<CProps_SBL*>(sink->Layout()->baseMaterial.get());
  ASSERT_NE(base, nullptr);
  EXPECT_DOUBLE_EQ(base->conductivity[0], 123.0);
}

// An axial fan's dialog from 32798: two tabs, the flow kinds' drop-down on the first; a hub
// wider than the fan shows its page with the refusal, and OK builds the hub.
// The pictures of the lengths stand beside their fields: the blower's in its dialog, its outlet
// drawn as an opening where the sketch puts it; the crossflow fan's only on its "Inlets/Outlet"
// page.
TEST_F(CommandsWindowTest, TheFansLengthPicturesStandBesideTheirFields) {
  wxBitmap bitmap(200, 150, 24);
  {
    wxMemoryDC memory(bitmap);
    wxGCDC dc(memory);
    common::PaintSketch(dc, length_sketches::Blower(), {200, 150});
  }
  const wxImage image = bitmap.ConvertToImage();
  // Unit (84, 45) of the outlet: 10 + 84 x 1.8 and 10 + 45 x 1.3 pixels.
  const wxColour outlet(image.GetRed(161, 68), image.GetGreen(161, 68), image.GetBlue(161, 68));
  EXPECT_EQ(outlet, common::kSketchOpening);

  Start();
  Frame()->SendCommand(33065);
  WxSession::Pump();
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* blower = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(blower, nullptr);
  EXPECT_NE(dynamic_cast<common::CSketchPicture*>(blower->FindWindow(length_sketches::kBlower)), nullptr);
  Click(*blower, 2);
  WxSession::Pump();

  Frame()->SendCommand(32993);
  WxSession::Pump();
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* crossflow = dynamic_cast<CCrossflowFanDlg*>(Doc().GetObjectDialog());
  ASSERT_NE(crossflow, nullptr);
  wxWindow* picture = crossflow->FindWindow(length_sketches::kCrossflowFan);
  ASSERT_NE(picture, nullptr);
  crossflow->Tabs().SetSelection(0);
  WxSession::Pump();
  EXPECT_TRUE(picture->IsShown());
  crossflow->Tabs().SetSelection(1);
  WxSession::Pump();
  EXPECT_FALSE(picture->IsShown());
  Click(*crossflow, 2);
  WxSession::Pump();
}

TEST_F(CommandsWindowTest, TheAxialFanDialogShowsThePageOfItsRefusalAndBuildsTheHubOnOk) {
  Start();
  Frame()->SendCommand(32828);
  WxSession::Pump();
  auto* fan = dynamic_cast<CFanHubShroudObj*>(Doc().GetCurrentObject());
  ASSERT_NE(fan, nullptr);
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CFanHubShroudDlg*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "Axial Fan");
  ASSERT_EQ(dialog->Tabs().GetPageCount(), 2u);
  EXPECT_NE(dialog->Item(11302, 0), nullptr);
  dialog->Tabs().SetSelection(0);
  WxSession::Pump();
  auto* hub = dynamic_cast<wxTextCtrl*>(dialog->Item(11166, 1));
  ASSERT_NE(hub, nullptr);
  hub->SetValue("100000");
  prompt->messages.clear();
  Click(*dialog, 1);
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(dialog->Tabs().GetSelection(), 1) << "the refusal's page";
  EXPECT_TRUE(dialog->Panel(1)->IsShown());
  hub->SetValue("1");
  Click(*dialog, 1);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_DOUBLE_EQ(static_cast<CFanHubShroudLayout*>(fan->GetLayout())->hubDiameter, 0.001);
  EXPECT_EQ(fan->GetChildAt(fan->GetChildCount() - 1)->GetName(), "Hub");
}

// An old axial fan whose flow runs along x: 32798 tells why and opens nothing, the fan as it was.
TEST_F(CommandsWindowTest, AnOldAxialFanAlongXOpensNoDialog) {
  Start();
  Frame()->SendCommand(32828);
  WxSession::Pump();
  auto* fan = dynamic_cast<CFanHubShroudObj*>(Doc().GetCurrentObject());
  ASSERT_NE(fan, nullptr);
  CObjLayout* opening = fan->GetLayout();
  auto& set = dynamic_cast<CProps_FAN&>(*static_cast<CFanHubShroudLayout*>(opening)->fanProps);
  set.flowDirection[0] = 1;
  set.flowDirection[2] = 0;
  prompt->messages.clear();
  Frame()->SendCommand(32798);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_NE(prompt->messages[0].text.find("cannot be edited"), std::string::npos);
  EXPECT_EQ(fan->GetLayout(), opening);
}

double PiecesVolume(const CGroupObj& group) {
  double v = 0;
  for (std::int32_t i = 0; i < group.GetChildCount(); ++i) v += group.GetChildAt(i)->AsCompObj()->GetGeometry()->GetVolume();
  return v;
}

// A constructor from "Object Constructors": its group built at the opening, rebuilt by Apply
// (y following x for a circle), kept by OK as one step; Cancel right after opening leaves none.
TEST_F(CommandsWindowTest, TheBlockWithHoleConstructorBuildsAppliesAndCancels) {
  Start();
  CGroupObj& interior = *Doc().GetRoot()->GetInterior();
  const std::int32_t objects = interior.GetChildCount();
  const std::int32_t steps = Doc().UndoPosition();
  Frame()->SendCommand(cmd::kConstructBlockWithHole);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->IsModal());
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "Solid Block with a hole");
  auto* group = Doc().GetCurrentObject()->AsGroupObj();
  ASSERT_NE(group, nullptr);
  // The default: 0.1 m each way, 12 segments in all four quadrants.
  EXPECT_NEAR(PiecesVolume(*group), (0.01 - 6 * 0.0025 * std::sin(std::numbers::pi / 6)) * 0.1, 1e-15);
  auto* x = dynamic_cast<wxTextCtrl*>(dialog->Item(10368));
  auto* y = dynamic_cast<wxTextCtrl*>(dialog->Item(10369));
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  EXPECT_FALSE(y->IsEnabled());
  x->SetValue("50");
  EXPECT_EQ(gui::FromWx(y->GetValue()), "50");
  Click(*dialog, 10017);
  const double a = app.Context().Units().ToSICurrent(unit_categories::kLength, 50, false) / 2;
  EXPECT_NEAR(PiecesVolume(*group), (4 * a * a - 6 * a * a * std::sin(std::numbers::pi / 6)) * 0.1, 1e-15);
  Click(*dialog, 1);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_EQ(interior.GetChildCount(), objects + 1);
  EXPECT_EQ(Doc().UndoPosition(), steps + 1);

  Frame()->SendCommand(cmd::kConstructBlockWithHole);
  WxSession::Pump();
  dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui::FromWx(dynamic_cast<wxTextCtrl*>(dialog->Item(10368))->GetValue()), "50") << "the last values";
  EXPECT_EQ(interior.GetChildCount(), objects + 2);
  Click(*dialog, 2);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_EQ(interior.GetChildCount(), objects + 1);
}

// Edit → Painting... on the block: the dialog's bar carries the Painting bar's tools with
// Pan/Rotate; P from the keyboard takes the paint tool, a click on the box's front face paints it
// and the box shows the colour at that face's pixel; OK stores that face alone, one step. Then
// Edit → Notes on it.
TEST_F(CommandsWindowTest, PaintingAndNotesFromEditStoreTheirEdits) {
  Start();
  MakeCurrent("Block");
  constexpr std::uint32_t kRed = 0x0000FF;
  app.Paintings().AddColor(kRed);
  Doc().SetModifiedFlag(false);
  std::array<int, 3> shown{-1, -1, -1};
  bool painting_tool = false;
  InModal([&] { Frame()->SendCommand(cmd::kPainting); }, [&](wxDialog& modal) {
    auto& dialog = dynamic_cast<CVisualPropsDlg&>(modal);
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Visual Properties");
    EXPECT_NE(dialog.ToolOf(cmd::kPanRotateTool), wxID_NONE);
    EXPECT_TRUE(dialog.Bar().GetToolToggled(dialog.ToolOf(cmd::kPanRotateTool)));
    // The box's cursor is the tool's: the open hand, held while a button is down.
    {
      ui::CPaintBoxWnd& box = dialog.PaintBox();
      EXPECT_EQ(box.ShownCursor(), 141);
      wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
      box.GetEventHandler()->ProcessEvent(down);
      EXPECT_EQ(box.ShownCursor(), 142);
      box.GetEventHandler()->ProcessEvent(up);
      EXPECT_EQ(box.ShownCursor(), 141);
      for (const auto& [tool, cursor] : {std::pair{cmd::kPaintRotate, 305}, {cmd::kPaintPickUp, 306}}) {
        wxCommandEvent pressed(wxEVT_TOOL, dialog.ToolOf(tool));
        dialog.Bar().GetEventHandler()->ProcessEvent(pressed);
        EXPECT_EQ(box.ShownCursor(), cursor) << tool;
      }
    }
    wxKeyEvent p(wxEVT_CHAR_HOOK);
    p.m_keyCode = 'P';
    dialog.GetEventHandler()->ProcessEvent(p);
    painting_tool = dialog.Bar().GetToolToggled(dialog.ToolOf(cmd::kPaintApply));
    ui::CPaintBoxWnd& box = dialog.PaintBox();
    EXPECT_EQ(box.ShownCursor(), 307);
    const wxSize size = box.GetClientSize();
    const wxPoint centre(size.x / 2, size.y / 2);
    for (const auto& [type, down] : {std::pair{wxEVT_MOTION, false}, {wxEVT_LEFT_DOWN, true}, {wxEVT_LEFT_UP, false}}) {
      wxMouseEvent e(type);
      e.SetPosition(centre);
      e.m_leftDown = down;
      box.GetEventHandler()->ProcessEvent(e);
    }
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    box.GetEventHandler()->ProcessEvent(leave);  // no highlight over the colour
    if (WxSession::PumpUntil([&] { return box.IsShownOnScreen() && box.MakeCurrent(); }) && box.Render()) {
      int width = 0, rows = 0;
      const std::vector<std::uint8_t> pixels = box.ReadPixels(width, rows);
      const std::size_t at = (static_cast<std::size_t>(rows / 2) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(width / 2)) * 3;
      if (pixels.size() > at + 2) shown = {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
    Click(dialog, 1);
  });
  EXPECT_TRUE(painting_tool);
  EXPECT_EQ(shown, (std::array<int, 3>{255, 0, 0}));
  auto* block = Doc().GetCurrentObject()->AsCompObj();
  const auto* look = dynamic_cast<const common::CVisualPropsFaced*>(block->GetVisualProps());
  ASSERT_NE(look, nullptr);
  ASSERT_TRUE(look->IsPerFace());
  for (int n = 0; n < 6; ++n) EXPECT_EQ(look->GetFace(n / 2, n % 2).colour == kRed, n == 5) << n;
  EXPECT_TRUE(Doc().IsModified());

  // Edit → Notes: no smaller than 260 x 160; OK stores the text with its line break as one step,
  // which Undo takes back with the notes object.
  wxSize smallest;
  boardwise->SetHelpBook(fs::path(folder.path()) / "no-book.htb");
  InModal([&] { Frame()->SendCommand(cmd::kObjectNotes); }, [&](wxDialog& modal) {
    auto& dialog = dynamic_cast<CObjNotesDlg&>(modal);
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Notes");
    ASSERT_NE(dialog.FindWindow(wxID_HELP), nullptr);
    EXPECT_FALSE(dialog.FindWindow(wxID_HELP)->IsEnabled());  // no help book
    smallest = dialog.GetMinSize();
    dialog.TextBox().SetValue("Fan side\nkeep clear");
    Click(dialog, 1);
  });
  EXPECT_EQ(smallest, wxSize(260, 160));
  ASSERT_NE(block->GetNotes(), nullptr);
  EXPECT_EQ(block->GetNotes()->GetText(), "Fan side\nkeep clear");
  EXPECT_TRUE(Doc().IsModified());
  ASSERT_TRUE(Doc().Undo(false));
  block = Doc().GetRoot()->GetInterior()->FindChildByName("Block")->AsCompObj();
  EXPECT_EQ(block->GetNotes(), nullptr);
  EXPECT_TRUE(dynamic_cast<const common::CVisualPropsFaced*>(block->GetVisualProps())->IsPerFace());  // the painting stays
}

// Select texture (32937) over a library the test made: a 200 x 100 PNG imported shows 64 x 32
// at offset 16 in its thumbnail; the preview is larger than the picture on both sides; the
// properties refuse 150 and 0 until a scale in range; Select puts the texture first among the
// recent paintings, and the library is selected again at the next opening.
TEST_F(CommandsWindowTest, SelectTextureImportsIntoALibraryAndPaintsWithIt) {
  Start();
  common::CTexturesLib* library = app.Context().Textures().CreateLibrary();
  ASSERT_NE(library, nullptr);
  wxImage picture(200, 100);
  picture.SetRGB(wxRect(0, 0, 200, 100), 10, 200, 30);
  const fs::path png = fs::path(folder.path()) / "green.png";
  ASSERT_TRUE(gui::WritePng(picture, png));
  prompt->files.push_back(png.string());
  std::vector<int> alpha;
  std::array<int, 3> inside{};
  wxSize preview;
  std::vector<std::string> refusals;
  common::CTexture* imported = nullptr;
  InModal([&] { Frame()->SendCommand(cmd::kPaintSelectTexture); }, [&](wxDialog& modal) {
    auto& dialog = dynamic_cast<common::CTexturesManagerDlg&>(modal);
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Select Texture");
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = dialog.Tree().GetFirstChild(dialog.Tree().GetRootItem(), cookie);
    ASSERT_TRUE(first.IsOk());
    dialog.Tree().SelectItem(first);
    ASSERT_EQ(dialog.Manager().CurrentLibrary(), library);
    dialog.Command(common::textures_controls::kImport);
    ASSERT_EQ(dialog.Manager().Selection().size(), 1u);
    imported = dialog.Manager().Selection().front();
    const wxImage thumb = dialog.Thumbnails().GetBitmap(0).ConvertToImage();
    for (int y : {15, 16, 47, 48}) alpha.push_back(thumb.HasAlpha() ? thumb.GetAlpha(32, y) : -1);
    inside = {thumb.GetRed(32, 30), thumb.GetGreen(32, 30), thumb.GetBlue(32, 30)};
    InModal([&] { dialog.Command(common::textures_controls::kPreview); }, [&](wxDialog& shown) {
      preview = shown.GetClientSize();
      Click(shown, wxID_OK);
    });
    InModal([&] { dialog.Command(common::textures_controls::kProperties); }, [&](wxDialog& props) {
      auto* stretch = dynamic_cast<wxCheckBox*>(props.FindWindow(10821));
      auto* scale = dynamic_cast<wxTextCtrl*>(props.FindWindow(10822));
      ASSERT_NE(stretch, nullptr);
      ASSERT_NE(scale, nullptr);
      EXPECT_FALSE(scale->IsEnabled());  // a new texture stretches
      stretch->SetValue(false);
      wxCommandEvent ticked(wxEVT_CHECKBOX, 10821);
      ticked.SetEventObject(stretch);
      stretch->GetEventHandler()->ProcessEvent(ticked);
      EXPECT_TRUE(scale->IsEnabled());
      for (const char* text : {"150", "0", "2"}) {
        scale->SetValue(text);
        Click(props, wxID_OK);
      }
      for (const auto& m : prompt->messages) refusals.push_back(m.text);
    });
    Click(dialog, 1);
  });
  EXPECT_EQ(alpha, (std::vector<int>{0, 255, 255, 0}));
  EXPECT_NEAR(inside[0], 10, 2);
  EXPECT_NEAR(inside[1], 200, 2);
  EXPECT_NEAR(inside[2], 30, 2);
  EXPECT_GT(preview.x, 367);
  EXPECT_GT(preview.y, 183);
  EXPECT_EQ(refusals, (std::vector<std::string>{"Please enter a number less than or equal to 100.",
                                                "Please enter a number greater than or equal to 0.01."}));
  ASSERT_NE(imported, nullptr);
  EXPECT_FALSE(imported->stretch());
  EXPECT_DOUBLE_EQ(imported->tileSize(), 2);
  ASSERT_GT(app.Paintings().Count(), 0u);
  EXPECT_EQ(app.Paintings().GetTexture(0), imported);
  const common::CTexturesLib* reopened = nullptr;
  InModal([&] { Frame()->SendCommand(cmd::kPaintSelectTexture); }, [&](wxDialog& modal) {
    auto& dialog = dynamic_cast<common::CTexturesManagerDlg&>(modal);
    reopened = dialog.Manager().CurrentLibrary();
    Click(dialog, 2);
  });
  EXPECT_EQ(reopened, library);
}

// Select Texture's "Texture Library File >>": its menu opens without a toolkit complaint (its
// items' ids are the toolkit's own), and the item chosen runs its command: New Library adds one.
TEST_F(CommandsWindowTest, TheTextureLibraryMenuOpensQuietlyAndRunsTheItemChosen) {
  Start();
  common::CTexturesLibsContainer& textures = app.Context().Textures();
  const std::size_t libraries = textures.libraries().size();
  gui::testing::ToolkitComplaints complaints;
  InModal([&] { Frame()->SendCommand(cmd::kPaintSelectTexture); }, [&](wxDialog& modal) {
    const std::size_t shown = prompt->menus.size();
    Click(modal, common::textures_controls::kLibraryButton);  // dismissed
    ASSERT_EQ(prompt->menus.size(), shown + 1);
    const std::vector<std::pair<int, bool>> items = prompt->menus.back();
    ASSERT_EQ(items.size(), 6u);  // five rows and a separator
    prompt->menu_choices = {items.front().first};
    Click(modal, common::textures_controls::kLibraryButton);
    Click(modal, 2);
  });
  EXPECT_EQ(textures.libraries().size(), libraries + 1);
  const std::vector<std::string> said = complaints.Take();
  std::string all;
  for (const std::string& s : said) all += "\n  " + s;
  EXPECT_TRUE(said.empty()) << all;
}

// Select Texture's Open Library: the chooser offers the read-only box, and the library opens as
// the box was left (ticked: read-only, so none of its textures can be renamed or deleted).
TEST_F(CommandsWindowTest, OpenLibraryOpensTheLibraryAsTheReadOnlyBoxWasLeft) {
  Start();
  common::CTexturesLibsContainer& textures = app.Context().Textures();
  common::CTexturesLib* made = textures.CreateLibrary();
  ASSERT_NE(made, nullptr);
  const std::string path = (fs::path(folder.path()) / "shelf.txl").string();
  ASSERT_TRUE(textures.SaveLibraryAs(made, path));
  ASSERT_TRUE(textures.CloseLibrary(made));
  struct Case {
    std::optional<bool> box;  // none: left as shown
    bool read_only;
  };
  for (const Case& c : {Case{true, true}, Case{std::nullopt, false}, Case{false, false}}) {
    prompt->files.push_back(path);
    if (c.box) prompt->read_only_boxes.push_back(*c.box);
    const std::size_t asked = prompt->file_requests.size();
    std::optional<bool> opened_read_only;
    InModal([&] { Frame()->SendCommand(cmd::kPaintSelectTexture); }, [&](wxDialog& modal) {
      auto& dialog = dynamic_cast<common::CTexturesManagerDlg&>(modal);
      dialog.Command(common::textures_controls::kOpenLibrary);
      if (const common::CTexturesLib* opened = dialog.Manager().CurrentLibrary();
          opened != nullptr && opened->sourcePath() == path) {
        opened_read_only = opened->readOnly();
        dialog.Command(common::textures_controls::kCloseLibrary);
      }
      Click(dialog, 2);
    });
    ASSERT_EQ(prompt->file_requests.size(), asked + 1);
    EXPECT_NE(prompt->file_requests.back().read_only, nullptr) << "the chooser offers no read-only box";
    EXPECT_EQ(opened_read_only, std::optional<bool>(c.read_only)) << (c.box ? *c.box : -1);
    EXPECT_TRUE(prompt->read_only_boxes.empty());
  }
}

// The program as built has its tips file beside it: Help > Tip of the Day is enabled and shows
// the file's tips in order, Next going on to the second.
struct BuiltProgramWindowTest : CommandsWindowTest {
  BuiltProgramWindowTest() : CommandsWindowTest(BOARDWISE) {}
};

TEST_F(BuiltProgramWindowTest, TipOfTheDayShowsTheShippedTips) {
  Start();
  const std::vector<std::string> shipped = LoadTipsFile(fs::path(BOARDWISE).parent_path() / kTipsFileName);
  ASSERT_GE(shipped.size(), 20u);
  ASSERT_TRUE(Frame()->Actions().Find(cmd::kTipOfTheDay)->IsEnabled());
  std::string first, second;
  InModal([&] { Frame()->SendCommand(cmd::kTipOfTheDay); }, [&](wxDialog& modal) {
    auto& tip = dynamic_cast<CTipDlg&>(modal);
    first = tip.Form().Tip();
    Click(tip, tip_controls::kNext);
    second = tip.Form().Tip();
    Click(tip, tip_controls::kClose);
  });
  const auto at = std::find(shipped.begin(), shipped.end(), first);
  ASSERT_NE(at, shipped.end()) << first;
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(second, shipped[static_cast<std::size_t>(at - shipped.begin() + 1) % shipped.size()]);
}

// The start-up windows and the about box: the splash shows at its picture's size, no second one
// while it is there, and goes after its time; Tip of the Day is disabled without a tips file
// beside the program, and its window draws the strip and goes round its tips; About ends its
// versions with the system's word size; a notice switched off stays away.
TEST_F(CommandsWindowTest, SplashTipAboutAndNoticeShowWhatTheyShould) {
  Start();
  CSplashWnd* splash = CSplashWnd::Show(Frame(), 300);
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(CSplashWnd::Show(Frame(), 300), nullptr);
  EXPECT_TRUE(WxSession::PumpUntil([&] { return CSplashWnd::Current() == nullptr || splash->IsShownOnScreen(); }));
  EXPECT_EQ(splash->GetClientSize(), splash->Picture().GetSize());
  EXPECT_TRUE(WxSession::PumpUntil([] { return CSplashWnd::Current() == nullptr; }));
  CSplashWnd* again = CSplashWnd::Show(Frame(), 10);  // once gone, a new request shows one
  EXPECT_NE(again, nullptr);
  EXPECT_TRUE(WxSession::PumpUntil([] { return CSplashWnd::Current() == nullptr; }));

  EXPECT_FALSE(Frame()->Actions().Find(cmd::kTipOfTheDay)->IsEnabled());
  FormHost host;
  host.units = &app.Context().Units();
  auto form = std::make_shared<CTipDlgForm>(host, app.Profile(), std::vector<std::string>{"First tip", "Second", "Third"});
  {
    CTipDlg tip(Frame(), form);
    const wxImage picture = DrawTipPicture(wxSize(350, 200), form->Tip()).ConvertToImage();
    const wxColour strip = wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE);
    EXPECT_EQ((std::array<int, 3>{picture.GetRed(25, 150), picture.GetGreen(25, 150), picture.GetBlue(25, 150)}),
              (std::array<int, 3>{strip.Red(), strip.Green(), strip.Blue()}));
    Click(tip, tip_controls::kNext);
    Click(tip, tip_controls::kNext);
    EXPECT_EQ(form->Tip(), "Third");
    wxKeyEvent esc(wxEVT_CHAR_HOOK);
    esc.m_keyCode = WXK_ESCAPE;
    tip.GetEventHandler()->ProcessEvent(esc);
  }
  EXPECT_TRUE(form->Closed());
  EXPECT_EQ(app.Profile().nextTip, 0);  // Esc stores as Close: after the last, the first

  std::string versions;
  InModal([&] { Frame()->SendCommand(cmd::kAbout); }, [&](wxDialog& about) {
    EXPECT_EQ(gui::FromWx(about.GetTitle()), "About Boardwise");
    if (auto* box = dynamic_cast<wxTextCtrl*>(about.FindWindow(10013))) versions = gui::FromWx(box->GetValue());
    Click(about, wxID_OK);
  });
  const std::string end = "Detected 64-bit OS";
  EXPECT_EQ(versions.substr(versions.size() > end.size() ? versions.size() - end.size() : 0), end) << versions;
  EXPECT_EQ(versions.rfind("Pre-processor version:", 0), 0u) << versions;
  // A program with no module beside it, in a build tree or an installed tree says where it looked.
  EXPECT_NE(versions.find("STEP and STL module:\tnot found in /nonexistent/, /step-export/library/ or /lib/"),
            std::string::npos)
      << versions;

  // Tools > Expert > Internal Settings: OK and Cancel only, and the project stays as it was.
  ASSERT_NE(Frame()->GetMenuBar()->FindItem(Toolkit(cmd::kInternalSettings)), nullptr);
  InModal([&] { Frame()->SendCommand(cmd::kInternalSettings); }, [&](wxDialog& dialog) {
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Internal Settings");
    EXPECT_NE(dialog.FindWindow(form_buttons::kCancel), nullptr);
    Click(dialog, form_buttons::kOk);
  });
  EXPECT_FALSE(Doc().IsModified());

  // File > Properties: the comments take several lines, Enter a new line rather than OK.
  InModal([&] { Frame()->SendCommand(cmd::kFileProperties); }, [&](wxDialog& dialog) {
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Project Properties");
    auto* comments = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(doc_properties_controls::kComments));
    ASSERT_NE(comments, nullptr);
    EXPECT_TRUE(comments->IsMultiLine());
    EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(doc_properties_controls::kTitle))->IsMultiLine());
    comments->SetValue("First pass\nFans at the back");
    Click(dialog, form_buttons::kOk);
  });
  EXPECT_EQ(Doc().DocProperties().comments, "First pass\nFans at the back");
  EXPECT_TRUE(Doc().IsModified());

  // The monitor's Copy notice, answered through the program's prompt: "Do not show this dialog
  // again" and OK switch it off for good.
  app.Profile().showTreeMenuNotice = 0;  // the objects manager's own notice stays out of this
  prompt->dialogs.clear();
  std::string said;
  prompt->dialog_answers.push_back([&](wxDialog& modal) {
    auto& notice = dynamic_cast<CConfirmationDlg&>(modal);
    if (auto* text = dynamic_cast<wxStaticText*>(notice.FindWindow(notice_controls::kText)))
      said = gui::FromWx(text->GetLabel());
    notice.DontShowAgain().SetValue(true);
    Click(notice, 1);
    return wxID_OK;
  });
  ShowNotice(Frame(), std::make_shared<CConfirmationDlgForm>(host, app.Profile(), 0), *prompt);
  ASSERT_EQ(prompt->dialogs, std::vector<std::string>{"Kelvia"});
  wxString unwrapped(gui::ToWx(said));
  unwrapped.Replace("\n", " ");
  EXPECT_EQ(gui::FromWx(unwrapped), kMonitorCopiedMessage);  // wrapped at blanks only
  EXPECT_EQ(app.Profile().showClipboardNotice, 0);
  ShowNotice(Frame(), std::make_shared<CConfirmationDlgForm>(host, app.Profile(), 0), *prompt);
  EXPECT_EQ(prompt->dialogs.size(), 1u);  // switched off: not run at all
}

// The objects manager's tree-menu notice: at its first activation only, through the prompt;
// dismissed it comes with the next manager, and its box at OK keeps it away from then on.
TEST_F(CommandsWindowTest, TheObjectsManagerTellsOfItsMenusAtItsFirstActivationOnly) {
  Start();
  const auto activate = [&] {
    wxActivateEvent on(wxEVT_ACTIVATE, true, Frame()->ObjectsManager()->GetId());
    Frame()->ObjectsManager()->HandleWindowEvent(on);
    WxSession::Pump();
  };
  std::string said;
  Frame()->ShowObjectsManager(false);  // a new manager, whatever the start did with the first
  WxSession::Pump();
  prompt->dialogs.clear();
  Frame()->ShowObjectsManager(true);
  ASSERT_NE(Frame()->ObjectsManager(), nullptr);
  prompt->dialog_answers.push_back([&](wxDialog& modal) {
    auto& notice = dynamic_cast<CConfirmationDlg&>(modal);
    EXPECT_EQ(modal.GetParent(), Frame()->ObjectsManager());
    if (auto* text = dynamic_cast<wxStaticText*>(notice.FindWindow(notice_controls::kText)))
      said = gui::FromWx(text->GetLabel());
    Click(notice, wxID_CANCEL);  // Esc: nothing stored
    return wxID_CANCEL;
  });
  activate();
  activate();
  EXPECT_EQ(prompt->dialogs, std::vector<std::string>{"Kelvia"});
  EXPECT_EQ(said, "Right-mouse-click over left pane to get menus.");
  EXPECT_EQ(app.Profile().showTreeMenuNotice, 1);

  Frame()->ShowObjectsManager(false);
  WxSession::Pump();
  Frame()->ShowObjectsManager(true);
  prompt->dialog_answers.push_back([&](wxDialog& modal) {
    auto& notice = dynamic_cast<CConfirmationDlg&>(modal);
    notice.DontShowAgain().SetValue(true);
    Click(notice, 1);
    return wxID_OK;
  });
  activate();
  EXPECT_EQ(prompt->dialogs.size(), 2u);
  EXPECT_EQ(app.Profile().showTreeMenuNotice, 0);
  Frame()->ShowObjectsManager(false);
  WxSession::Pump();
  Frame()->ShowObjectsManager(true);
  activate();
  EXPECT_EQ(prompt->dialogs.size(), 2u);
}

// View > Toolbars... and a bar's own configuration: a row per bar, a hidden bar's "Configure..."
// disabled; a button unchecked leaves its bar at once, Cancel brings it back, OK keeps it gone;
// the bars come back so at the next start, and a damaged record brings them as installed, said.
TEST_F(CommandsWindowTest, TheToolbarDialogsChangeTheBarsAtOnceAndTheNextStartKeepsThem) {
  Start();
  InModal([&] { Frame()->SendCommand(cmd::kToolbars); }, [&](wxDialog& dialog) {
    EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Toolbars");
    for (int row = 0; row < 6; ++row) EXPECT_NE(dialog.FindWindow(ToolbarCheckBoxId(row)), nullptr) << row;
    EXPECT_EQ(dialog.FindWindow(ToolbarCheckBoxId(6)), nullptr);
    auto* painting = dynamic_cast<wxCheckBox*>(dialog.FindWindow(ToolbarCheckBoxId(1)));
    ASSERT_NE(painting, nullptr);
    EXPECT_EQ(gui::FromWx(painting->GetLabel()), "Painting Tools");
    painting->SetValue(false);
    wxCommandEvent click(wxEVT_CHECKBOX, painting->GetId());
    click.SetEventObject(painting);
    click.SetInt(0);
    painting->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(dialog.FindWindow(ToolbarConfigureButtonId(1))->IsEnabled());
    EXPECT_TRUE(dialog.FindWindow(ToolbarConfigureButtonId(0))->IsEnabled());
    Click(dialog, wxID_OK);
  });
  EXPECT_FALSE(Frame()->Bars().IsBarShown("Painting"));

  wxAuiToolBar* main = Frame()->Bars().Bar("Main");
  const auto configure_main = [&](bool keep) {
    wxAuiToolBarEvent right(wxEVT_AUITOOLBAR_RIGHT_CLICK, main->GetId());
    right.SetEventObject(main);
    InModal([&] { main->GetEventHandler()->ProcessEvent(right); }, [&](wxDialog& dialog) {
      EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Main Toolbar Configuration");
      auto* list = dynamic_cast<wxListCtrl*>(dialog.FindWindow(kToolbarButtonList));
      ASSERT_NE(list, nullptr);
      long save = -1;
      for (long i = 0; i < list->GetItemCount(); ++i) {
        EXPECT_FALSE(list->GetItemText(i).empty()) << i;  // no separator lines
        if (gui::FromWx(list->GetItemText(i)) == ToolBarButtonTip(cmd::kSave)) save = i;
      }
      ASSERT_GE(save, 0);
      EXPECT_TRUE(list->IsItemChecked(save));
      list->CheckItem(save, false);
      wxListEvent unchecked(wxEVT_LIST_ITEM_UNCHECKED, list->GetId());
      unchecked.SetEventObject(list);
      unchecked.m_itemIndex = save;
      list->GetEventHandler()->ProcessEvent(unchecked);
      EXPECT_EQ(main->FindTool(Toolkit(cmd::kSave)), nullptr);  // at once
      Click(dialog, keep ? wxID_OK : wxID_CANCEL);
    });
  };
  configure_main(false);
  EXPECT_NE(main->FindTool(Toolkit(cmd::kSave)), nullptr);
  configure_main(true);
  EXPECT_EQ(main->FindTool(Toolkit(cmd::kSave)), nullptr);

  Frame()->SendCommand(cmd::kExit);
  EXPECT_TRUE(WxSession::PumpUntil([&] { return Frame() == nullptr; }));
  session.reset();  // the layout goes to the profile
  Start();
  EXPECT_FALSE(Frame()->Bars().IsBarShown("Painting"));
  EXPECT_TRUE(Frame()->Bars().IsBarShown("View"));
  EXPECT_EQ(Frame()->Bars().Bar("Main")->FindTool(Toolkit(cmd::kSave)), nullptr);
  EXPECT_NE(Frame()->Bars().Bar("Main")->FindTool(Toolkit(cmd::kOpen)), nullptr);

  session.reset();
  profile.WriteText("Layout", "Layout-ToolBars", "Main 1 57603");
  prompt = nullptr;
  Start();
  ASSERT_FALSE(prompt->messages.empty());
  EXPECT_EQ(prompt->messages.front().text, kToolBarStatesDamaged);
  EXPECT_TRUE(Frame()->Bars().IsBarShown("Painting"));
  EXPECT_NE(Frame()->Bars().Bar("Main")->FindTool(Toolkit(cmd::kSave)), nullptr);
}

// Solve, Batch Processing: the queue window over the main window (raised, not made
// again, by a second command), an empty queue's buttons, three files of one choice added in
// reverse order, Save As read back, and Close's question answered No bringing the main window
// back.
TEST_F(CommandsWindowTest, TheBatchQueueWindowEditsTheQueueAndItsCloseAsksAboutChanges) {
  Start();
  Frame()->SendCommand(32770);
  WxSession::Pump();
  CBatchProcDlg* queue = Frame()->BatchQueueWindow();
  ASSERT_NE(queue, nullptr);
  EXPECT_TRUE(queue->IsShown());
  EXPECT_EQ(gui::FromWx(queue->GetTitle()), "Batch Queue");
  Frame()->SendCommand(32770);
  WxSession::Pump();
  EXPECT_EQ(Frame()->BatchQueueWindow(), queue);
  queue->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (int id : {10021, 10022, 10023, 32774}) EXPECT_FALSE(queue->Button(id)->IsEnabled()) << id;
  EXPECT_TRUE(queue->Button(32775)->IsEnabled());
  // No batch and no solver running: Stop and the running solver's buttons are off, and the
  // temperature switch offers to start.
  for (int id : {32777, 32872, 33093}) EXPECT_FALSE(queue->Button(id)->IsEnabled()) << id;
  EXPECT_EQ(gui::FromWx(queue->Button(33093)->GetLabel()), "Start T");
  // Help, and F1 anywhere in the window, open the window's page of the book.
  std::vector<int> helped;
  Frame()->show_help = [&](int context) { helped.push_back(context); };
  ASSERT_TRUE(queue->Button(57670)->IsEnabled());
  Click(*queue->Button(57670), wxID_HELP);
  EXPECT_EQ(helped, std::vector<int>{0x20000 + 178});
  EXPECT_EQ(Frame()->HelpContextOf(queue->List()), 0x20000 + 178);

  prompt->file_lists = {{"/p/a.hcb", "/p/b.hcb", "/p/c.hcb"}};
  CBatchList& list = app.Batch();
  for (const char* old : {"/p/one.hcb", "/p/two.hcb"}) {
    auto item = std::make_unique<CBatchItem>();
    item->modelFile = old;
    list.InsertItem(list.Count(), std::move(item));
  }
  queue->OnUpdate(0x800000);
  Click(*queue, 10018);
  WxSession::Pump();
  wxListCtrl& rows = *queue->List();
  ASSERT_EQ(rows.GetItemCount(), 5);
  const char* order[] = {"/p/one.hcb", "/p/two.hcb", "/p/c.hcb", "/p/b.hcb", "/p/a.hcb"};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(gui::FromWx(rows.GetItemText(k)), order[k]) << k;
  queue->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (int id : {10021, 10022, 10023, 32774}) EXPECT_TRUE(queue->Button(id)->IsEnabled()) << id;
  EXPECT_EQ(gui::FromWx(queue->FindWindow(10028)->GetLabel()), "Waiting for processing");

  const std::string saved = folder / "queue.bqf";
  prompt->files = {saved};
  wxCommandEvent save_as(wxEVT_BUTTON, queue->Button(32775)->GetId());
  save_as.SetEventObject(queue->Button(32775));
  queue->Button(32775)->GetEventHandler()->ProcessEvent(save_as);
  WxSession::Pump();
  EXPECT_EQ(gui::FromWx(queue->GetTitle()), "Batch Queue - " + saved);
  CBatchList read;
  ASSERT_TRUE(read.ReadFile(saved));
  ASSERT_EQ(read.Count(), 5);
  EXPECT_EQ(read.Item(4).modelFile, "/p/a.hcb");

  Click(*queue, 10023);  // Remove All: modified again
  prompt->answers = {gui::Answer::no};
  const std::size_t shown = prompt->messages.size();
  Click(*queue, 2);
  WxSession::PumpUntil([&] { return Frame()->BatchQueueWindow() == nullptr; });
  ASSERT_EQ(prompt->messages.size(), shown + 1);
  EXPECT_EQ(prompt->messages.back().text, "Batch queue has been modified. Would you like to save it?");
  EXPECT_TRUE(Frame()->IsShown());
  ASSERT_TRUE(read.ReadFile(saved));
  EXPECT_EQ(read.Count(), 5);  // No: the file keeps the queue as saved
}

// A row whose path is too long for the list shows it shortened; the pointer resting on it
// brings the whole path in a tip beside the pointer after 400 ms; on a row that shows its whole
// path no tip comes, and the one shown goes.
TEST_F(CommandsWindowTest, AShortenedRowShowsItsWholePathInATipWhenThePointerRests) {
  Start();
  const std::string long_path = "/projects/" + std::string(150, 'x') + "/board.hcb";
  for (const std::string& path : {long_path, std::string("/p/short.hcb")}) {
    auto item = std::make_unique<CBatchItem>();
    item->modelFile = path;
    app.Batch().InsertItem(app.Batch().Count(), std::move(item));
  }
  Frame()->show_help = nullptr;  // a program without its help book
  Frame()->SendCommand(32770);
  WxSession::Pump();
  CBatchProcDlg* queue = Frame()->BatchQueueWindow();
  ASSERT_NE(queue, nullptr);
  EXPECT_FALSE(queue->Button(57670)->IsEnabled());
  queue->OnUpdate(0x800000);
  wxListCtrl& rows = *queue->List();
  ASSERT_TRUE(WxSession::PumpUntil([&] { return rows.IsShownOnScreen(); }));
  const std::string shown = gui::FromWx(rows.GetItemText(0));
  EXPECT_EQ(shown.substr(0, 28), long_path.substr(0, 25) + "...") << shown;
  const common::CMonitorProbeTip& tip = queue->RowTip();
  // The pointer put on the row, and its move told as the display tells it (a bare X server
  // does not send one for a warp).
  wxWindow& area = *queue->RowsArea();
  const auto rest_on = [&](long row) {
    wxRect label;
    EXPECT_TRUE(rows.GetItemRect(row, label, wxLIST_RECT_LABEL));
    const wxPoint at = area.ScreenToClient(rows.ClientToScreen(wxPoint(label.x + 30, label.y + label.height / 2)));
    area.WarpPointer(at.x, at.y);
    wxMouseEvent move(wxEVT_MOTION);
    move.SetEventObject(&area);
    move.SetPosition(at);
    area.GetEventHandler()->ProcessEvent(move);
    return area.ClientToScreen(at);
  };
  const wxPoint pointer = rest_on(0);
  const auto moved = std::chrono::steady_clock::now();
  ASSERT_TRUE(WxSession::PumpUntil([&] { return tip.IsShown(); }, 1500)) << "no tip";
  EXPECT_GE(std::chrono::steady_clock::now() - moved, std::chrono::milliseconds(380));
  EXPECT_EQ(gui::FromWx(tip.text()), long_path);
  EXPECT_EQ(tip.TopLeft(), pointer + wxPoint(14, 14));

  rest_on(1);
  EXPECT_TRUE(WxSession::PumpUntil([&] { return !tip.IsShown(); }, 1000));
  WxSession::PumpUntil([] { return false; }, 500);
  EXPECT_FALSE(tip.IsShown());

  // A shortened status line shows its whole text beside the pointer while the pointer is on it;
  // a line shown whole has none.
  CBatchItem& failed = app.Batch().Item(0);
  failed.state = CBatchItem::kFailed;
  failed.statusText = std::string(300, 'e');
  queue->OnUpdate(0x800000);
  rows.SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  WxSession::Pump();
  wxWindow& line2 = *queue->FindWindow(10028);
  wxWindow& line1 = *queue->FindWindow(10027);
  ASSERT_LT(gui::FromWx(line2.GetLabel()).size(), 300u);
  const auto pointer_on = [](wxWindow& line, wxEventType type) {
    wxMouseEvent e(type);
    e.SetEventObject(&line);
    e.SetPosition({5, 3});
    line.GetEventHandler()->ProcessEvent(e);
    return line.ClientToScreen(wxPoint(5, 3));
  };
  pointer_on(line1, wxEVT_ENTER_WINDOW);
  pointer_on(line1, wxEVT_MOTION);
  EXPECT_FALSE(queue->LineTip(0).IsShown());
  const wxPoint on_line = pointer_on(line2, wxEVT_MOTION);
  const common::CMonitorProbeTip& line_tip = queue->LineTip(1);
  EXPECT_TRUE(line_tip.IsShown());
  EXPECT_EQ(gui::FromWx(line_tip.text()), "Failed: " + std::string(300, 'e'));
  EXPECT_EQ(line_tip.TopLeft(), on_line + wxPoint(14, 14));
  pointer_on(line2, wxEVT_LEAVE_WINDOW);
  EXPECT_FALSE(line_tip.IsShown());
  EXPECT_TRUE(line_tip.text().empty());
}

// A row dragged in a queue longer than the list: the drop target is the row under the pointer
// (the list holds the pointer and tells its moves in its own coordinates, header included), row
// 0 dropped on row 3 lands at index 2; held near the bottom edge the rows scroll on by
// themselves and the drop lands before the row then under the pointer.
TEST_F(CommandsWindowTest, ARowDraggedLandsBeforeTheRowUnderThePointerAndTheListScrollsAtItsEdge) {
  Start();
  CBatchList& list = app.Batch();
  for (int k = 0; k < 40; ++k) {
    auto item = std::make_unique<CBatchItem>();
    item->modelFile = "/p/item" + std::to_string(k) + ".hcb";
    list.InsertItem(list.Count(), std::move(item));
  }
  Frame()->SendCommand(32770);
  WxSession::Pump();
  CBatchProcDlg* queue = Frame()->BatchQueueWindow();
  ASSERT_NE(queue, nullptr);
  queue->OnUpdate(0x800000);
  wxListCtrl& rows = *queue->List();
  ASSERT_TRUE(WxSession::PumpUntil([&] { return rows.IsShownOnScreen(); }));
  ASSERT_LT(rows.GetCountPerPage(), 40);
  const auto begin_drag = [&](long row) {
    rows.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    wxListEvent drag(wxEVT_LIST_BEGIN_DRAG, rows.GetId());
    drag.SetEventObject(&rows);
    rows.GetEventHandler()->ProcessEvent(drag);
  };
  const auto mouse = [&](wxEventType type, const wxPoint& at) {
    wxMouseEvent e(type);
    e.SetEventObject(&rows);
    e.SetPosition(at);
    rows.GetEventHandler()->ProcessEvent(e);
  };
  wxRect third;
  ASSERT_TRUE(rows.GetItemRect(3, third, wxLIST_RECT_LABEL));
  const wxPoint on_third(third.x + 20, third.y + third.height / 2);
  begin_drag(0);
  mouse(wxEVT_MOTION, on_third);
  EXPECT_EQ(queue->DropTarget(), 3);
  mouse(wxEVT_LEFT_UP, on_third);
  EXPECT_EQ(list.Item(2).modelFile, "/p/item0.hcb");
  EXPECT_EQ(list.Item(0).modelFile, "/p/item1.hcb");
  EXPECT_EQ(queue->DropTarget(), -1);

  // Held just above the rows' bottom edge: the 50 ms timer scrolls a row at a time.
  begin_drag(0);
  const std::string dragged = list.Item(0).modelFile;
  wxWindow& area = *queue->RowsArea();
  const wxPoint low(30, area.GetClientSize().y - 3);
  area.WarpPointer(low.x, low.y);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return rows.GetTopItem() >= 3; }, 1000)) << rows.GetTopItem();
  const int target = queue->DropTarget();
  EXPECT_GE(target, rows.GetTopItem());
  const wxPoint release = rows.ScreenToClient(area.ClientToScreen(low));
  mouse(wxEVT_LEFT_UP, release);
  const int landed = queue->Form().Selected();
  EXPECT_GT(landed, 3);
  EXPECT_EQ(list.Item(landed).modelFile, dragged);
  EXPECT_EQ(gui::FromWx(rows.GetItemText(landed)), dragged);
}

// The solvers these tests start end under the sanitizers with the MPI runtime's leak report,
// which is the solver's own tests' to check: its children run without the leak checker.
struct SolverChildrenUnchecked {
  SolverChildrenUnchecked() {
    ::setenv("ASAN_OPTIONS", (kept.empty() ? std::string("detect_leaks=0") : kept + ":detect_leaks=0").c_str(), 1);
  }
  ~SolverChildrenUnchecked() {
    if (had) {
      ::setenv("ASAN_OPTIONS", kept.c_str(), 1);
    } else {
      ::unsetenv("ASAN_OPTIONS");
    }
  }
  const bool had = std::getenv("ASAN_OPTIONS") != nullptr;
  const std::string kept = had ? std::getenv("ASAN_OPTIONS") : "";
};

// A queue row's picture as the list paints it: the item's own image drawn through the list's
// image list over the window's colour. The state dot's centre (its colour: waiting grey, running
// blue, completed green, failed red) and the current item's marker are at known pixels.
struct RowPicture {
  RowPicture(wxListCtrl& list, long row) {
    wxListItem item;
    item.SetId(row);
    item.SetMask(wxLIST_MASK_IMAGE);
    const bool found = list.GetItem(item);
    wxBitmap bitmap(46, 16, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(wxBrush(wxColour(255, 255, 255)));
      dc.Clear();
      if (found && list.GetImageList(wxIMAGE_LIST_SMALL) != nullptr)
        list.GetImageList(wxIMAGE_LIST_SMALL)->Draw(item.GetImage(), dc, 0, 0, wxIMAGELIST_DRAW_TRANSPARENT);
    }
    image = bitmap.ConvertToImage();
  }
  std::uint32_t At(int x, int y) const {
    return static_cast<std::uint32_t>(image.GetRed(x, y)) << 16 | image.GetGreen(x, y) << 8 | image.GetBlue(x, y);
  }
  std::uint32_t State() const { return At(20, 8); }
  bool Marked() const { return At(4, 8) == 0; }
  wxImage image;
};
constexpr std::uint32_t kRowRunning = 0x005ADC, kRowCompleted = 0x00A03C, kRowFailed = 0xD21E1E, kRowWaiting = 0x969696;

// S&tart in the queue window on three projects, the last asking for a restart file that is not
// there (the question answered Yes in the window): the built solver runs the first, long one
// while Remove and Remove All wait and the solver's switches follow the run; Stop's "Skip to the
// next project" ends it and the batch goes on: the second completes, the third fails, and the
// batch's end is told in the window's message box, after which Remove All is offered again.
TEST_F(CommandsWindowTest, ABatchStartedInTheQueueWindowRunsTheBuiltSolverItemByItem) {
  const SolverChildrenUnchecked unchecked;
  app.Host().solverPath = SOLVER;
  app.Host().doubleSolverPath = SOLVER;
  Start();
  CBatchList& list = app.Batch();
  for (const char* name : {"long.hcb", "one.hcb", "two.hcb"}) {
    const fs::path copy = fs::path(folder.path()) / name;
    fs::copy_file(fs::path(FIXTURES) / (name == std::string("long.hcb") ? "transient-block.hcb" : "steady-block.hcb"),
                  copy);
    auto item = std::make_unique<CBatchItem>();
    item->modelFile = copy.string();
    list.InsertItem(list.Count(), std::move(item));
  }
  list.Item(2).restart = 1;
  list.Item(2).SetRestartFile(fs::path(folder.path()) / "gone.fld");
  Frame()->SendCommand(32770);
  WxSession::Pump();
  CBatchProcDlg* queue = Frame()->BatchQueueWindow();
  ASSERT_NE(queue, nullptr);
  queue->OnUpdate(0x800000);
  const auto press = [&](int command) {
    wxWindow* button = queue->Button(command);
    ASSERT_NE(button, nullptr) << command;
    const bool toggle = dynamic_cast<wxToggleButton*>(button) != nullptr;
    wxCommandEvent click(toggle ? wxEVT_TOGGLEBUTTON : wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  };

  prompt->answers = {gui::Answer::yes};  // go on without the restart file
  const std::size_t told = prompt->messages.size();
  press(32776);
  ASSERT_EQ(prompt->messages.size(), told + 1);
  EXPECT_EQ(prompt->messages.back().text, kMsgRestartMissing);
  ASSERT_EQ(list.Item(0).state, CBatchItem::kRunning);
  EXPECT_EQ(RowPicture(*queue->List(), 0).State(), kRowRunning);
  EXPECT_TRUE(RowPicture(*queue->List(), 0).Marked());
  EXPECT_EQ(RowPicture(*queue->List(), 1).State(), kRowWaiting);
  EXPECT_FALSE(RowPicture(*queue->List(), 1).Marked());
  queue->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (int id : {10022, 10023}) EXPECT_FALSE(queue->Button(id)->IsEnabled()) << id;
  EXPECT_TRUE(queue->Button(32777)->IsEnabled());
  // The solver's switches while it runs: the temperature switch, once the solver reports it
  // on, offers to stop; Yield is checked once pressed.
  auto& heat = dynamic_cast<wxToggleButton&>(*queue->Button(33093));
  auto& yield = dynamic_cast<wxToggleButton&>(*queue->Button(32874));
  EXPECT_TRUE(WxSession::PumpUntil([&] {
    queue->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return heat.GetValue();
  }, 5000));
  EXPECT_EQ(gui::FromWx(heat.GetLabel()), "Stop T");
  EXPECT_FALSE(yield.GetValue());
  press(32874);
  queue->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(yield.GetValue());
  ASSERT_EQ(list.Item(0).state, CBatchItem::kRunning);

  InModal([&] { press(32777); }, [&](wxDialog& stop) {
    wxWindow* skip = stop.FindWindow(10047);
    ASSERT_NE(skip, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, 10047);
    click.SetEventObject(skip);
    skip->GetEventHandler()->ProcessEvent(click);
  });
  ASSERT_TRUE(WxSession::PumpUntil([&] { return !app.Host().batchRunning; }, 30000)) << "the batch did not end";
  WxSession::Pump();
  EXPECT_EQ(list.Item(0).state, CBatchItem::kFailed);
  EXPECT_EQ(list.Item(1).state, CBatchItem::kCompleted);
  EXPECT_EQ(list.Item(2).state, CBatchItem::kFailed);
  EXPECT_EQ(list.Item(2).statusText.rfind("Unable to start project", 0), 0u) << list.Item(2).statusText;
  for (const auto& [row, colour] : {std::pair{0L, kRowFailed}, std::pair{1L, kRowCompleted}, std::pair{2L, kRowFailed}})
    EXPECT_EQ(RowPicture(*queue->List(), row).State(), colour) << row;
  ASSERT_FALSE(prompt->messages.empty());
  EXPECT_EQ(prompt->messages.back().text, "Batch job has been completed");
  queue->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_EQ(gui::FromWx(heat.GetLabel()), "Start T");
  EXPECT_FALSE(heat.GetValue());
  EXPECT_TRUE(queue->Button(10023)->IsEnabled());
  EXPECT_FALSE(queue->Button(32777)->IsEnabled());
  EXPECT_TRUE(fs::exists(fs::path(folder.path()) / "one.plt"));
  EXPECT_FALSE(app.Session().IsSolverRunning());
}

// Three long projects queued in the window and S&tart pressed; the first item's run is then
// ended by &Abort or by Stop's "Skip to the next project". Abort kills the solver and ends its
// item failed at once, and with it the batch (told in the window's box); &Continue then starts
// the second. Skip goes on to the second by itself. Either way Stop's "Stop batch processing"
// then ends the second's run and the batch, the third left waiting, and Close closes the window.
TEST_F(CommandsWindowTest, AbortOrSkipInTheQueueWindowEndsTheItemAndStopAndCloseStillWork) {
  const SolverChildrenUnchecked unchecked;
  app.Host().solverPath = SOLVER;
  app.Host().doubleSolverPath = SOLVER;
  Start();
  CBatchList& list = app.Batch();
  for (const char* name : {"a.hcb", "b.hcb", "c.hcb"}) {
    const fs::path copy = fs::path(folder.path()) / name;
    fs::copy_file(fs::path(FIXTURES) / "transient-block.hcb", copy);
    auto item = std::make_unique<CBatchItem>();
    item->modelFile = copy.string();
    list.InsertItem(list.Count(), std::move(item));
  }
  Frame()->SendCommand(32770);
  WxSession::Pump();
  CBatchProcDlg* queue = Frame()->BatchQueueWindow();
  ASSERT_NE(queue, nullptr);
  queue->OnUpdate(0x800000);
  const auto press = [&](int command) {
    wxWindow* button = queue->Button(command);
    ASSERT_NE(button, nullptr) << command;
    queue->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    ASSERT_TRUE(button->IsEnabled()) << command;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  };
  const auto stop_with = [&](int choice) {
    InModal([&] { press(32777); }, [&](wxDialog& stop) {
      wxWindow* button = stop.FindWindow(choice);
      ASSERT_NE(button, nullptr) << choice;
      wxCommandEvent click(wxEVT_BUTTON, choice);
      click.SetEventObject(button);
      button->GetEventHandler()->ProcessEvent(click);
    });
  };
  const auto running = [&](std::int32_t k) {
    return list.Item(k).state == CBatchItem::kRunning && app.Session().IsSolverRunning();
  };

  for (const bool abort : {true, false}) {
    SCOPED_TRACE(abort ? "Abort" : "Skip to the next project");
    press(32776);
    ASSERT_TRUE(running(0));
    if (abort) {
      const std::size_t told = prompt->messages.size();
      press(33082);
      WxSession::Pump();
      EXPECT_FALSE(app.Host().batchRunning);
      EXPECT_FALSE(app.Session().IsSolverRunning());
      EXPECT_EQ(list.Item(0).state, CBatchItem::kFailed);
      EXPECT_EQ(RowPicture(*queue->List(), 0).State(), kRowFailed);
      EXPECT_EQ(list.Item(1).state, CBatchItem::kWaiting);
      ASSERT_EQ(prompt->messages.size(), told + 1);
      EXPECT_EQ(prompt->messages.back().text, "Batch job has been completed");
      queue->UpdateWindowUI(wxUPDATE_UI_RECURSE);
      EXPECT_FALSE(queue->Button(32777)->IsEnabled());
      press(32771);
    } else {
      stop_with(10047);
    }
    ASSERT_TRUE(WxSession::PumpUntil([&] { return running(1); }, 30000)) << "the second did not start";
    EXPECT_EQ(list.Item(0).state, CBatchItem::kFailed);
    EXPECT_EQ(RowPicture(*queue->List(), 1).State(), kRowRunning);
    EXPECT_TRUE(RowPicture(*queue->List(), 1).Marked());
    stop_with(10046);
    ASSERT_TRUE(WxSession::PumpUntil([&] { return !app.Host().batchRunning; }, 30000)) << "the batch did not end";
    WxSession::Pump();
    EXPECT_EQ(list.Item(1).state, CBatchItem::kFailed);
    EXPECT_EQ(list.Item(1).statusText, ">>>>>  Terminated by user");
    EXPECT_EQ(list.Item(2).state, CBatchItem::kWaiting);
    EXPECT_EQ(prompt->messages.back().text, "Batch job has been completed");
    EXPECT_FALSE(app.Session().IsSolverRunning());
  }

  prompt->answers = {gui::Answer::no};  // the queue's states changed: not saved
  EXPECT_TRUE(queue->TryClose());
  EXPECT_TRUE(WxSession::PumpUntil([&] { return Frame()->BatchQueueWindow() == nullptr; }, 5000));
}

// A `rungate` process of this computer on a free port, serving the built solver; ended with
// the test.
struct WindowTestGate : solver_testing::RungateProcess {
  WindowTestGate(const fs::path& root, const std::string& name, const fs::path& key)
      : RungateProcess(RUNGATE, root, name, key.string(), SOLVER) {}
};

// A new key for the test's servers, written by `rungate --new-key`.
bool NewGateKey(const fs::path& root, const fs::path& key) {
  platform::ChildProcess maker;
  platform::LaunchOptions launch;
  launch.program = RUNGATE;
  launch.arguments = {"--new-key", key.string()};
  launch.stdinPath = "/dev/null";
  launch.workingFolder = root.string();
  launch.outputPath = (root / "key.log").string();
  std::string error;
  EXPECT_TRUE(maker.Launch(launch, error)) << error;
  const auto status = maker.Reap();
  return status && status->Success();
}

// The queue window opened with its network switch on (as the user checks it).
CBatchProcDlg* OpenNetworkQueue(CMainFrameWnd& frame) {
  frame.SendCommand(32770);
  WxSession::Pump();
  CBatchProcDlg* queue = frame.BatchQueueWindow();
  if (queue == nullptr) return nullptr;
  queue->OnUpdate(0x800000);
  auto* network = dynamic_cast<wxCheckBox*>(queue->FindWindow(11060));
  if (network == nullptr) return nullptr;
  network->SetValue(true);
  wxCommandEvent checked(wxEVT_CHECKBOX, network->GetId());
  checked.SetEventObject(network);
  checked.SetInt(1);
  network->GetEventHandler()->ProcessEvent(checked);
  return queue;
}

// A click on the queue window's button of `command`.
void PressInQueue(CBatchProcDlg& queue, int command) {
  wxWindow* button = queue.Button(command);
  ASSERT_NE(button, nullptr) << command;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

// A network batch from the queue window: with no server to be found, S&tart says "Could not
// find available servers" and nothing runs; with two `rungate` servers in the profile, both
// items run at once on them (their rows showing it) while the window goes on, and both end
// completed with their plot files beside their projects. Ser&vers... then lists the two and shows
// the profile's key file, another one chosen there used by its search at once.
TEST_F(CommandsWindowTest, ANetworkBatchInTheQueueWindowRunsOnTwoServers) {
  const SolverChildrenUnchecked unchecked;
  Start();
  const fs::path root = folder.path();
  const auto new_key = [&](const fs::path& key) { return NewGateKey(root, key); };
  const fs::path key = root / "gate.key";
  ASSERT_TRUE(new_key(key));
  CBatchList& list = app.Batch();
  for (const char* name : {"one.hcb", "two.hcb"}) {
    fs::copy_file(fs::path(FIXTURES) / "steady-block.hcb", root / name);
    auto item = std::make_unique<CBatchItem>();
    item->modelFile = (root / name).string();
    list.InsertItem(list.Count(), std::move(item));
  }
  app.Profile().serverKeyFile = key.string();
  app.Profile().networkHosts.clear();
  CBatchProcDlg* queue = OpenNetworkQueue(*Frame());
  ASSERT_NE(queue, nullptr);
  const auto press = [&](int command) { PressInQueue(*queue, command); };

  press(32776);
  ASSERT_FALSE(prompt->messages.empty());
  EXPECT_EQ(prompt->messages.back().text, "Could not find available servers");
  EXPECT_FALSE(app.Host().batchRunning);
  for (std::int32_t k = 0; k < 2; ++k) EXPECT_EQ(list.Item(k).state, CBatchItem::kWaiting) << k;

  WindowTestGate a(root, "gate-a", key), b(root, "gate-b", key);
  app.Profile().networkHosts = {a.Host(), b.Host()};
  press(32776);
  ASSERT_TRUE(app.Host().batchRunning);
  for (long k = 0; k < 2; ++k) {
    EXPECT_EQ(list.Item(static_cast<std::int32_t>(k)).state, CBatchItem::kRunning) << k;
    EXPECT_EQ(RowPicture(*queue->List(), k).State(), kRowRunning) << k;
  }
  EXPECT_NE(list.Item(0).serverName, list.Item(1).serverName);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return !app.Host().batchRunning; }, 30000)) << "the batch did not end";
  WxSession::Pump();
  for (long k = 0; k < 2; ++k) {
    EXPECT_EQ(list.Item(static_cast<std::int32_t>(k)).state, CBatchItem::kCompleted)
        << k << ": " << list.Item(static_cast<std::int32_t>(k)).statusText;
    EXPECT_EQ(RowPicture(*queue->List(), k).State(), kRowCompleted) << k;
  }
  for (const char* plot : {"one.plt", "two.plt"}) EXPECT_TRUE(fs::exists(root / plot)) << plot;
  EXPECT_EQ(prompt->messages.back().text, "Batch job has been completed");
  for (const char* server : {"gate-a", "gate-b"}) EXPECT_TRUE(fs::is_empty(root / server)) << server;

  // Ser&vers... finds both; Add tells why a port without a server and a server of another key
  // are not taken, and names a server as it names itself.
  ASSERT_TRUE(new_key(root / "other.key"));
  WindowTestGate other(root, "gate-other", root / "other.key");
  int closed_port = 0;
  std::string error;
  ::close(platform::remote::ListenTcp("127.0.0.1", 0, closed_port, error));
  const std::size_t told = prompt->messages.size();
  InModal([&] { Frame()->SendCommand(32952); }, [&](wxDialog& dialog) {
    wxListCtrl& found = *dynamic_cast<CSelectServerDlg*>(&dialog)->List();
    Click(dialog, 11068);  // Rescan
    ASSERT_EQ(found.GetItemCount(), 2);
    const std::set<std::string> shown{gui::FromWx(found.GetItemText(0)), gui::FromWx(found.GetItemText(1))};
    EXPECT_EQ(shown, (std::set<std::string>{"\\\\" + a.Host(), "\\\\" + b.Host()}));
    auto* typed = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10828));
    for (const std::string& host : {"127.0.0.1:" + std::to_string(closed_port), other.Host(), a.Host()}) {
      typed->SetValue(gui::ToWx("\\\\" + host));
      Click(dialog, 11067);
    }
    EXPECT_EQ(gui::FromWx(found.GetItemText(0)), "\\\\gate-a");
    // The key file below the list: the profile's; another chosen is used by the search at once
    // (neither listed host proves that key: only the added server's line is left).
    auto* key_file = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10829));
    ASSERT_NE(key_file, nullptr);
    EXPECT_EQ(gui::FromWx(key_file->GetValue()), key.string());
    prompt->files.push_back((root / "other.key").string());
    Click(dialog, 11070);
    EXPECT_EQ(gui::FromWx(key_file->GetValue()), (root / "other.key").string());
    ASSERT_EQ(found.GetItemCount(), 1);
    EXPECT_EQ(gui::FromWx(found.GetItemText(0)), "\\\\gate-a");
    Click(dialog, wxID_CANCEL);
  });
  EXPECT_EQ(app.Profile().serverKeyFile, key.string());  // Cancel keeps the profile's
  ASSERT_EQ(prompt->messages.size(), told + 3);
  EXPECT_EQ(prompt->messages[told].text, "Cannot create Rungate due to following reason:\ncannot connect to 127.0.0.1:" +
                                                  std::to_string(closed_port) + ": Connection refused");
  EXPECT_EQ(prompt->messages[told + 1].text, "Cannot create Rungate due to following reason:\nnot authenticated");
  EXPECT_EQ(prompt->messages[told + 2].text, "Entered name resolved as \\\\gate-a");
}

// Stop and Abort of a network batch from the queue window, the long transient projects running
// on two `rungate` servers: Stop's "Stop batch processing" ends both servers' solvers at their
// next pass and the third item waits; Abort of the batch started again ends both tasks and the
// batch at once (it once left the batch running with no task). Each time both items fail, the
// servers hold no task folder afterwards and are free again.
TEST_F(CommandsWindowTest, StopAndAbortOfANetworkBatchFromTheQueueWindowLeaveNoTaskFolder) {
  const SolverChildrenUnchecked unchecked;
  Start();
  const fs::path root = folder.path();
  ASSERT_TRUE(NewGateKey(root, root / "gate.key"));
  WindowTestGate a(root, "gate-a", root / "gate.key"), b(root, "gate-b", root / "gate.key");
  app.Profile().serverKeyFile = (root / "gate.key").string();
  app.Profile().networkHosts = {a.Host(), b.Host()};
  CBatchList& list = app.Batch();
  for (const char* name : {"one.hcb", "two.hcb", "three.hcb"}) {
    fs::copy_file(fs::path(FIXTURES) / "transient-block.hcb", root / name);
    auto item = std::make_unique<CBatchItem>();
    item->modelFile = (root / name).string();
    list.InsertItem(list.Count(), std::move(item));
  }
  CBatchProcDlg* queue = OpenNetworkQueue(*Frame());
  ASSERT_NE(queue, nullptr);
  const auto press = [&](int command) { PressInQueue(*queue, command); };
  // Both tasks started on their servers: a task folder on each.
  const auto both_running = [&] {
    return WxSession::PumpUntil([&] { return !fs::is_empty(root / "gate-a") && !fs::is_empty(root / "gate-b"); }, 10000);
  };
  const auto no_task_folder = [&] {
    return WxSession::PumpUntil([&] { return fs::is_empty(root / "gate-a") && fs::is_empty(root / "gate-b"); }, 10000);
  };

  press(32776);
  ASSERT_TRUE(app.Host().batchRunning);
  ASSERT_TRUE(both_running());
  InModal([&] { press(32777); }, [&](wxDialog& stop) {
    wxWindow* end = stop.FindWindow(stop_batch_ids::kStopBatch);
    ASSERT_NE(end, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, end->GetId());
    click.SetEventObject(end);
    end->GetEventHandler()->ProcessEvent(click);
  });
  ASSERT_TRUE(WxSession::PumpUntil([&] { return !app.Host().batchRunning; }, 30000)) << "the batch did not end";
  WxSession::Pump();
  for (std::int32_t k = 0; k < 2; ++k) {
    EXPECT_EQ(list.Item(k).state, CBatchItem::kFailed) << k;
    EXPECT_NE(list.Item(k).statusText.find(">>>>>  Terminated by user"), std::string::npos) << list.Item(k).statusText;
  }
  EXPECT_EQ(list.Item(2).state, CBatchItem::kWaiting);
  EXPECT_TRUE(no_task_folder());

  for (std::int32_t k = 0; k < 2; ++k) list.Item(k).state = CBatchItem::kWaiting;
  for (const char* plot : {"one.plt", "two.plt"}) fs::remove(root / plot);
  queue->OnUpdate(0x800000);
  press(32776);
  ASSERT_TRUE(app.Host().batchRunning);
  ASSERT_TRUE(both_running());
  queue->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  ASSERT_TRUE(queue->Button(33082)->IsEnabled());
  const auto aborted = std::chrono::steady_clock::now();
  press(33082);
  EXPECT_TRUE(WxSession::PumpUntil([&] { return !app.Host().batchRunning; }, 5000)) << "the batch did not end";
  EXPECT_TRUE(no_task_folder());
  EXPECT_LT(std::chrono::steady_clock::now() - aborted, std::chrono::seconds(5));
  for (std::int32_t k = 0; k < 2; ++k) {
    EXPECT_EQ(list.Item(k).state, CBatchItem::kFailed) << k;
    EXPECT_EQ(list.Item(k).statusText, "Solver terminated by user.") << k;
  }
  EXPECT_EQ(list.Item(2).state, CBatchItem::kWaiting);
  EXPECT_EQ(RowPicture(*queue->List(), 0).State(), kRowFailed);
  for (const char* plot : {"one.plt", "two.plt", "three.plt"}) EXPECT_FALSE(fs::exists(root / plot)) << plot;
  // Both servers free again: each takes a new client's reservation.
  platform::remote::Key key{};
  std::string error;
  ASSERT_TRUE(platform::remote::ReadKeyFile((root / "gate.key").string(), key, error));
  for (const WindowTestGate* gate : {&a, &b}) {
    auto client = platform::remote::Client::Connect({"127.0.0.1", gate->Port()}, key, {}, error);
    ASSERT_TRUE(client) << error;
    EXPECT_TRUE(client->Acquire()) << client->Error();
  }
}

// Ser&vers... with a network of three hosts: the found servers checked, one unchecked and OK
// keeping it in the profile's excluded list; without a registered search the list stays empty,
// Add tells why, and Cancel keeps the profile's lists.
TEST_F(CommandsWindowTest, TheServersDialogKeepsTheUncheckedServerOnOkAndNothingOnCancel) {
  Start();
  struct ThreeHosts : ISolverServers {
    bool FindSolverServers(std::vector<std::string>& names) override {
      names = {"\\\\alpha", "\\\\beta", "\\\\gamma"};
      return true;
    }
    int GetSolverServerName(const std::string&, std::string&) override { return EHOSTUNREACH; }
  } hosts;
  struct Unregister {
    ~Unregister() { RegisterSolverServers(nullptr); }
  } unregister;
  RegisterSolverServers(&hosts);
  InModal([&] { Frame()->SendCommand(32952); }, [&](wxDialog& dialog) {
    auto* servers = dynamic_cast<CSelectServerDlg*>(&dialog);
    ASSERT_NE(servers, nullptr);
    wxListCtrl& list = *servers->List();
    ASSERT_EQ(list.GetItemCount(), 3);
    for (long k = 0; k < 3; ++k) EXPECT_TRUE(list.IsItemChecked(k)) << k;
    EXPECT_EQ(gui::FromWx(list.GetItemText(1)), "\\\\beta");
    list.CheckItem(1, false);
    Click(dialog, wxID_OK);
  });
  EXPECT_EQ(app.Profile().networkExcluded, (std::vector<std::string>{"\\\\beta"}));

  RegisterSolverServers(nullptr);
  InModal([&] { Frame()->SendCommand(32952); }, [&](wxDialog& dialog) {
    auto* servers = dynamic_cast<CSelectServerDlg*>(&dialog);
    ASSERT_NE(servers, nullptr);
    EXPECT_EQ(servers->List()->GetItemCount(), 0);
    dynamic_cast<wxTextCtrl*>(dialog.FindWindow(10828))->SetValue("\\\\delta");
    Click(dialog, 11067);
    Click(dialog, wxID_CANCEL);
  });
  ASSERT_FALSE(prompt->messages.empty());
  EXPECT_EQ(prompt->messages.back().text, "Cannot create Rungate due to following reason:\nFunction not implemented");
  EXPECT_EQ(app.Profile().networkExcluded, (std::vector<std::string>{"\\\\beta"}));
  EXPECT_TRUE(app.Profile().networkIncluded.empty());
}

// File > Import > STL File... opens "Import STL Files"; Open reads the box the test writes, the
// status line gives its bounds in millimetres, the preview shows it in its colour on the
// background, a click selects it (the tree and the page follow, the outline takes the selection
// colour), F7 checks the wire frame button, Import puts the group into the model, the tree's
// state icons hide parts, F2 renames the assembly (the group takes the name at the next Import)
// and the parts stay when the window is opened again.
TEST_F(CommandsWindowTest, TheStlImportWindowOpensPreviewsSelectsAndImports) {
  Start();
  const std::string box = (fs::path(folder.path()) / "box.stl").string();
  stl_testing::WriteFile(box, stl_testing::BinaryStl(stl_testing::Box({0, 0, 0}, {1, 2, 3})));
  Frame()->SendCommand(cmd::kImportStl);
  WxSession::Pump();
  CStlImportWnd* window = Frame()->ImportWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(gui::FromWx(window->GetTitle()), "Import STL Files");
  EXPECT_EQ(Frame()->HelpContextOf(window->Preview()), kStlImportHelpContext);
  window->Units()->SetSelection(0);  // mm
  wxCommandEvent unit(wxEVT_CHOICE, window->Units()->GetId());
  unit.SetInt(0);
  window->Units()->GetEventHandler()->ProcessEvent(unit);
  prompt->files.push_back(box);
  window->RunCommand(cmd::kStlOpenFile);
  WxSession::Pump();
  EXPECT_EQ(gui::FromWx(window->Status()->GetLabel()), "Min{0; 0; 0} Max{1; 2; 3} Size {1, 2, 3} mm");
  common::CMultiTree& tree = *window->Tree();
  ASSERT_EQ(tree.GetChildrenCount(tree.GetRootItem(), false), 1u);
  EXPECT_EQ(gui::FromWx(tree.GetItemText(tree.GetRootItem())), "Assembly Object");

  C3DViewStl& preview = *window->Preview();
  const auto pixel = [&](int x, int y) {
    EXPECT_TRUE(preview.Render());
    int width = 0, rows = 0;
    const std::vector<std::uint8_t> pixels = preview.ReadPixels(width, rows);
    const std::size_t i = (static_cast<std::size_t>(rows - 1 - y) * width + x) * 3;
    return (std::uint32_t{pixels[i]}) | (std::uint32_t{pixels[i + 1]} << 8) | (std::uint32_t{pixels[i + 2]} << 16);
  };
  const auto holds = [&](std::uint32_t colour) {
    EXPECT_TRUE(preview.Render());
    int width = 0, rows = 0;
    const std::vector<std::uint8_t> pixels = preview.ReadPixels(width, rows);
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
      if ((std::uint32_t{pixels[i]} | (std::uint32_t{pixels[i + 1]} << 8) | (std::uint32_t{pixels[i + 2]} << 16)) == colour)
        return true;
    return false;
  };
  preview.LayOut();
  common::TPoint3D at;
  ASSERT_TRUE(preview.Camera().Project({0.5, 1, 1.5}, at));
  const wxPoint centre(static_cast<int>(at.x), preview.GetClientSize().y - 1 - static_cast<int>(at.y));
  EXPECT_EQ(pixel(centre.x, centre.y), 0x808080u);
  EXPECT_EQ(pixel(1, 1), ViewColour(view_colour::kBackground) & 0xFFFFFF);
  const std::uint32_t selected = ViewColour(view_colour::kCurrent) & 0xFFFFFF;
  EXPECT_FALSE(holds(selected));

  for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent click(type);
    click.SetPosition(centre);
    click.m_leftDown = type == wxEVT_LEFT_DOWN;
    preview.GetEventHandler()->ProcessEvent(click);
  }
  WxSession::Pump();
  std::vector<wxTreeItemId> chosen;
  common::GetSelectedTreeItems(tree, chosen);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(gui::FromWx(tree.GetItemText(chosen[0])), "box");
  EXPECT_TRUE(window->Page()->IsShown());
  EXPECT_EQ(window->Page()->Kinds()->GetSelection(), 3);  // recognised as a solid block
  EXPECT_TRUE(holds(selected));
  // The tree's pictures at known pixels: the selected box's icon carries the mark beside its
  // block, the assembly's does not; its state icon is the open eye.
  const auto picture = [&](wxImageList* list, int index, int x, int y) {
    EXPECT_NE(list, nullptr);
    if (list == nullptr || index < 0) return wxColour();
    const wxImage image = list->GetBitmap(index).ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  };
  const wxTreeItemId assemblyItem = tree.GetRootItem();
  const wxTreeItemId boxPart = window->ItemOf(&window->Session().Part(1));
  const int markX = stl_tree_icons::kMarkX + 2, markY = stl_tree_icons::kHeight / 2;
  EXPECT_EQ(picture(tree.GetImageList(), tree.GetItemImage(boxPart), markX, markY), stl_tree_icons::kMark);
  EXPECT_NE(picture(tree.GetImageList(), tree.GetItemImage(assemblyItem), markX, markY), stl_tree_icons::kMark);
  EXPECT_NE(tree.GetItemImage(boxPart), tree.GetItemImage(assemblyItem));
  EXPECT_EQ(picture(tree.GetStateImageList(), tree.GetItemState(boxPart), 8, 8), stl_tree_icons::kPupil);

  // New view options (a new selection colour among them) reach the preview.
  struct NewSelectionColour : IAppColours {
    std::vector<std::uint32_t> former;
    std::uint32_t GetColor(std::int32_t kind) override {
      if (kind == view_colour::kCurrent) return 0xFF00FF;
      return kind >= 0 && static_cast<std::size_t>(kind) < former.size() ? former[static_cast<std::size_t>(kind)] : 0;
    }
  } colours;
  for (std::int32_t k = 0; k < 256; ++k) colours.former.push_back(ViewColour(k));
  struct Uninstall {
    ~Uninstall() { SetAppColours(nullptr); }
  } uninstall;
  SetAppColours(&colours);
  Doc().NotifyUpdate(nullptr, doc_hints::kDisplayOptions, nullptr);
  EXPECT_TRUE(holds(0xFF00FF));
  EXPECT_FALSE(holds(selected));
  SetAppColours(nullptr);
  Doc().NotifyUpdate(nullptr, doc_hints::kDisplayOptions, nullptr);

  // Each button shows its row's picture (the theme's or our own drawing), not a stand-in.
  for (const int command : {cmd::kStlNewAssembly, cmd::kStlOpenFile, cmd::kStlImport, cmd::kStlSelect, cmd::kStlPan,
                            cmd::kStlZoom, cmd::kStlWireframe, cmd::kStlSolid, cmd::kStlUnhideAll, cmd::kStlHelp}) {
    const wxToolBarToolBase* tool = window->Toolbar()->FindById(command - kStlToolOffset);
    ASSERT_NE(tool, nullptr) << command;
    const wxImage shown = tool->GetNormalBitmap().ConvertToImage(), own = ButtonPicture(command).ConvertToImage();
    ASSERT_TRUE(shown.IsOk() && own.IsOk()) << command;
    for (const wxPoint at : {wxPoint(4, 4), wxPoint(8, 8), wxPoint(12, 12), wxPoint(5, 11)})
      EXPECT_EQ(wxColour(shown.GetRed(at.x, at.y), shown.GetGreen(at.x, at.y), shown.GetBlue(at.x, at.y)),
                wxColour(own.GetRed(at.x, at.y), own.GetGreen(at.x, at.y), own.GetBlue(at.x, at.y)))
          << command << " at " << at.x << "," << at.y;
  }
  EXPECT_FALSE(ButtonPictureSvg(cmd::kStlImport).empty());
  EXPECT_FALSE(ButtonPictureSvg(cmd::kStlSolid).empty());
  wxKeyEvent f7(wxEVT_KEY_DOWN);
  f7.m_keyCode = WXK_F7;
  preview.GetEventHandler()->ProcessEvent(f7);
  EXPECT_TRUE(window->Toolbar()->GetToolState(cmd::kStlWireframe - kStlToolOffset));
  EXPECT_FALSE(window->Toolbar()->GetToolState(cmd::kStlSolid - kStlToolOffset));

  // The mouse mode's buttons follow R, S, Z, Space held (turning, or zooming while turning is
  // chosen) and the middle button.
  const auto checkedMode = [&] {
    int on = 0, count = 0;
    for (int command : {cmd::kStlSelect, cmd::kStlPan, cmd::kStlZoom})
      if (window->Toolbar()->GetToolState(command - kStlToolOffset)) on = command, ++count;
    return count == 1 ? on : -count;
  };
  struct ModeCase {
    wxEventType type;
    int key;
    int checked;
  };
  for (const ModeCase& c : {ModeCase{wxEVT_KEY_DOWN, 'R', cmd::kStlPan}, ModeCase{wxEVT_KEY_DOWN, WXK_SPACE, cmd::kStlZoom},
                            ModeCase{wxEVT_KEY_UP, WXK_SPACE, cmd::kStlPan}, ModeCase{wxEVT_KEY_DOWN, 'S', cmd::kStlSelect},
                            ModeCase{wxEVT_KEY_DOWN, WXK_SPACE, cmd::kStlPan}, ModeCase{wxEVT_KEY_UP, WXK_SPACE, cmd::kStlSelect},
                            ModeCase{wxEVT_KEY_DOWN, 'Z', cmd::kStlZoom}, ModeCase{wxEVT_MIDDLE_DOWN, 0, cmd::kStlPan},
                            ModeCase{wxEVT_MIDDLE_UP, 0, cmd::kStlZoom}}) {
    if (c.key != 0) {
      wxKeyEvent key(c.type);
      key.m_keyCode = c.key;
      preview.GetEventHandler()->ProcessEvent(key);
    } else {
      wxMouseEvent button(c.type);
      button.SetPosition(centre);
      button.m_middleDown = c.type == wxEVT_MIDDLE_DOWN;
      preview.GetEventHandler()->ProcessEvent(button);
    }
    EXPECT_EQ(checkedMode(), c.checked) << c.key;
  }
  wxKeyEvent select(wxEVT_KEY_DOWN);
  select.m_keyCode = 'S';
  preview.GetEventHandler()->ProcessEvent(select);
  // Ctrl+double-click hides the box: it is drawn no more and its tree item shows it hidden.
  wxKeyEvent solid(wxEVT_KEY_DOWN);
  solid.m_keyCode = WXK_F8;
  preview.GetEventHandler()->ProcessEvent(solid);
  wxMouseEvent twice(wxEVT_LEFT_DCLICK);
  twice.SetPosition(centre);
  twice.SetControlDown(true);
  preview.GetEventHandler()->ProcessEvent(twice);
  WxSession::Pump();
  EXPECT_EQ(pixel(centre.x, centre.y), ViewColour(view_colour::kBackground) & 0xFFFFFF);
  wxTreeItemIdValue cookie;
  EXPECT_EQ(tree.GetItemState(tree.GetFirstChild(tree.GetRootItem(), cookie)), 1);  // the hidden mark
  EXPECT_NE(picture(tree.GetStateImageList(), tree.GetItemState(tree.GetFirstChild(tree.GetRootItem(), cookie)), 8, 8),
            stl_tree_icons::kPupil);
  Frame()->ImportWindow()->RunCommand(cmd::kStlUnhideAll);
  EXPECT_EQ(pixel(centre.x, centre.y), 0x808080u);

  window->RunCommand(cmd::kStlImport);
  WxSession::Pump();
  auto* group = dynamic_cast<CGroupObj*>(Doc().GetRoot()->GetInterior()->FindChildByName("Assembly Object"));
  ASSERT_NE(group, nullptr);
  EXPECT_NE(group->FindChildByName("box"), nullptr);
  EXPECT_EQ(Doc().GetCurrentObject(), group);

  // Several files at once: the sphere and a text file add one part; the text file is told.
  const std::string sphere = (fs::path(folder.path()) / "sphere.stl").string();
  stl_testing::WriteFile(sphere, stl_testing::BinaryStl(stl_testing::Icosphere(1, 5, {20, 0, 0})));
  const std::string notes = (fs::path(folder.path()) / "notes.txt").string();
  std::ofstream(notes) << "no facets\n";
  const std::size_t shown = prompt->messages.size();
  prompt->file_lists.push_back({sphere, notes});
  window->RunCommand(cmd::kStlOpenFile);
  WxSession::Pump();
  EXPECT_EQ(tree.GetChildrenCount(tree.GetRootItem(), false), 2u);
  ASSERT_EQ(prompt->messages.size(), shown + 1);
  EXPECT_EQ(prompt->messages.back().text, "The STL file could not be read: notes.txt: no facet count");
  EXPECT_EQ(prompt->file_requests.back().title, "Select STL File");

  // The tree's clicks and arrows reach the session's selection: Shift takes the range, Ctrl one
  // part out, Shift+Up from the caret up to the assembly item (the panel then says so).
  const auto parts = [&] {
    std::string names;
    for (const CStlObject* part : window->Session().Selection()) names += (names.empty() ? "" : " ") + part->name;
    return names;
  };
  const wxTreeItemId boxItem = window->ItemOf(&window->Session().Part(1)), sphereItem = window->ItemOf(&window->Session().Part(2));
  const auto press = [&](const wxTreeItemId& item, bool ctrl, bool shift) {
    wxRect r;
    ASSERT_TRUE(tree.GetBoundingRect(item, r, true));
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent click(type);
      click.SetPosition(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
      click.m_leftDown = type == wxEVT_LEFT_DOWN;
      click.SetControlDown(ctrl);
      click.SetShiftDown(shift);
      tree.GetEventHandler()->ProcessEvent(click);
    }
  };
  press(boxItem, false, false);
  EXPECT_EQ(parts(), "box");
  press(sphereItem, false, true);
  EXPECT_EQ(parts(), "box sphere");
  press(boxItem, true, false);
  EXPECT_EQ(parts(), "sphere");
  EXPECT_TRUE(window->Page()->IsShown());
  wxKeyEvent up(wxEVT_KEY_DOWN);
  up.m_keyCode = WXK_UP;
  up.SetShiftDown(true);
  tree.GetEventHandler()->ProcessEvent(up);
  EXPECT_EQ(parts(), "Assembly Object box");
  EXPECT_FALSE(window->Page()->IsShown());

  // A click on a state icon hides that part alone; on the assembly item's, every part.
  const auto clickState = [&](const wxTreeItemId& item) {
    wxRect r;
    ASSERT_TRUE(tree.GetBoundingRect(item, r, true));
    const int y = r.y + r.height / 2;
    int x = 0, flags = 0;
    for (; x < r.x; ++x)
      if (tree.HitTest(wxPoint(x, y), flags) == item && (flags & wxTREE_HITTEST_ONITEMSTATEICON) != 0) break;
    ASSERT_LT(x, r.x) << "no state icon left of the label";
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(wxPoint(x, y));
    click.m_leftDown = true;
    tree.GetEventHandler()->ProcessEvent(click);
  };
  const auto visibility = [&] {
    std::string flags;
    for (std::size_t i = 0; i < window->Session().Count(); ++i) flags += window->Session().Part(i).visible ? '1' : '0';
    return flags;
  };
  window->RunCommand(cmd::kStlUnhideAll);  // the imported box turned hidden
  ASSERT_EQ(visibility(), "111");
  clickState(window->ItemOf(&window->Session().Part(2)));
  EXPECT_EQ(visibility(), "110");
  EXPECT_EQ(tree.GetItemState(window->ItemOf(&window->Session().Part(2))), 1);
  clickState(tree.GetRootItem());
  EXPECT_EQ(visibility(), "000");
  clickState(tree.GetRootItem());
  EXPECT_EQ(visibility(), "111");

  // F2 on the assembly item edits its label; Enter ends the edit inside the window, and the
  // next Import gives the group that name.
  press(tree.GetRootItem(), false, false);
  wxTreeEvent f2(wxEVT_TREE_KEY_DOWN, &tree, tree.GetRootItem());
  wxKeyEvent f2Key(wxEVT_KEY_DOWN);
  f2Key.m_keyCode = WXK_F2;
  f2.SetKeyEvent(f2Key);
  tree.GetEventHandler()->ProcessEvent(f2);
  wxTextCtrl* label = tree.GetEditControl();
  ASSERT_NE(label, nullptr);
  label->SetValue("Chassis parts");
  wxKeyEvent enter(wxEVT_CHAR);
  enter.m_keyCode = WXK_RETURN;
  label->GetEventHandler()->ProcessEvent(enter);
  WxSession::Pump();
  EXPECT_EQ(window->Session().Assembly().name, "Chassis parts");
  ASSERT_EQ(Frame()->ImportWindow(), window);
  EXPECT_TRUE(window->IsShown());
  window->RunCommand(cmd::kStlImport);
  WxSession::Pump();
  EXPECT_EQ(Doc().GetRoot()->GetInterior()->FindChildByName("Assembly Object"), nullptr);
  auto* renamed = dynamic_cast<CGroupObj*>(Doc().GetRoot()->GetInterior()->FindChildByName("Chassis parts"));
  ASSERT_NE(renamed, nullptr);
  std::vector<std::string> made;
  for (std::int32_t i = 0; i < renamed->GetChildCount(); ++i) made.push_back(renamed->GetChildAt(i)->GetName());
  EXPECT_EQ(made, (std::vector<std::string>{"box", "sphere"}));

  // Minimised and closed, the window tells the document's views that it went out of sight.
  struct DisplayModeHints : IUpdateListener {
    int count = 0;
    void OnUpdate(const void*, std::uint64_t hint, CNodeObj*) override { count += (hint & doc_hints::kDisplayMode) != 0; }
  } told;
  Doc().DocListeners().Add(&told);
  wxIconizeEvent minimised(window->GetId(), true);
  minimised.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(minimised);
  EXPECT_EQ(told.count, 1);
  window->Close();
  WxSession::Pump();
  EXPECT_EQ(told.count, 2);
  Doc().DocListeners().Remove(&told);
  EXPECT_EQ(Frame()->ImportWindow(), nullptr);
  Frame()->SendCommand(cmd::kImportStl);
  WxSession::Pump();
  ASSERT_NE(Frame()->ImportWindow(), nullptr);
  common::CMultiTree& again = *Frame()->ImportWindow()->Tree();
  EXPECT_EQ(again.GetChildrenCount(again.GetRootItem(), false), 2u);
  Frame()->ImportWindow()->Close();
  WxSession::Pump();
}

// File > Import > STEP File...: "Import STEP Files"; the parts of a conversion join the tree as
// they come, with the window disabled and the wait window up; its Cancel answered No goes on,
// Yes stops with the parts kept; a file that is no STEP file says so; closing the window during
// a conversion waits for its end and the parts stay for the next opening. (The conversion here
// stands in for the STEP module: three parts, looking at the cancel flag before each.)
TEST_F(CommandsWindowTest, TheStepImportWindowConvertsWithItsWaitWindowAndCancel) {
  Start();
  Frame()->SendCommand(cmd::kImportStep);
  WxSession::Pump();
  CStlImportWnd* window = Frame()->ImportWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(gui::FromWx(window->GetTitle()), "Import STEP Files");
  EXPECT_EQ(Frame()->HelpContextOf(window->Tree()), kStepImportHelpContext);
  std::vector<std::pair<bool, bool>> seen;  // (window enabled, wait window shown) at each part
  std::function<void(CStlImportWnd&)> during = [](CStlImportWnd&) {};
  window->convertStep = [&](const std::string& path, const std::atomic<bool>& cancel,
                            const std::function<void(std::unique_ptr<CStlObject>)>& onPart,
                            const std::function<void()>& idle, std::string&) {
    if (fs::path(path).extension() != ".step") return StepConversionResult::kUnreadable;
    for (int i = 0; i < 3; ++i) {
      if (cancel) return StepConversionResult::kCancelled;
      auto part = std::make_unique<CStlObject>();
      part->facets = stl_testing::Box({3.0 * i, 0, 0}, {3.0 * i + 1, 1, 1});
      for (const StlFacet& f : part->facets)
        for (const StlPoint& p : {f.a, f.b, f.c}) part->bounds.Extend(p);
      part->name = fs::path(path).filename().string() + "-" + std::to_string(i);
      onPart(std::move(part));
      seen.emplace_back(window->IsEnabled(), window->WaitWindow()->IsShown());
      idle();
      during(*window);
    }
    return StepConversionResult::kConverted;
  };
  const auto open = [&](const std::string& name) {
    prompt->files.push_back((fs::path(folder.path()) / name).string());
    window->RunCommand(cmd::kStlOpenFile);
    WxSession::Pump();
  };
  common::CMultiTree& tree = *window->Tree();
  const auto names = [&] {
    std::vector<std::string> out;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId i = tree.GetFirstChild(tree.GetRootItem(), cookie); i.IsOk(); i = tree.GetNextChild(tree.GetRootItem(), cookie))
      out.push_back(gui::FromWx(tree.GetItemText(i)));
    return out;
  };

  // Cancel pressed after the first part, answered No: all three come.
  during = [&](CStlImportWnd& w) {
    if (seen.size() != 1) return;
    prompt->answers.push_back(gui::Answer::no);
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    w.WaitWindow()->FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(cancel);
  };
  open("housing.step");
  EXPECT_EQ(names(), (std::vector<std::string>{"housing.step-0", "housing.step-1", "housing.step-2"}));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_pair(false, true));
  EXPECT_TRUE(window->IsEnabled());
  EXPECT_FALSE(window->WaitWindow()->IsShown());
  EXPECT_EQ(prompt->messages.back().text, "Are you sure?");

  // Answered Yes after the first part: one part more, the numbering again from 0, no message.
  seen.clear();
  during = [&](CStlImportWnd& w) {
    if (seen.size() != 1) return;
    prompt->answers.push_back(gui::Answer::yes);
    w.WaitWindow()->AskToCancel();
  };
  const std::size_t messages = prompt->messages.size();
  open("lid.step");
  EXPECT_EQ(names().size(), 4u);
  EXPECT_EQ(names().back(), "lid.step-0");
  EXPECT_EQ(prompt->messages.size(), messages + 1);  // the question alone

  // No STEP file: its message, no part.
  during = [](CStlImportWnd&) {};
  open("notes.txt");
  EXPECT_EQ(prompt->messages.back().text, "Unable to import STEP file notes.txt.");
  EXPECT_EQ(names().size(), 4u);

  // The window closed during a conversion goes once the conversion has ended.
  seen.clear();
  during = [&](CStlImportWnd& w) {
    if (seen.size() == 1) w.Close();
  };
  open("base.step");
  EXPECT_EQ(Frame()->ImportWindow(), nullptr);
  Frame()->SendCommand(cmd::kImportStep);
  WxSession::Pump();
  ASSERT_NE(Frame()->ImportWindow(), nullptr);
  common::CMultiTree& again = *Frame()->ImportWindow()->Tree();
  EXPECT_EQ(again.GetChildrenCount(again.GetRootItem(), false), 5u);
  Frame()->ImportWindow()->Close();
  WxSession::Pump();
}


// The measuring tools from the Tools menu: one modeless window per kind, a second command raising
// the open one; a pick in the document reaches Measure, the toolkit shows the block's distances,
// the reference point's OK keeps the point and closes; a new project dismisses the others, and a
// pick then reaches nothing (run under the sanitizers: nothing is left pointing at the old one).
TEST_F(CommandsWindowTest, TheMeasuringToolsAreOneWindowEachAndGoWithTheirDocument) {
  Start();
  MakeCurrent("Block");
  CToolWindowSet& windows = Frame()->Windows().measuring.open;
  for (int command : {cmd::kMeasure, cmd::kDistanceToolkit, cmd::kSetReferencePoint}) {
    Frame()->SendCommand(command);
    WxSession::Pump();
  }
  ASSERT_EQ(windows.size(), 3u);
  auto* measure = dynamic_cast<CMeasureToolWindow*>(windows.Find(Doc(), cmd::kMeasure));
  ASSERT_NE(measure, nullptr);
  EXPECT_TRUE(measure->IsShown());
  EXPECT_FALSE(measure->IsModal());
  EXPECT_EQ(gui::FromWx(measure->GetTitle()), "Measure");
  Frame()->SendCommand(cmd::kMeasure);
  WxSession::Pump();
  EXPECT_EQ(windows.Find(Doc(), cmd::kMeasure), measure);
  EXPECT_EQ(windows.size(), 3u);

  const common::CUnitsTable& units = app.Context().Units();
  CNodeObj* block = Doc().GetCurrentObject();
  Point3 local, placed;
  ASSERT_TRUE(Doc().GetLocalVertex(block, 6, local));
  Doc().GetObjectTransform(block).Apply(local.data(), placed.data());
  Doc().PickMeasurePoint(block, 6, {placed[0], placed[1], placed[2]});
  WxSession::Pump();
  const double l = std::sqrt(placed[0] * placed[0] + placed[1] * placed[1] + placed[2] * placed[2]);
  EXPECT_EQ(gui::FromWx(dynamic_cast<wxTextCtrl*>(measure->Item(10942))->GetValue()), ShowToolLength(units, l));

  auto* toolkit = dynamic_cast<CMeasureToolWindow*>(windows.Find(Doc(), cmd::kDistanceToolkit));
  ASSERT_NE(toolkit, nullptr);
  const TBox3D box = Doc().BoxInActiveContainer(block);
  EXPECT_EQ(gui::FromWx(dynamic_cast<wxTextCtrl*>(toolkit->Item(10034))->GetValue()), ShowToolLength(units, box.xmax));
  EXPECT_TRUE(toolkit->Item(10034)->IsShown());

  auto* ref = dynamic_cast<CMeasureToolWindow*>(windows.Find(Doc(), cmd::kSetReferencePoint));
  ASSERT_NE(ref, nullptr);
  dynamic_cast<wxTextCtrl*>(ref->Item(10513))->SetValue("0.1*2");
  Click(*ref, 1);
  // Forgotten as it closes: the next command makes a new window, not the closing one raised.
  EXPECT_EQ(windows.size(), 2u);
  WxSession::Pump();
  EXPECT_EQ(windows.Find(Doc(), cmd::kSetReferencePoint), nullptr);
  EXPECT_DOUBLE_EQ(Doc().GetRefPoints()->stored[0], units.ToSICurrent(unit_categories::kLength, 0.2, false));

  Doc().SetModifiedFlag(false);
  Frame()->SendCommand(cmd::kNew);
  WxSession::Pump();
  EXPECT_EQ(windows.size(), 0u);
  EXPECT_FALSE(Doc().IsMeasuring());
  Doc().PickMeasurePoint(Doc().GetRoot(), 0, {0, 0, 0});
  WxSession::Pump();
  // Opened again over the new project.
  Frame()->SendCommand(cmd::kMeasure);
  WxSession::Pump();
  EXPECT_TRUE(Doc().IsMeasuring());
  EXPECT_EQ(windows.size(), 1u);
}

// Two main windows of two programs' application objects in one process (tests make several):
// each keeps its own Global Settings sheet, its own measuring windows with their places and the
// windows its property dialogs open. A second window's request neither raises nor closes the
// first one's sheet, and its end leaves the first one's layer import.
TEST_F(CommandsWindowTest, TwoMainWindowsKeepTheirOwnSheetsAndMeasuringPlaces) {
  Start();
  Frame()->SendCommand(cmd::kGlobalConditions);
  WxSession::Pump();
  CPropertyPanel* first_sheet = OpenGlobalSettings(Frame()->Windows());
  ASSERT_NE(first_sheet, nullptr);
  Frame()->SendCommand(cmd::kMeasure);
  WxSession::Pump();
  CToolWindowSet& first_tools = Frame()->Windows().measuring.open;
  auto* measure = dynamic_cast<CMeasureToolWindow*>(first_tools.Find(Doc(), cmd::kMeasure));
  ASSERT_NE(measure, nullptr);
  const wxPoint place(260, 140);
  measure->Move(place);
  WxSession::Pump();
  const wxPoint left_at = measure->GetPosition();
  measure->Close(true);
  WxSession::PumpUntil([&] { return first_tools.size() == 0u; });
  ASSERT_EQ(first_tools.size(), 0u);
  ASSERT_EQ(Frame()->Windows().measuring.places.count(measure_controls::kDialog), 1u);

  CAppObj other_app{ProgramPaths::Find("/nonexistent/boardwise")};
  ProjectDocument other_project(other_app);
  gui::DocManager other_documents(other_project, *prompt);
  FrameLayoutSettings other_layout;
  int other_look = 0;
  wxWeakRef<CMainFrameWnd> other = new CMainFrameWnd(other_app, other_layout, other_documents, other_project, other_look);
  other_documents.NewDocument();
  other->ShowDocument();
  other->Show();
  WxSession::Pump();
  ASSERT_TRUE(other_app.HasSession());
  other->SendCommand(cmd::kGlobalConditions);
  WxSession::Pump();
  CPropertyPanel* other_sheet = OpenGlobalSettings(other->Windows());
  ASSERT_NE(other_sheet, nullptr);
  EXPECT_NE(other_sheet, first_sheet);
  EXPECT_EQ(OpenGlobalSettings(Frame()->Windows()), first_sheet);
  EXPECT_TRUE(first_sheet->IsShown());
  EXPECT_EQ(FrameWindowsOf(first_sheet), &Frame()->Windows());
  EXPECT_EQ(FrameWindowsOf(other_sheet), &other->Windows());
  EXPECT_EQ(other->Windows().childRunners.count(layer_import_controls::kDialog), 1u);
  // Its measuring window is its own, placed without the first window's memory.
  EXPECT_TRUE(other->Windows().measuring.places.empty());
  other->SendCommand(cmd::kMeasure);
  WxSession::Pump();
  CKelviaDoc& other_doc = other_app.Session().Document();
  EXPECT_NE(other->Windows().measuring.open.Find(other_doc, cmd::kMeasure), nullptr);
  EXPECT_EQ(first_tools.size(), 0u);

  // The first window's Measure opens again where it was left.
  Frame()->SendCommand(cmd::kMeasure);
  WxSession::Pump();
  auto* again = dynamic_cast<CMeasureToolWindow*>(first_tools.Find(Doc(), cmd::kMeasure));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetPosition(), left_at);

  other_sheet->Close(true);
  other->Close(true);
  WxSession::PumpUntil([&] { return !other; });
  ASSERT_FALSE(other);
  EXPECT_EQ(OpenGlobalSettings(Frame()->Windows()), first_sheet);
  EXPECT_EQ(Frame()->Windows().childRunners.count(layer_import_controls::kDialog), 1u);
}

// Solve > Vantrel opens the modeless "Tunestra" at its pages in order; a second opening raises
// the same window; the Case Map page lists the study's cases with their state icons; Close
// closes it.
TEST_F(CommandsWindowTest, OptimisationCentreOpensOnceAndListsTheCases) {
  Start();
  COptCenter& center = GetOptCenter(Doc());
  for (int i = 0; i < 2; ++i) {
    auto c = std::make_unique<COptCenterCase>();
    c->name = DefaultCaseName(i);
    c->state = i == 0 ? 1 : 2;
    center.AddCase(std::move(c));
  }
  const auto centres = [] {
    std::vector<COptCenterDlg*> found;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<COptCenterDlg*>(w); d != nullptr && !d->IsBeingDeleted()) found.push_back(d);
    return found;
  };
  Frame()->SendCommand(cmd::kOptimisationCentre);
  Frame()->SendCommand(cmd::kOptimisationCentre);
  ASSERT_EQ(centres().size(), 1u);
  COptCenterDlg& dialog = *centres()[0];
  EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Tunestra");
  EXPECT_EQ(Items(dialog, sheet_controls::kTabs), (std::vector<std::string>{"Study Type", "Parameterization", "Objective Function", "Constraints", "Case Map"}));
  Choose(dialog, sheet_controls::kTabs, 4);
  wxListCtrl& cases = *dialog.Cases();
  ASSERT_EQ(cases.GetItemCount(), 2);
  EXPECT_EQ(gui::FromWx(cases.GetItemText(1, 0)), "Case-2");
  EXPECT_EQ(gui::FromWx(cases.GetItemText(1, 1)), "Locally");
  wxListItem row;
  row.SetId(1);
  row.SetMask(wxLIST_MASK_IMAGE);
  ASSERT_TRUE(cases.GetItem(row));
  EXPECT_EQ(row.GetImage(), 2);  // solved
  // Help opens the program's help as F1 in the main window does.
  int asked = -1;
  Frame()->show_help = [&asked](int context) { asked = context; };
  Click(dialog, 11079);
  EXPECT_EQ(asked, Frame()->HelpContextOf(Frame()));
  wxWeakRef<COptCenterDlg> open(&dialog);
  Click(dialog, 11005);
  WxSession::PumpUntil([&] { return !open; }, 1000);
  EXPECT_FALSE(open);
  EXPECT_TRUE(centres().empty());
}
// The centre's place and size go to the profile with the program's layout and come back at the
// next start: the window opens where it was left.
TEST_F(CommandsWindowTest, TheOptimisationCentreOpensWhereItWasLeftAfterARestart) {
  const auto open_centre = [this] {
    Frame()->SendCommand(cmd::kOptimisationCentre);
    COptCenterDlg* found = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<COptCenterDlg*>(w); d != nullptr && !d->IsBeingDeleted()) found = d;
    return found;
  };
  Start();
  COptCenterDlg* dialog = open_centre();
  ASSERT_NE(dialog, nullptr);
  const wxRect left(dialog->GetPosition() + wxPoint(37, 11), dialog->GetSize() + wxSize(23, 0));
  dialog->SetSize(left);
  WxSession::PumpUntil([&] { return dialog->GetRect() == left; }, 1000);
  ASSERT_EQ(dialog->GetRect(), left);
  wxWeakRef<COptCenterDlg> open(dialog);
  Click(*dialog, 11005);
  WxSession::PumpUntil([&] { return !open; }, 1000);
  Frame()->SendCommand(cmd::kExit);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return Frame() == nullptr; }));
  EXPECT_TRUE(prompt->messages.empty());  // an unchanged study leaves nothing to save
  session.reset();  // the layout goes to the profile
  const std::optional<std::string> kept = profile.ReadText("Layout", "Layout-Vantrel");
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, "44 0 1 -1 -1 -1 -1 " + std::to_string(left.x) + " " + std::to_string(left.y) + " " +
                       std::to_string(left.GetRight() + 1) + " " + std::to_string(left.GetBottom() + 1));
  Start();
  dialog = open_centre();
  ASSERT_NE(dialog, nullptr);
  WxSession::PumpUntil([&] { return dialog->GetRect() == left; }, 1000);
  EXPECT_EQ(dialog->GetRect(), left);
  open = dialog;
  Click(*dialog, 11005);
  WxSession::PumpUntil([&] { return !open; }, 1000);
}
// The Objective Function page's grid: Insert adds a red row, F2 on its object cell shows the
// "..." button whose Select Object gives the row its object, the lists and the weight are typed
// in place and read back from the cells; Delete takes a row. The study saved with the project
// reads back as edited.
TEST_F(CommandsWindowTest, TheObjectivePagesGridEditsItsRowsInPlace) {
  Start();
  Frame()->SendCommand(cmd::kOptimisationCentre);
  COptCenterDlg* dialog = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<COptCenterDlg*>(w)) dialog = d;
  ASSERT_NE(dialog, nullptr);
  Choose(*dialog, sheet_controls::kTabs, 2);
  auto* grid = dynamic_cast<common::CMyUG*>(dialog->FindWindow(10874));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetNumberCols(), 4);
  EXPECT_EQ(gui::FromWx(grid->GetColLabelValue(1)), "Objective Function");
  const auto key = [&](int code) {
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = code;
    grid->GetEventHandler()->ProcessEvent(press);
    WxSession::Pump();
  };
  const auto cell = [&](int row, int col) { return gui::FromWx(grid->GetCellValue(row, col)); };
  key(WXK_INSERT);
  ASSERT_EQ(grid->GetNumberRows(), 1);
  EXPECT_EQ(cell(0, 2), "Minimize");
  EXPECT_EQ(grid->GetCellTextColour(0, 0), wxColour(255, 0, 0));
  CIconedStatusLineWnd& status = *dialog->EntriesGrid(OptEntryKind::kObjective).StatusLine();
  EXPECT_EQ(status.Text(), "Object not selected");
  EXPECT_EQ(status.GetId(), 10926);
  key(WXK_INSERT);  // the last row is not usable yet
  EXPECT_EQ(grid->GetNumberRows(), 1);

  grid->SetGridCursor(0, 0);
  key(WXK_F2);
  wxButton* dots = dialog->EntriesGrid(OptEntryKind::kObjective).CallButton();
  ASSERT_TRUE(dots->IsShown());
  EXPECT_EQ(gui::FromWx(dots->GetLabel()), "...");
  InModal([&] {
    wxCommandEvent click(wxEVT_BUTTON, dots->GetId());
    click.SetEventObject(dots);
    dots->GetEventHandler()->ProcessEvent(click);
  }, [&](wxDialog& modal) {
    auto* select = dynamic_cast<CSelectObjectDlg*>(&modal);
    ASSERT_NE(select, nullptr);
    common::CMultiTree& tree = *select->Tree();
    const wxTreeItemId item = Find(tree, tree.GetRootItem(), "Block");
    ASSERT_TRUE(item.IsOk());
    tree.SelectCaret(item);
    Click(modal, wxID_OK);
  });
  WxSession::Pump();
  EXPECT_EQ(cell(0, 0), "Block");
  EXPECT_FALSE(dots->IsShown());
  const auto& page = dialog->Sheet().EntriesPage(OptEntryKind::kObjective);
  const std::vector<std::string> functions = dialog->Sheet().Controls().FindIn(page.ControlIds().column1, 2)->items;
  ASSERT_FALSE(functions.empty());
  wxGridCellEditor* list = grid->GetCellEditor(0, 1);
  EXPECT_NE(dynamic_cast<wxGridCellChoiceEditor*>(list), nullptr);
  list->DecRef();
  ASSERT_FALSE(grid->IsReadOnly(0, 1));
  TypeCell(*grid, 0, 1, functions.back().c_str());
  WxSession::Pump();
  TypeCell(*grid, 0, 2, "Maximize");
  WxSession::Pump();
  TypeCell(*grid, 0, 3, "2.5");
  WxSession::Pump();
  EXPECT_EQ(cell(0, 1), functions.back());
  EXPECT_EQ(cell(0, 2), "Maximize");
  EXPECT_EQ(cell(0, 3), "2.50");
  EXPECT_EQ(grid->GetCellTextColour(0, 0), wxColour(0, 0, 0));
  EXPECT_EQ(status.Text(), "");
  EXPECT_EQ(status.Icon(), -1);
  key(WXK_INSERT);
  ASSERT_EQ(grid->GetNumberRows(), 2);
  EXPECT_EQ(grid->GetGridCursorRow(), 1);
  key(WXK_DELETE);  // a row without an object stays
  EXPECT_EQ(grid->GetNumberRows(), 2);
  wxWeakRef<COptCenterDlg> open(dialog);
  Click(*dialog, 11005);
  WxSession::PumpUntil([&] { return !open; }, 1000);
  ASSERT_TRUE(Doc().IsModified());
  const std::string saved = folder / "edited.hcb";
  ASSERT_TRUE(Doc().SaveProject(saved));
  {
    CAppContext context;
    CKelviaDoc back(context);
    ASSERT_TRUE(back.OpenProject(saved));
    COptCenter& center = GetOptCenter(back);
    ASSERT_EQ(center.GetObjFuncInstanceCount(), 2);
    const CObjFuncInstance& entry = center.GetObjFuncInstance(0);
    ASSERT_NE(entry.object.get(), nullptr);
    EXPECT_EQ(entry.object->GetName(), "Block");
    EXPECT_EQ(GetObjFuncKindName(entry.function), functions.back());
    EXPECT_EQ(entry.kind, 1u);
    EXPECT_DOUBLE_EQ(entry.weight, 2.5);
    EXPECT_EQ(center.GetObjFuncInstance(1).object.get(), nullptr);
  }
  // Opened again on the same page: Delete takes the current row's entry.
  Frame()->SendCommand(cmd::kOptimisationCentre);
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<COptCenterDlg*>(w); d != nullptr && !d->IsBeingDeleted()) dialog = d;
  grid = dynamic_cast<common::CMyUG*>(dialog->FindWindow(10874));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetNumberRows(), 2);
  grid->SetGridCursor(0, 0);
  WxSession::Pump();
  key(WXK_DELETE);
  ASSERT_EQ(grid->GetNumberRows(), 1);
  EXPECT_EQ(cell(0, 0), "");
  EXPECT_EQ(GetOptCenter(Doc()).GetObjFuncInstanceCount(), 1);
  open = dialog;
  Click(*dialog, 11005);
  WxSession::PumpUntil([&] { return !open; }, 1000);
}
// A block of rows selected in the Objective Function grid: Remove takes every row of it, the
// row outside the block stays.
TEST_F(CommandsWindowTest, RemoveTakesTheSelectedBlockOfTheObjectiveGrid) {
  Start();
  CNodeObj* block = Doc().GetRoot()->GetInterior()->FindChildByName("Block");
  ASSERT_NE(block, nullptr);
  COptCenter& center = GetOptCenter(Doc());
  for (int i = 0; i < 4; ++i) {
    CObjFuncInstance& e = center.InsertObjFuncInstance(-1, nullptr);
    e.object.reset(block);
    e.weight = i + 1;
  }
  Frame()->SendCommand(cmd::kOptimisationCentre);
  COptCenterDlg* dialog = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<COptCenterDlg*>(w); d != nullptr && !d->IsBeingDeleted()) dialog = d;
  ASSERT_NE(dialog, nullptr);
  Choose(*dialog, sheet_controls::kTabs, 2);
  auto* grid = dynamic_cast<common::CMyUG*>(dialog->FindWindow(10874));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetNumberRows(), 4);
  grid->SetGridCursor(1, 0);
  grid->SelectBlock(1, 0, 2, 3);
  WxSession::Pump();
  Click(*dialog, 10876);
  WxSession::Pump();
  ASSERT_EQ(center.GetObjFuncInstanceCount(), 2);
  EXPECT_DOUBLE_EQ(center.GetObjFuncInstance(0).weight, 1.0);
  EXPECT_DOUBLE_EQ(center.GetObjFuncInstance(1).weight, 4.0);
  ASSERT_EQ(grid->GetNumberRows(), 2);
  EXPECT_EQ(gui::FromWx(grid->GetCellValue(1, 3)), "4.00");
  EXPECT_TRUE(grid->GetSelectedBlocks().begin() == grid->GetSelectedBlocks().end());
  wxWeakRef<COptCenterDlg> open(dialog);
  Click(*dialog, 11005);
  WxSession::PumpUntil([&] { return !open; }, 1000);
}
// A window as the display shows it: its top-level window raised and painted, then its client
// area read from the screen once two reads 20 ms apart agree (the server maps, raises and exposes
// on its own time); an empty image when it never showed.
wxImage ShownPicture(wxWindow& window) {
  wxWindow* top = wxGetTopLevelParent(&window);
  top->Raise();
  if (!WxSession::PumpUntil([&] { return window.IsShownOnScreen(); }, 1000)) return {};
  top->Refresh();
  top->Update();
  wxImage last;
  for (int i = 0; i < 50; ++i) {
    WxSession::Pump();
    wxMilliSleep(20);
    WxSession::Pump();
    wxImage now = gui::ClientAreaPicture(window);
    if (last.IsOk() && now.IsOk() && now.GetSize() == last.GetSize() &&
        std::equal(now.GetData(), now.GetData() + 3 * now.GetWidth() * now.GetHeight(), last.GetData()))
      return now;
    last = std::move(now);
  }
  return last;
}

wxColour PixelOf(const wxImage& image, wxPoint at) {
  return {image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y)};
}

// The object column shows each row's object icon (the objects tree's picture) before its name,
// read from the screen; a row without an object has none.
TEST_F(CommandsWindowTest, TheObjectColumnShowsTheObjectsIconOnTheScreen) {
  Start();
  CNodeObj* block = Doc().GetRoot()->GetInterior()->FindChildByName("Block");
  ASSERT_NE(block, nullptr);
  GetOptCenter(Doc()).InsertParamInstance(-1, nullptr).object.reset(block);
  GetOptCenter(Doc()).InsertParamInstance(-1, nullptr);
  Frame()->SendCommand(cmd::kOptimisationCentre);
  COptCenterDlg* dialog = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<COptCenterDlg*>(w); d != nullptr && !d->IsBeingDeleted()) dialog = d;
  ASSERT_NE(dialog, nullptr);
  Choose(*dialog, sheet_controls::kTabs, 1);
  COptEntriesGrid& entries = dialog->EntriesGrid(OptEntryKind::kParameter);
  common::CMyUG& grid = *entries.Window();
  ASSERT_EQ(grid.GetNumberRows(), 2);
  const int icon = entries.ObjectIconOf(0);
  ASSERT_GE(icon, 0);
  EXPECT_EQ(entries.ObjectIconOf(1), -1);
  const wxImage picture = ShownPicture(*grid.GetGridWindow());
  ASSERT_TRUE(picture.IsOk());
  const wxImage drawn = entries.ObjectIcons().GetBitmap(icon).ConvertToImage();
  // The middle of the icon's body, in the first row's cell and in the second's.
  const wxPoint body(tree_pixels::kIconWidth / 2 + 3, tree_pixels::kHeight / 2);
  const auto screen = [&](int row) {
    const wxRect cell(grid.CalcScrolledPosition(grid.CellToRect(row, 0).GetTopLeft()), grid.CellToRect(row, 0).GetSize());
    return PixelOf(picture, CObjectCellRenderer::IconAt(cell, tree_pixels::kHeight) + body);
  };
  EXPECT_EQ(screen(0), PixelOf(drawn, body));
  EXPECT_NE(screen(0), grid.GetDefaultCellBackgroundColour());
  EXPECT_EQ(screen(1), grid.GetDefaultCellBackgroundColour());
  wxWeakRef<COptCenterDlg> open(dialog);
  Click(*dialog, 11005);
  WxSession::PumpUntil([&] { return !open; }, 1000);
}
// The Constraints page's "Units" cell: F2 there pops up the category's units with the current
// one checked; the one chosen becomes the program's, and every bound is shown again in it while
// the stored values stay.
TEST_F(CommandsWindowTest, TheUnitsCellsMenuShowsEveryBoundAgainInTheChosenUnit) {
  Start();
  CNodeObj* block = Doc().GetRoot()->GetInterior()->FindChildByName("Block");
  ASSERT_NE(block, nullptr);
  std::int32_t kind = 0;
  while (kind < kConstraintKindCount && (!block->IsConstraintSupported(kind) || GetConstraintKindType(kind) < 0)) ++kind;
  ASSERT_LT(kind, kConstraintKindCount);
  COptCenter& center = GetOptCenter(Doc());
  center.studyType = 1;
  for (double bound : {350.0, 400.0}) {
    CConstraintInstance& e = center.InsertConstraintInstance(-1, nullptr);
    e.object.reset(block);
    e.constraint = kind;
    e.bound = bound;
  }
  common::CUnitsTable& units = app.Context().Units();
  common::CUnitsCategory& category = units.Category(GetConstraintKindType(kind));
  ASSERT_GE(category.units.size(), 2u);
  const std::int32_t before = category.current, chosen = before == 0 ? 1 : 0;
  Frame()->SendCommand(cmd::kOptimisationCentre);
  COptCenterDlg* dialog = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<COptCenterDlg*>(w); d != nullptr && !d->IsBeingDeleted()) dialog = d;
  ASSERT_NE(dialog, nullptr);
  Choose(*dialog, sheet_controls::kTabs, 3);
  common::CMyUG& grid = *dialog->EntriesGrid(OptEntryKind::kConstraint).Window();
  ASSERT_EQ(grid.GetNumberRows(), 2);
  EXPECT_EQ(gui::FromWx(grid.GetCellValue(1, 4)), category.CurrentUnit().name);
  // The menu as it opens: its items and check marks, then the other unit chosen and the menu
  // closed as a click on that item would.
  std::vector<std::string> offered;
  int checked = -1;
  grid.GetGridWindow()->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
    wxMenu* menu = e.GetMenu();
    if (menu == nullptr || !offered.empty()) return;
    for (std::size_t i = 0; i < menu->GetMenuItemCount(); ++i) {
      const wxMenuItem* item = menu->FindItemByPosition(i);
      offered.push_back(gui::FromWx(item->GetItemLabelText()));
      if (item->IsChecked()) checked = static_cast<int>(i);
    }
    menu->SendEvent(menu->FindItemByPosition(static_cast<std::size_t>(chosen))->GetId());
#ifdef __WXGTK__
    menu->m_popupShown = false;  // the toolkit's popup loop ends as when the menu closes
#endif
  });
  grid.SetGridCursor(1, 4);
  wxKeyEvent f2(wxEVT_KEY_DOWN);
  f2.m_keyCode = WXK_F2;
  grid.GetEventHandler()->ProcessEvent(f2);
  WxSession::Pump();
  ASSERT_EQ(offered.size(), category.units.size());
  EXPECT_EQ(offered[static_cast<std::size_t>(chosen)], category.units[static_cast<std::size_t>(chosen)].name);
  EXPECT_EQ(checked, before);
  EXPECT_EQ(category.current, chosen);
  for (int row : {0, 1}) {
    const double si = center.GetConstraintInstance(row).bound;
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.8f", units.FromSICurrent(GetConstraintKindType(kind), si, false));
    EXPECT_EQ(gui::FromWx(grid.GetCellValue(row, 3)), shown) << row;
    EXPECT_EQ(gui::FromWx(grid.GetCellValue(row, 4)), category.CurrentUnit().name) << row;
  }
  EXPECT_DOUBLE_EQ(center.GetConstraintInstance(0).bound, 350.0);
  EXPECT_DOUBLE_EQ(center.GetConstraintInstance(1).bound, 400.0);
  category.current = before;
  wxWeakRef<COptCenterDlg> open(dialog);
  Click(*dialog, 11005);
  WxSession::PumpUntil([&] { return !open; }, 1000);
}
// The Case Map's Copy puts the list on the desktop's clipboard as tab-separated lines (the
// captions' two lines joined by "-") and says so in a box captioned with the program's name.
TEST_F(CommandsWindowTest, TheCaseMapsCopyPutsTheListOnTheClipboard) {
  Start();
  CNodeObj* block = Doc().GetRoot()->GetInterior()->FindChildByName("Block");
  ASSERT_NE(block, nullptr);
  COptCenter& center = GetOptCenter(Doc());
  const double powers[] = {1.5, 2};
  for (int i = 0; i < 2; ++i) {
    auto c = std::make_unique<COptCenterCase>();
    c->name = DefaultCaseName(i);
    c->state = i == 0 ? kCasePending : kCaseSolved;
    auto part = std::make_unique<COptCenterCasePart>();
    part->object.reset(block);
    part->property = param_ids::kPower;
    part->value = powers[i];
    c->params.push_back(std::move(part));
    center.AddCase(std::move(c));
  }
  center.settingsChanged = 0;
  const common::CUnitsCategory& power = app.Context().Units().Category(GetParamPropertyType(param_ids::kPower));
  ASSERT_EQ(power.CurrentUnit().factor, 1.0);  // the values below as stored
  Frame()->SendCommand(cmd::kOptimisationCentre);
  COptCenterDlg* dialog = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<COptCenterDlg*>(w); d != nullptr && !d->IsBeingDeleted()) dialog = d;
  ASSERT_NE(dialog, nullptr);
  Choose(*dialog, sheet_controls::kTabs, 4);
  ASSERT_TRUE(common::CopyTextToClipboard("before"));
  prompt->messages.clear();
  Click(*dialog, 10892);
  WxSession::Pump();
  const std::optional<std::string> copied = common::PasteTextFromClipboard();
  ASSERT_TRUE(copied);
  EXPECT_EQ(*copied, "Status/File\tRuns\tBlock-Power(" + power.CurrentUnit().name +
                         ")\r\n"
                         "Waiting( File : Case-1)\tLocally\t     1.5\r\n"
                         "Successfully Solved( File : Case-2)\tLocally\t       2\r\n");
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text, kMsgCaseMapCopied);
  EXPECT_EQ(prompt->messages[0].title, "boardwise");
  wxWeakRef<COptCenterDlg> open(dialog);
  Click(*dialog, 11005);
  WxSession::PumpUntil([&] { return !open; }, 1000);
}
// The Case Map page's list: two-line captions over its columns; a click on an objective's
// caption sorts the rows by its value; the best case's row is red on yellow; a click on a row's
// icon makes its case wait.
TEST_F(CommandsWindowTest, TheCaseListSortsUnderItsTwoLineCaptionsAndMarksTheBestCase) {
  Start();
  CNodeObj* block = Doc().GetRoot()->GetInterior()->FindChildByName("Block");
  ASSERT_NE(block, nullptr);
  COptCenter& center = GetOptCenter(Doc());
  const double values[] = {30, 10, 20};
  for (int i = 0; i < 3; ++i) {
    auto c = std::make_unique<COptCenterCase>();
    c->name = DefaultCaseName(i);
    c->state = kCaseSolved;
    auto part = std::make_unique<COptCenterCasePart>();
    part->object.reset(block);
    part->property = param_ids::kPositionX;
    c->params.push_back(std::move(part));
    auto objective = std::make_unique<COptCenterFuncPart>();
    objective->object.reset(block);
    objective->function = 0;
    objective->value = values[i];
    c->objectives.push_back(std::move(objective));
    center.AddCase(std::move(c));
  }
  center.bestCase = 1;
  Frame()->SendCommand(cmd::kOptimisationCentre);
  COptCenterDlg* dialog = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<COptCenterDlg*>(w)) dialog = d;
  ASSERT_NE(dialog, nullptr);
  Choose(*dialog, sheet_controls::kTabs, 4);
  WxSession::Pump();
  CTwoLineHeader& header = *dialog->CasesHeader();
  wxListCtrl& cases = *dialog->Cases();
  ASSERT_EQ(header.Captions().size(), 4u);
  EXPECT_EQ(header.Captions()[3].rfind("Block\n" + GetObjFuncKindName(0) + "(", 0), 0u) << header.Captions()[3];
  EXPECT_GE(header.GetSize().GetHeight(), 2 * header.GetCharHeight());
  ASSERT_EQ(cases.GetItemCount(), 3);
  // Every column shows its caption's lines and its cells whole ("Status/File" and the values were
  // cut), the header's columns as wide as the list's.
  for (int c = 0; c < cases.GetColumnCount(); ++c) {
    const std::string& caption = header.Captions()[static_cast<std::size_t>(c)];
    for (std::size_t from = 0, cut = 0; cut != std::string::npos; from = cut + 1) {
      cut = caption.find('\n', from);
      const std::string line = caption.substr(from, cut - from);
      EXPECT_GE(cases.GetColumnWidth(c), header.GetTextExtent(gui::ToWx(line)).x + 8) << c << " \"" << line << "\"";
    }
    for (int r = 0; r < cases.GetItemCount(); ++r) {
      const wxString cell = cases.GetItemText(r, c);
      EXPECT_GE(cases.GetColumnWidth(c), cases.GetTextExtent(cell).x + 8 + (c == 0 ? 16 : 0)) << c << " \"" << cell << "\"";
    }
  }
  int left = 0;
  for (int c = 0; c < 3; ++c) left += cases.GetColumnWidth(c);
  EXPECT_EQ(header.ColumnAt(left + 5), 3);
  Mouse(header, wxEVT_LEFT_DOWN, wxPoint(left + 5, 5));
  WxSession::Pump();
  const auto names = [&] {
    std::vector<std::string> got;
    for (int r = 0; r < cases.GetItemCount(); ++r) got.push_back(gui::FromWx(cases.GetItemText(r, 0)));
    return got;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Case-2", "Case-3", "Case-1"}));
  Mouse(header, wxEVT_LEFT_DOWN, wxPoint(left + 5, 5));
  WxSession::Pump();
  EXPECT_EQ(names(), (std::vector<std::string>{"Case-1", "Case-3", "Case-2"}));
  Mouse(header, wxEVT_LEFT_DOWN, wxPoint(left + 5, 5));
  WxSession::Pump();
  ASSERT_EQ(names(), (std::vector<std::string>{"Case-2", "Case-3", "Case-1"}));

  // The best row (now the first) red on yellow, the next in the list's own colours.
  EXPECT_EQ(cases.GetItemBackgroundColour(0), wxColour(255, 255, 0));
  EXPECT_EQ(cases.GetItemTextColour(0), wxColour(255, 0, 0));
  EXPECT_EQ(cases.GetItemBackgroundColour(1), cases.GetBackgroundColour());
  EXPECT_EQ(cases.GetItemTextColour(1), cases.GetTextColour());
  wxWindow& rows = *cases.GetChildren().front();
  {
    // On the screen: the best row's yellow past its last cell's text, the next row's background.
    const wxImage shown = ShownPicture(rows);
    ASSERT_TRUE(shown.IsOk());
    wxRect best, next;
    ASSERT_TRUE(cases.GetItemRect(0, best));
    ASSERT_TRUE(cases.GetItemRect(1, next));
    const int x = std::min(best.GetRight(), shown.GetWidth() - 1) - 3;
    EXPECT_EQ(PixelOf(shown, {x, best.GetTop() + best.GetHeight() / 2}), wxColour(255, 255, 0));
    EXPECT_EQ(PixelOf(shown, {x, next.GetTop() + next.GetHeight() / 2}), cases.GetBackgroundColour());
  }

  // The icon of the second row (Case-3): its case waits again, the others stay solved.
  wxRect line;
  ASSERT_TRUE(cases.GetItemRect(1, line));
  Mouse(rows, wxEVT_LEFT_DOWN, line.GetPosition() + wxPoint(8, 8));  // the 16-pixel icon at the row's start
  WxSession::Pump();
  EXPECT_EQ(center.GetCase(2).state, kCasePending);
  EXPECT_EQ(center.GetCase(0).state, kCaseSolved);
  wxListItem item;
  item.SetId(1);
  item.SetMask(wxLIST_MASK_IMAGE);
  ASSERT_TRUE(cases.GetItem(item));
  EXPECT_EQ(item.GetImage(), kCasePending);

  // Details: shown, the box stands below the list across its width; hidden, the list takes the
  // box's place.
  wxWindow& details = *dialog->Item(10887, 4);
  auto& switch_box = *dynamic_cast<wxCheckBox*>(dialog->Item(10885, 4));
  const auto set_details = [&](bool on) {
    switch_box.SetValue(on);
    wxCommandEvent clicked(wxEVT_CHECKBOX, 10885);
    clicked.SetEventObject(&switch_box);
    clicked.SetInt(on ? 1 : 0);
    switch_box.GetEventHandler()->ProcessEvent(clicked);
    WxSession::Pump();
  };
  set_details(true);
  EXPECT_EQ(gui::FromWx(switch_box.GetLabel()), "<< Details");
  ASSERT_TRUE(details.IsShown());
  const wxRect shown_list = cases.GetRect(), box = details.GetRect();
  EXPECT_GE(box.GetTop(), shown_list.GetBottom());
  EXPECT_EQ(box.GetLeft(), shown_list.GetLeft());
  EXPECT_EQ(box.GetWidth(), shown_list.GetWidth());
  set_details(false);
  EXPECT_EQ(gui::FromWx(switch_box.GetLabel()), "Details >>");
  EXPECT_FALSE(details.IsShown());
  EXPECT_GE(cases.GetRect().GetBottom(), box.GetBottom() - 1);
  wxWeakRef<COptCenterDlg> open(dialog);
  Click(*dialog, 11005);
  WxSession::PumpUntil([&] { return !open; }, 1000);
}
// The Parameterization page: the parameter cell's list starts with "New Parameter...", which
// opens the parameters dialog in selection mode; the parameter added there is the row's.
TEST_F(CommandsWindowTest, NewParameterInTheParameterizationGridGivesTheRowTheAddedParameter) {
  Start();
  CNodeObj* block = Doc().GetRoot()->GetInterior()->FindChildByName("Block");
  ASSERT_NE(block, nullptr);
  COptCaseInstance& entry = GetOptCenter(Doc()).InsertParamInstance(-1, nullptr);
  entry.object.reset(block);
  entry.property = param_ids::kPower;
  Frame()->SendCommand(cmd::kOptimisationCentre);
  COptCenterDlg* dialog = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<COptCenterDlg*>(w)) dialog = d;
  ASSERT_NE(dialog, nullptr);
  Choose(*dialog, sheet_controls::kTabs, 1);
  auto* grid = dynamic_cast<common::CMyUG*>(dialog->FindWindow(10867));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetNumberRows(), 1);
  EXPECT_EQ(gui::FromWx(grid->GetCellValue(0, 2)), "(undefined)");
  EXPECT_EQ(grid->GetCellTextColour(0, 2), wxColour(255, 0, 0));
  CIconedStatusLineWnd& status = *dialog->EntriesGrid(OptEntryKind::kParameter).StatusLine();
  EXPECT_EQ(status.Text(), "Parameter not selected");
  // The warning icon at the line's left end (its yellow at the triangle's middle), the menu
  // colour past the text.
  {
    // The line as it paints: the warning's yellow in the middle of its icon, the menu colour
    // past the text.
    wxBitmap drawn(status.GetClientSize().GetWidth(), status.GetClientSize().GetHeight(), 24);
    {
      wxMemoryDC dc(drawn);
      status.Draw(dc, status.GetClientSize());
    }
    const wxImage line = drawn.ConvertToImage();
    const auto at = [&line](int x, int y) { return wxColour(line.GetRed(x, y), line.GetGreen(x, y), line.GetBlue(x, y)); };
    const int middle = line.GetHeight() / 2 + 3;
    EXPECT_EQ(at(4, middle), wxColour(255, 200, 0));
    EXPECT_EQ(at(line.GetWidth() - 2, middle), wxSystemSettings::GetColour(wxSYS_COLOUR_MENU));
    // The same pixels on the screen.
    const wxImage shown = ShownPicture(status);
    ASSERT_TRUE(shown.IsOk());
    EXPECT_EQ(PixelOf(shown, {4, middle}), wxColour(255, 200, 0));
    EXPECT_EQ(PixelOf(shown, {shown.GetWidth() - 2, middle}), wxSystemSettings::GetColour(wxSYS_COLOUR_MENU));
  }
  // The pointer resting on the row shows the object's path below it.
  common::CMonitorProbeTip& tip = *dialog->EntriesGrid(OptEntryKind::kParameter).PathTip();
  const wxRect object_cell = grid->CellToRect(0, 0);
  Mouse(*grid->GetGridWindow(), wxEVT_MOTION, grid->CalcScrolledPosition(object_cell.GetPosition()) + wxPoint(10, 5));
  WxSession::PumpUntil([&] { return tip.IsShown(); }, 1500);
  ASSERT_TRUE(tip.IsShown());
  EXPECT_EQ(gui::FromWx(tip.text()), dialog->Sheet().EntriesPage(OptEntryKind::kParameter).PathOf(0));
  EXPECT_NE(gui::FromWx(tip.text()).find("Block"), std::string::npos);
  ASSERT_FALSE(grid->IsReadOnly(0, 2));
  InModal([&] {
    TypeCell(*grid, 0, 2, "New Parameter...");
    WxSession::Pump();
  }, [&](wxDialog& modal) {
    EXPECT_EQ(gui::FromWx(modal.GetTitle()), "Optimization Parameters");
    dynamic_cast<wxTextCtrl*>(modal.FindWindow(10831))->SetValue("Watts");
    dynamic_cast<wxTextCtrl*>(modal.FindWindow(10848))->SetValue("1;2");
    Click(modal, 10838);
    Click(modal, 1);
  });
  WxSession::Pump();
  ASSERT_TRUE(entry.parameter);
  EXPECT_EQ(entry.parameter->GetName(), "Watts");
  EXPECT_EQ(gui::FromWx(grid->GetCellValue(0, 2)), "Watts");
  EXPECT_EQ(grid->GetCellTextColour(0, 2), wxColour(0, 0, 0));
  EXPECT_EQ(status.Text(), "");
  EXPECT_EQ(status.Icon(), -1);
  wxWeakRef<COptCenterDlg> open(dialog);
  Click(*dialog, 11005);
  WxSession::PumpUntil([&] { return !open; }, 1000);
}
// While the optimisation centre is open its project is busy: New and Open are off until it
// closes. The Case Map page's "Show Monitor" opens the monitor, whose title names the case a
// running study solves; Network on closes it and keeps its command off.
TEST_F(CommandsWindowTest, TheOptimisationCentreKeepsItsProjectAndTheMonitorFollowsNetwork) {
  Start();
  COptCenter& center = GetOptCenter(Doc());
  for (int i = 0; i < 2; ++i) {
    auto c = std::make_unique<COptCenterCase>();
    c->name = DefaultCaseName(i);
    center.AddCase(std::move(c));
  }
  center.settingsChanged = 0;
  const auto enabled = [&](int command) {
    const actions::Action* row = Frame()->Actions().Find(command);
    return row != nullptr && (!row->enabled || row->enabled());
  };
  const auto monitor = []() -> CMonitorWnd* {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* m = dynamic_cast<CMonitorWnd*>(w); m != nullptr && m->IsShown() && !m->IsBeingDeleted()) return m;
    return nullptr;
  };
  ASSERT_TRUE(enabled(cmd::kNew));
  Frame()->SendCommand(cmd::kOptimisationCentre);
  COptCenterDlg* dialog = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<COptCenterDlg*>(w)) dialog = d;
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Doc().IsBusy());
  EXPECT_FALSE(enabled(cmd::kNew));
  EXPECT_FALSE(enabled(cmd::kOpen));
  Frame()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  ASSERT_NE(Frame()->GetMenuBar()->FindItem(wxID_NEW), nullptr);
  EXPECT_FALSE(Frame()->GetMenuBar()->FindItem(wxID_NEW)->IsEnabled());
  Choose(*dialog, sheet_controls::kTabs, 4);
  WxSession::Pump();

  wxToggleButton* show_monitor = dialog->CommandButton(cmd::kConvergenceMonitor);
  ASSERT_NE(show_monitor, nullptr);
  ASSERT_TRUE(show_monitor->IsEnabled());
  wxCommandEvent toggled(wxEVT_TOGGLEBUTTON, show_monitor->GetId());
  toggled.SetEventObject(show_monitor);
  show_monitor->GetEventHandler()->ProcessEvent(toggled);
  WxSession::Pump();
  ASSERT_NE(monitor(), nullptr);
  EXPECT_TRUE(show_monitor->GetValue());
  EXPECT_EQ(gui::FromWx(monitor()->GetTitle()), "Convergence Monitor - box");
  struct Host : IStudyRunHost {
    bool StartCaseRun(const std::string&) override { return true; }
    void SetStudyRunning(bool, const std::string&) override {}
    void Tell(const std::string&) override {}
  } host;
  ASSERT_TRUE(center.StartStudy(Doc(), host));
  WxSession::PumpUntil([&] { return gui::FromWx(monitor()->GetTitle()) != "Convergence Monitor - box"; }, 1000);
  EXPECT_EQ(gui::FromWx(monitor()->GetTitle()), "Convergence Monitor - Case-1");
  center.StopStudy();
  WxSession::PumpUntil([&] { return gui::FromWx(monitor()->GetTitle()) == "Convergence Monitor - box"; }, 1000);
  EXPECT_EQ(gui::FromWx(monitor()->GetTitle()), "Convergence Monitor - box");

  auto& network = *dynamic_cast<wxCheckBox*>(dialog->Item(11081, 4));
  const auto set_network = [&](bool on) {
    network.SetValue(on);
    wxCommandEvent clicked(wxEVT_CHECKBOX, 11081);
    clicked.SetEventObject(&network);
    clicked.SetInt(on ? 1 : 0);
    network.GetEventHandler()->ProcessEvent(clicked);
    WxSession::Pump();
  };
  set_network(true);
  WxSession::PumpUntil([&] { return monitor() == nullptr; }, 1000);
  EXPECT_EQ(monitor(), nullptr);
  EXPECT_FALSE(enabled(cmd::kConvergenceMonitor));
  EXPECT_FALSE(show_monitor->IsEnabled());
  set_network(false);
  EXPECT_TRUE(enabled(cmd::kConvergenceMonitor));
  EXPECT_TRUE(show_monitor->IsEnabled());
  EXPECT_FALSE(show_monitor->GetValue());

  wxWeakRef<COptCenterDlg> open(dialog);
  Click(*dialog, 11005);
  WxSession::PumpUntil([&] { return !open; }, 1000);
  EXPECT_FALSE(Doc().IsBusy());
  EXPECT_TRUE(enabled(cmd::kNew));

  // A project opened by another road (a recent file) takes the window with the one it edits.
  Frame()->SendCommand(cmd::kOptimisationCentre);
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<COptCenterDlg*>(w); d != nullptr && !d->IsBeingDeleted()) open = d;
  ASSERT_TRUE(open);
  ASSERT_TRUE(app.Session().Open(project));
  EXPECT_FALSE(open);
  WxSession::Pump();
  EXPECT_FALSE(Doc().IsBusy());
}

// Stand-ins for the programs beside the modeller: "boardwise" and "vistrane" each write the
// arguments they were given, one a line, to "<name>.args" beside themselves and end.
struct CaseViewPrograms {
  CaseViewPrograms() {
    for (const char* name : {"boardwise", "vistrane"}) {
      const fs::path file = programs / name;
      std::ofstream(file) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n";
      fs::permissions(file, fs::perms::owner_all);
    }
  }
  fs::path Args(const char* name) const { return fs::path(programs / (std::string(name) + ".args")); }
  common::testing::TempFolder programs{"boardwise-case-view-"};
};
struct CaseViewWindowTest : CaseViewPrograms, CommandsWindowTest {
  CaseViewWindowTest() : CommandsWindowTest(programs / "boardwise") {}
};

// The Case Map page's View Case starts the modeller beside this one on the selected case's
// project, View Plot the viewer on its plot file: each path is one argument of its own, whole
// with the blank and the quote in the project's name (no shell reads it).
TEST_F(CaseViewWindowTest, ViewCaseAndViewPlotStartTheirProgramsOnTheSelectedCasesFiles) {
  project_name = "the \"box\" it's.hcb";
  Start();
  COptCenter& center = GetOptCenter(Doc());
  for (int i = 0; i < 2; ++i) {
    auto c = std::make_unique<COptCenterCase>();
    c->name = DefaultCaseName(i);
    c->state = kCaseSolved;
    center.AddCase(std::move(c));
  }
  const std::string results = center.GetResultFolder(Doc().GetPathName());
  ASSERT_NE(results.find("the \"box\" it's"), std::string::npos) << results;
  fs::create_directories(results);
  for (const char* file : {"Case-2.hcb", "Case-2.plt", "Case-1.hcb"}) std::ofstream(results + file) << "x";
  Frame()->SendCommand(cmd::kOptimisationCentre);
  COptCenterDlg* dialog = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<COptCenterDlg*>(w); d != nullptr && !d->IsBeingDeleted()) dialog = d;
  ASSERT_NE(dialog, nullptr);
  Choose(*dialog, sheet_controls::kTabs, 4);
  wxListCtrl& cases = *dialog->Cases();
  ASSERT_EQ(cases.GetItemCount(), 2);
  // The first case has no plot: View Plot waits for a case that has one.
  cases.SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  WxSession::Pump();
  EXPECT_TRUE(dialog->FindWindow(10911)->IsEnabled());
  EXPECT_FALSE(dialog->FindWindow(10912)->IsEnabled());
  cases.SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  WxSession::Pump();
  ASSERT_TRUE(dialog->FindWindow(10911)->IsEnabled());
  ASSERT_TRUE(dialog->FindWindow(10912)->IsEnabled());
  Click(*dialog, 10911);
  Click(*dialog, 10912);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return fs::exists(Args("boardwise")) && fs::exists(Args("vistrane")); }, 10000));
  EXPECT_EQ(common::testing::ReadAll(Args("boardwise").string()), results + "Case-2.hcb\n");
  EXPECT_EQ(common::testing::ReadAll(Args("vistrane").string()), results + "Case-2.plt\n");
  EXPECT_TRUE(prompt->messages.empty());
  wxWeakRef<COptCenterDlg> open(dialog);
  Click(*dialog, 11005);
  WxSession::PumpUntil([&] { return !open; }, 1000);
}

namespace document_commands_window_test {
// A "boardwise" beside the test's modeller that writes its process id and becomes the built
// program with the arguments it got (exec keeps the id), in a profile and temporary folder of
// its own. Without the sanitizers' full unwinding on every allocation: it can deadlock the
// toolkit's threads.
struct BuiltCaseViewer {
  BuiltCaseViewer() {
    for (const char* d : {"config", "data", "tmp"}) fs::create_directory(programs / d);
    const std::string dir = programs.string();
    std::ofstream(programs / "boardwise")
        << "#!/bin/sh\necho $$ > '" << dir << "/pid.tmp' && mv '" << dir << "/pid.tmp' '" << dir << "/pid'\n"
        << "export XDG_CONFIG_HOME='" << dir << "/config' XDG_DATA_HOME='" << dir << "/data' TMPDIR='" << dir << "/tmp'\n"
        << "[ -n \"$ASAN_OPTIONS\" ] && export ASAN_OPTIONS=\"$(echo \"$ASAN_OPTIONS\" | sed 's/:fast_unwind_on_malloc=0//g')\"\n"
        << "exec '" << BOARDWISE << "' \"$@\"\n";
    fs::permissions(programs / "boardwise", fs::perms::owner_all);
  }
  pid_t Pid() const {
    std::ifstream in(programs / "pid");
    long id = -1;
    return in >> id ? static_cast<pid_t>(id) : -1;
  }
  // The program's temporary folders in its own temporary folder.
  std::vector<std::string> TemporaryFolders() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(programs / "tmp")) names.push_back(e.path().filename().string());
    return names;
  }
  common::testing::TempFolder own{"boardwise-built-case-view-"};
  fs::path programs{own.path()};
};
// The child ends with the test, passed or failed.
struct EndsChild {
  ~EndsChild() {
    if (pid > 0 && ::kill(pid, 0) == 0) ::kill(pid, SIGKILL);
  }
  pid_t pid = -1;
};
// Whether `pid` is gone (a zombie not yet reaped counts as gone).
bool Ended(pid_t pid) {
  if (::kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string id, name, state;
  stat >> id >> name >> state;
  return state == "Z";
}
}  // namespace document_commands_window_test

struct BuiltCaseViewWindowTest : document_commands_window_test::BuiltCaseViewer, CommandsWindowTest {
  BuiltCaseViewWindowTest() : CommandsWindowTest((programs / "boardwise").string()) {}
};

// View Case with the built modeller: the child opens the case's project (its window's title
// names it, its recent files keep the whole path with the blank and the quotes) and ends on a
// termination request without leaving its temporary folders.
TEST_F(BuiltCaseViewWindowTest, ViewCaseOpensTheCaseProjectInTheBuiltModeller) {
  namespace t = document_commands_window_test;
  project_name = "the \"box\" it's.hcb";
  Start();
  COptCenter& center = GetOptCenter(Doc());
  for (int i = 0; i < 2; ++i) {
    auto c = std::make_unique<COptCenterCase>();
    c->name = DefaultCaseName(i);
    c->state = kCaseSolved;
    center.AddCase(std::move(c));
  }
  const std::string results = center.GetResultFolder(Doc().GetPathName());
  fs::create_directories(results);
  fs::copy_file(project, results + "Case-2.hcb");
  Frame()->SendCommand(cmd::kOptimisationCentre);
  COptCenterDlg* dialog = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<COptCenterDlg*>(w); d != nullptr && !d->IsBeingDeleted()) dialog = d;
  ASSERT_NE(dialog, nullptr);
  Choose(*dialog, sheet_controls::kTabs, 4);
  dialog->Cases()->SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  WxSession::Pump();
  t::EndsChild child;
  Click(*dialog, 10911);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return (child.pid = Pid()) > 0; }, 10000));
  ASSERT_TRUE(gui::testing::WindowTitledShows("Case-2 - Boardwise", child.pid, 60000));
  EXPECT_FALSE(TemporaryFolders().empty());  // there while it runs
  ASSERT_EQ(::kill(child.pid, SIGTERM), 0);
  ASSERT_TRUE(WxSession::PumpUntil([&] { return t::Ended(child.pid); }, 60000));
  EXPECT_EQ(TemporaryFolders(), std::vector<std::string>{});
  // The profile written as it ended: its recent files name the case's project whole.
  const fs::path conf = programs / "config" / "Vornholt" / "Boardwise.conf";
  const std::string profile = common::testing::ReadAll(conf.string());
  EXPECT_NE(profile.find("\nFile1=text:" + results + "Case-2.hcb\n"), std::string::npos) << profile;
  EXPECT_TRUE(prompt->messages.empty());
}

// A parametric study of three powers started from the Case Map page runs each case in the
// built solver: every row is seen "Waiting", then "Solving in Progress", then "Successfully
// Solved" with its objective's value, as the window's rows follow the centre's notices.
TEST_F(CommandsWindowTest, TheCaseRowsGoFromWaitingThroughSolvingToSolvedWithTheirValues) {
  const SolverChildrenUnchecked unchecked;
  app.Host().solverPath = SOLVER;
  app.Host().doubleSolverPath = SOLVER;
  Start();
  for (const std::vector<std::string>& line : {std::vector<std::string>{"row", "Interior/Block", "Power", "1", "2", "3"},
                                              std::vector<std::string>{"objective", "Interior/Block", "Max Temperature", "min"}}) {
    const StudyCommandResult added = RunStudyRunCommand(app, line);
    ASSERT_TRUE(added.ok) << added.text;
  }
  Frame()->SendCommand(cmd::kOptimisationCentre);
  COptCenterDlg* dialog = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<COptCenterDlg*>(w); d != nullptr && !d->IsBeingDeleted()) dialog = d;
  ASSERT_NE(dialog, nullptr);
  Choose(*dialog, sheet_controls::kTabs, 4);
  Click(*dialog, 10883);
  wxListCtrl& cases = *dialog->Cases();
  ASSERT_EQ(cases.GetItemCount(), 3);
  // Each row's state as its icon shows it, kept whenever it changes.
  std::vector<std::vector<std::string>> seen(3);
  const auto record = [&] {
    for (int r = 0; r < 3 && cases.GetItemCount() == 3; ++r) {
      wxListItem item;
      item.SetId(r);
      item.SetMask(wxLIST_MASK_IMAGE);
      if (!cases.GetItem(item)) continue;
      const std::string state = CaseStateCopyText(item.GetImage());
      if (seen[static_cast<std::size_t>(r)].empty() || seen[static_cast<std::size_t>(r)].back() != state)
        seen[static_cast<std::size_t>(r)].push_back(state);
    }
  };
  record();
  Click(*dialog, 10891);
  record();
  EXPECT_TRUE(WxSession::PumpUntil([&] {
    record();
    return !app.Study().IsRunning() && !dialog->Sheet().TaskPage().IsRunning();
  }, 120000));
  WxSession::Pump();
  record();
  const std::vector<std::string> expected{"Waiting", "Solving in Progress", "Successfully Solved"};
  const int objective = cases.GetColumnCount() - 1;
  double previous = 0;
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(seen[static_cast<std::size_t>(r)], expected) << r;
    // The row's maximum temperature, hotter with each larger power.
    const std::string value = gui::FromWx(cases.GetItemText(r, objective));
    const double kelvin = std::strtod(value.c_str(), nullptr);
    EXPECT_GT(kelvin, previous) << r << " " << value;
    EXPECT_NE(value.find('e'), std::string::npos) << value;  // "%15.7e"
    previous = kelvin;
  }
  EXPECT_GT(previous, 273.0);
  wxWeakRef<COptCenterDlg> open(dialog);
  Click(*dialog, 11005);
  WxSession::PumpUntil([&] { return !open; }, 1000);
  EXPECT_FALSE(open);
}

// Parameterization's grid cells typed through their in-place editors, as a user types them: the
// cell's editor shown, its text replaced, the editor closed.
void TypeInCell(wxGrid& grid, int row, int column, const std::string& text) {
  grid.SetGridCursor(row, column);
  grid.EnableCellEditControl();
  ASSERT_TRUE(grid.IsCellEditControlShown()) << row << "," << column;
  wxGridCellEditor* editor = grid.GetCellEditor(row, column);
  auto* entry = dynamic_cast<wxTextEntry*>(editor->GetControl());
  editor->DecRef();
  ASSERT_NE(entry, nullptr) << row << "," << column;
  entry->ChangeValue(gui::ToWx(text));
  grid.DisableCellEditControl();
  WxSession::Pump();  // the grid is filled again once its editor has gone
}

// The rows of the map page as Python's HTML parser reads them: one line a row, cells by "|".
std::vector<std::string> MapPageRows(const fs::path& page, const fs::path& work) {
  std::ofstream(work / "rows.py") << "import html.parser, sys\n"
                                     "class P(html.parser.HTMLParser):\n"
                                     "  rows = []\n"
                                     "  def handle_starttag(self, tag, a):\n"
                                     "    if tag == 'tr': self.rows.append([])\n"
                                     "    if tag == 'td': self.rows[-1].append('')\n"
                                     "  def handle_data(self, d):\n"
                                     "    if self.rows and self.rows[-1]: self.rows[-1][-1] += d.strip()\n"
                                     "p = P()\n"
                                     "p.feed(open(sys.argv[1]).read())\n"
                                     "for r in p.rows: print('|'.join(r))\n";
  const fs::path out = work / "rows.txt";
  const std::string command = "/usr/bin/python3 '" + (work / "rows.py").string() + "' '" + page.string() + "' > '" + out.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  std::istringstream text(common::testing::ReadAll(out.string()));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// Parameterization through its window: two rows added through Select Object, their property
// and values typed in the grid's editors; Create Map lists six cases, each with the included
// icon; a click on the second one's icon leaves it out; Save Files writes the five others, the
// batch file listing them and the map page, each read back by its reader. A map of 150 cases
// asks before writing and No writes nothing.
TEST_F(CommandsWindowTest, ParameterizationTypedInItsGridWritesTheCasesLeftIncluded) {
  Start();
  MakeCurrent("Block");
  const fs::path out = fs::path(folder / "out");
  fs::create_directories(out);
  InModal([&] { Frame()->SendCommand(cmd::kParametrization); }, [&](wxDialog& dialog) {
    auto* grid = dynamic_cast<wxGrid*>(dialog.FindWindow(11258));
    auto* cases = dynamic_cast<wxListCtrl*>(dialog.FindWindow(11262));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(cases, nullptr);
    for (int r = 0; r < 2; ++r)
      InModal([&] { Click(dialog, 10001); }, [&](wxDialog& select) { Click(select, wxID_OK); });
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(gui::FromWx(grid->GetCellValue(1, 0)), "Block");
    const struct {
      std::int32_t property;
      std::vector<std::string> values;
    } rows[] = {{param_ids::kPower, {"1", "2", "3"}}, {param_ids::kConductivityX, {"5", "10"}}};
    for (int r = 0; r < 2; ++r) {
      ASSERT_NO_FATAL_FAILURE(TypeInCell(*grid, r, 1, GetParamPropertyName(rows[r].property)));
      for (std::size_t v = 0; v < rows[r].values.size(); ++v)
        ASSERT_NO_FATAL_FAILURE(TypeInCell(*grid, r, 2 + static_cast<int>(v), rows[r].values[v]));
    }
    EXPECT_EQ(gui::FromWx(grid->GetCellValue(0, 4)), "3");
    EXPECT_EQ(gui::FromWx(grid->GetCellValue(1, 3)), "10");
    Click(dialog, 10011);
    ASSERT_EQ(cases->GetItemCount(), 6);
    const auto icon = [&](int item) {
      wxListItem row;
      row.SetId(item);
      row.SetMask(wxLIST_MASK_IMAGE);
      return cases->GetItem(row) ? row.GetImage() : -1;
    };
    for (int i = 0; i < 6; ++i) EXPECT_EQ(icon(i), 1) << i;  // included
    // The click lands where a user's does: on the window of the list's rows, over the icon.
    wxRect at;
    ASSERT_TRUE(cases->GetItemRect(1, at));
    const wxPoint centre = at.GetPosition() + wxPoint(5, 5);  // the 11-pixel icon at the row's start
    wxWindow* rows_window = cases;
    for (wxWindow* child : cases->GetChildren())
      if (child->GetRect().Contains(centre)) rows_window = child;
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(rows_window->ScreenToClient(cases->ClientToScreen(centre)));
    press.SetEventObject(rows_window);
    rows_window->GetEventHandler()->ProcessEvent(press);
    WxSession::Pump();
    EXPECT_EQ(icon(1), 0);
    EXPECT_EQ(icon(0), 1);
    prompt->files = {(out / "study").string()};
    Click(dialog, 10010);
    Click(dialog, 2);
  });
  CBatchList list;
  ASSERT_TRUE(list.ReadFile((out / "study.bqf").string()));
  const int kept[] = {1, 3, 4, 5, 6};
  ASSERT_EQ(list.Count(), 5);
  const common::CUnitsTable& units = app.Context().Units();
  for (int k = 0; k < 5; ++k) {
    const int n = kept[k];
    const std::string file = (out / ("box-" + std::to_string(n) + ".hcb")).string();
    EXPECT_EQ(list.Item(k).modelFile, file);
    CAppContext context;
    CKelviaDoc doc(context);
    ASSERT_TRUE(doc.OpenProject(file)) << file;
    CNodeObj* block = FindNodeByPath(doc.GetRoot()->GetInterior(), "/Block");
    ASSERT_NE(block, nullptr);
    double power = 0, conductivity = 0;
    block->GetParam(param_ids::kPower, power);
    block->GetParam(param_ids::kConductivityX, conductivity);
    EXPECT_DOUBLE_EQ(power, units.ToSICurrent(GetParamPropertyType(param_ids::kPower), 1.0 + (n - 1) / 2, false)) << n;
    EXPECT_DOUBLE_EQ(conductivity, units.ToSICurrent(GetParamPropertyType(param_ids::kConductivityX), n % 2 == 1 ? 5.0 : 10.0, false)) << n;
  }
  EXPECT_FALSE(fs::exists(out / "box-2.hcb"));
  const std::vector<std::string> page = MapPageRows(out / "box-map.htm", folder.path());
  ASSERT_EQ(page.size(), 6u);
  EXPECT_EQ(page[0].rfind("File Name|", 0), 0u) << page[0];
  EXPECT_EQ(page[2].rfind("box-3.hcb|2|", 0), 0u) << page[2];

  // 150 cases: the question first, and No writes nothing.
  CParametrizationCenter& center = GetParametrizationCenter(Doc());
  for (int r = 0; r < 2; ++r) {
    CCmdParameter& values = *center.Row(r).parameter;
    while (values.GetValueCount() > 0) values.RemoveValue(0);
    for (int v = 0; v < (r == 0 ? 15 : 10); ++v) values.AddValue(1.0 + v);
  }
  const fs::path many = out / "many";
  fs::create_directories(many);
  prompt->messages.clear();
  prompt->answers = {gui::Answer::no};
  prompt->files = {(many / "study").string()};
  InModal([&] { Frame()->SendCommand(cmd::kParametrization); }, [&](wxDialog& dialog) {
    Click(dialog, 10011);
    auto* cases = dynamic_cast<wxListCtrl*>(dialog.FindWindow(11262));
    ASSERT_NE(cases, nullptr);
    EXPECT_EQ(cases->GetItemCount(), 150);
    Click(dialog, 10010);
    Click(dialog, 2);
  });
  ASSERT_EQ(prompt->messages.size(), 1u);
  EXPECT_EQ(prompt->messages[0].text, "Case map contains 150 cases. Proceed?");
  EXPECT_EQ(prompt->files.size(), 1u);  // no file was asked for
  EXPECT_TRUE(fs::is_empty(many));
}

// Remove All in the parameters dialog asks first, keeps a parameter the study still uses (and
// says so) and removes the others; the removal marks the project modified, so its close asks
// to save it (it marked nothing and the removal was lost).
TEST_F(CommandsWindowTest, RemoveAllOfTheParametersKeepsTheHeldOneAndMarksTheProject) {
  Start();
  const StudyCommandResult held = RunStudyRunCommand(app, {"row", "Interior/Block", "Power", "1", "2"});
  ASSERT_TRUE(held.ok) << held.text;
  CCmdParametersLib& lib = GetCmdParametersLib(Doc());
  auto* free = new CCmdParameter;
  free->SetType(GetParamPropertyType(param_ids::kPower));
  free->AddValue(4);
  free->SetName("Free");
  lib.Add(free);
  ASSERT_EQ(lib.Count(), 2);
  Doc().SetModifiedFlag(false);
  prompt->messages.clear();
  prompt->answers = {gui::Answer::yes};
  InModal([&] { Frame()->SendCommand(cmd::kModelParameters); }, [&](wxDialog& dialog) {
    ASSERT_EQ(Items(dialog, 10830).size(), 2u);
    Click(dialog, 10843);
    const std::vector<std::string> rows = Items(dialog, 10830);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].substr(0, 3), "p1\t");
    Click(dialog, 2);
  });
  ASSERT_EQ(prompt->messages.size(), 2u);
  EXPECT_EQ(prompt->messages[0].text, "Are you sure you want to delete all parameters?");
  EXPECT_EQ(prompt->messages[1].text.rfind("Some parameters have not been deleted", 0), 0u) << prompt->messages[1].text;
  ASSERT_EQ(lib.Count(), 1);
  EXPECT_EQ(lib.At(0)->GetName(), "p1");
  EXPECT_TRUE(Doc().IsModified());
}

// Remove All on the centre's Parameterization page asks first: No keeps every row, Yes empties
// the grid; the project is marked and the saved study reads back without entries.
TEST_F(CommandsWindowTest, RemoveAllOnTheCentresParameterizationPageEmptiesTheSavedStudy) {
  Start();
  for (const char* power : {"1", "2"}) {
    const StudyCommandResult added = RunStudyRunCommand(app, {"row", "Interior/Block", "Power", power, "3"});
    ASSERT_TRUE(added.ok) << added.text;
  }
  Doc().SetModifiedFlag(false);
  Frame()->SendCommand(cmd::kOptimisationCentre);
  COptCenterDlg* dialog = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<COptCenterDlg*>(w); d != nullptr && !d->IsBeingDeleted()) dialog = d;
  ASSERT_NE(dialog, nullptr);
  Choose(*dialog, sheet_controls::kTabs, 1);
  auto* grid = dynamic_cast<common::CMyUG*>(dialog->FindWindow(10867));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetNumberRows(), 2);
  prompt->messages.clear();
  prompt->answers = {gui::Answer::no, gui::Answer::yes};
  Click(*dialog, 10866);
  EXPECT_EQ(grid->GetNumberRows(), 2);
  EXPECT_EQ(GetOptCenter(Doc()).GetParamInstanceCount(), 2);
  Click(*dialog, 10866);
  WxSession::Pump();
  ASSERT_EQ(prompt->messages.size(), 2u);
  EXPECT_EQ(prompt->messages[1].text, "Are you sure you want to delete all Items?");
  EXPECT_EQ(GetOptCenter(Doc()).GetParamInstanceCount(), 0);
  EXPECT_EQ(grid->GetNumberRows(), 0);
  wxWeakRef<COptCenterDlg> open(dialog);
  Click(*dialog, 11005);
  WxSession::PumpUntil([&] { return !open; }, 1000);
  ASSERT_TRUE(Doc().IsModified());
  const std::string saved = folder / "emptied.hcb";
  ASSERT_TRUE(Doc().SaveProject(saved));
  CAppContext context;
  CKelviaDoc back(context);
  ASSERT_TRUE(back.OpenProject(saved));
  EXPECT_EQ(GetOptCenter(back).GetParamInstanceCount(), 0);
}

// A typed value sent to a field as the user's typing ends it.
void Type(wxWindow& field, const std::string& text) {
  auto* box = dynamic_cast<wxTextCtrl*>(&field);
  ASSERT_NE(box, nullptr) << field.GetId();
  box->SetValue(gui::ToWx(text));
}

// A check box, radio button or radio group item pressed as the user's click presses it.
void Tick(wxWindow& dialog, int id) {
  wxWindow* window = dialog.FindWindow(id);
  ASSERT_NE(window, nullptr) << id;
  wxEventType type = wxEVT_BUTTON;
  int value = 1;
  if (auto* box = dynamic_cast<wxCheckBox*>(window)) {
    box->SetValue(true);
    type = wxEVT_CHECKBOX;
  } else if (auto* radio = dynamic_cast<wxRadioButton*>(window)) {
    radio->SetValue(true);
    type = wxEVT_RADIOBUTTON;
  }
  wxCommandEvent pressed(type, id);
  pressed.SetEventObject(window);
  pressed.SetInt(value);
  window->GetEventHandler()->ProcessEvent(pressed);
}

// Edit > Convert to Resistor Model on a group of a 5 W block between two plates, "Custom 2R" with
// typed resistances: OK puts a two-resistor block of the group's power in the group's space, the
// group kept after it disabled, one undo step; Undo brings the group back alone.
TEST_F(CommandsWindowTest, ConvertToResistorModelReplacesTheGroupByATwoResistorBlock) {
  furnish = [](CKelviaDoc& doc) {
    Ref<CGroupObj> group(new CGroupObj);
    group->SetName("Chip");
    doc.GetRoot()->GetInterior()->AddChild(group.get());
    const auto add = [&](std::int32_t props, std::int32_t geom, std::array<double, 3> size, double z, double power) {
      Ref<CCompObj> part(CreateCompObj(props, geom));
      part->Release();
      part->SetName("Part-" + std::to_string(group->GetChildCount()));
      part->SetSize(size.data());
      CTransform at;
      at.Trans = {0.01, 0.01, z};
      part->SetTransform(at);
      part->SetParam(param_ids::kPower, power);
      group->AddChild(part.get());
    };
    add(kPropsSBL, kGeomBox, {0.02, 0.02, 0.002}, 0.01, 5);
    add(kPropsPLT, kGeomRect, {0.02, 0.02, 0}, 0.01, 0);
    add(kPropsPLT, kGeomRect, {0.02, 0.02, 0}, 0.012, 0);
  };
  Start();
  MakeCurrent("Chip");
  CNodeObj* group = Doc().GetCurrentObject();
  TBox3D space;
  group->GetBounds(space, CTransform{});
  const std::int32_t steps = Doc().UndoPosition();
  namespace rc = resistor_controls;
  InModal([&] { Frame()->SendCommand(cmd::kConvertToResistorModel); },
          [&](wxDialog& dialog) {
            EXPECT_EQ(gui::FromWx(dialog.GetTitle()), "Convert Complex Object to Resistor Model");
            Tick(dialog, rc::kTypeFirst + 2);  // Custom 2R: the resistances are typed
            ASSERT_TRUE(dialog.FindWindow(rc::kRjb)->IsEnabled());
            Type(*dialog.FindWindow(rc::kRjb), "3");
            Type(*dialog.FindWindow(rc::kRjc), "4");
            Click(dialog, form_buttons::kOk);
          });
  EXPECT_TRUE(prompt->messages.empty()) << (prompt->messages.empty() ? "" : prompt->messages[0].text);
  CGroupObj& interior = *Doc().GetRoot()->GetInterior();
  auto* block = dynamic_cast<CCompObj*>(interior.FindChildByName("Chip-2Resistor"));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(interior.IndexOfChild(block) + 1, interior.IndexOfChild(group));
  EXPECT_TRUE(group->HasFlags(node_flags::kDisabled));
  auto* set = dynamic_cast<CProps_RES*>(block->GetProps());
  ASSERT_NE(set, nullptr);
  const common::CUnitsTable& units = app.Context().Units();
  EXPECT_DOUBLE_EQ(set->rJunctionBoard, units.ToSICurrent(unit_categories::kThermalResistance, 3, true));
  EXPECT_DOUBLE_EQ(set->rJunctionCase, units.ToSICurrent(unit_categories::kThermalResistance, 4, true));
  double power = 0;
  block->GetParam(param_ids::kPower, power);
  EXPECT_EQ(power, 5);
  TBox3D made;
  block->GetBounds(made, CTransform{});
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(made.min(a), space.min(a), 1e-12) << a;
    EXPECT_NEAR(made.max(a), space.max(a), 1e-12) << a;
  }
  EXPECT_EQ(Doc().UndoPosition(), steps + 1);
  Frame()->SendCommand(cmd::kUndo);
  WxSession::Pump();
  EXPECT_EQ(Doc().GetRoot()->GetInterior()->FindChildByName("Chip-2Resistor"), nullptr);
  CNodeObj* back = Doc().GetRoot()->GetInterior()->FindChildByName("Chip");
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->HasFlags(node_flags::kDisabled));
}

// A cooling device's window (32798 on a new one): its two pages, a typed flow rate stored by OK,
// and Reset Device putting the device type's defaults back in the fields before OK stores them.
TEST_F(CommandsWindowTest, TheCoolingDeviceDialogStoresItsFlowAndResetsToItsTypesDefaults) {
  Start();
  Frame()->SendCommand(cmd::kInsertCoolingDevice);
  WxSession::Pump();
  auto* device = dynamic_cast<CCoolDevice*>(Doc().GetCurrentObject());
  ASSERT_NE(device, nullptr);
  CCoolDeviceLayout defaults = *device->Layout();
  defaults.SetTypeDefaults();
  const common::CUnitsTable& units = app.Context().Units();
  namespace c = cool_device_controls;
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset);
    Frame()->SendCommand(32798);
    WxSession::Pump();
    auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "Cooling Device");
    auto* flow = dynamic_cast<wxTextCtrl*>(dialog->Item(c::kFlowRate, CCoolDeviceDlgForm::kGeneral));
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(dialog->Item(dc_thermal_controls::kSupplyT, CCoolDeviceDlgForm::kThermal), nullptr);
    if (reset) {
      Click(*dialog, c::kResetDevice);
      WxSession::Pump();
      EXPECT_EQ(gui::FromWx(flow->GetValue()),
                common::FormatDouble(units.FromSICurrent(unit_categories::kVolumetricFlowRate, defaults.flowRate, true)));
    } else {
      flow->SetValue("0.25");
    }
    Click(*dialog, 1);
    WxSession::Pump();
    EXPECT_TRUE(prompt->messages.empty()) << (prompt->messages.empty() ? "" : prompt->messages[0].text);
    EXPECT_FALSE(Doc().IsObjectDialogOpen());
    const double expected =
        reset ? defaults.flowRate : units.ToSICurrent(unit_categories::kVolumetricFlowRate, 0.25, true);
    EXPECT_NEAR(device->Layout()->flowRate, expected, 1e-9 * std::abs(expected));
  }
}

// The package window's detailed kinds, each set from its own pages: a BGA's package width and its
// Compact page's "Custom 2R" resistances, a TO's width and leads, a resistor model's width and the
// junction-to-board resistance its Rjb Estimate gives (10 leads of 2 x 0.5 x 0.2 mm at 400 W/m-K:
// L / (n k t w) = 5 K/W); Apply stores each on the package.
TEST_F(CommandsWindowTest, ThePackagePagesOfEachDetailedKindStoreWhatIsTypedOnThem) {
  Start();
  Frame()->SendCommand(33024);
  WxSession::Pump();
  auto* package = dynamic_cast<CChipObj*>(Doc().GetCurrentObject());
  ASSERT_NE(package, nullptr);
  const common::CUnitsTable& units = app.Context().Units();
  const auto length = [&](double shown) { return units.ToSICurrent(unit_categories::kLength, shown, true); };
  const auto resistance = [&](double shown) {
    return units.ToSICurrent(unit_categories::kThermalResistance, shown, true);
  };
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CChipObjPropsDlg*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  const auto field = [&](int id, int kind, int page) {
    wxWindow* w = dialog->Item(id, kind * 8 + page);
    EXPECT_NE(w, nullptr) << id << " on page " << page << " of kind " << kind;
    return w;
  };
  const auto show = [&](int kind, int page) {
    dialog->Tabs(kind)->SetSelection(page);
    WxSession::Pump();
    ASSERT_TRUE(dialog->Panel(kind * 8 + page)->IsShown()) << kind << " " << page;
  };
  const auto apply = [&] {
    Click(*dialog, chip_dlg_controls::kApply);
    WxSession::Pump();
    ASSERT_TRUE(prompt->messages.empty()) << prompt->messages[0].text;
  };

  Choose(*dialog, chip_dlg_controls::kKind, package_kinds::kBga);
  WxSession::Pump();
  ASSERT_EQ(dialog->Tabs(package_kinds::kBga)->GetPageCount(), 6u);
  EXPECT_EQ(gui::FromWx(dialog->Tabs(package_kinds::kBga)->GetPageText(5)), "Compact");
  show(package_kinds::kBga, 0);
  Type(*field(bga_controls::kWidth, package_kinds::kBga, 0), "31");
  show(package_kinds::kBga, 5);
  Tick(*dialog->Panel(package_kinds::kBga * 8 + 5), compact_controls::kConvert);
  Choose(*dialog->Panel(package_kinds::kBga * 8 + 5), compact_controls::kType, CChipObjLayout::kCustom2R);
  WxSession::Pump();
  Type(*field(compact_controls::kRjb, package_kinds::kBga, 5), "6");
  Type(*field(compact_controls::kRjc, package_kinds::kBga, 5), "7");
  apply();
  const auto* bga = dynamic_cast<const CChipObjLayout_Bga*>(package->Layout());
  ASSERT_NE(bga, nullptr);
  EXPECT_DOUBLE_EQ(bga->sizeX, length(31));
  EXPECT_EQ(bga->modelMode, CChipObjLayout::kCompact);
  EXPECT_EQ(bga->compactType, CChipObjLayout::kCustom2R);
  EXPECT_DOUBLE_EQ(bga->compactModel.Rjb, resistance(6));
  EXPECT_DOUBLE_EQ(bga->compactModel.Rjc, resistance(7));

  Choose(*dialog, chip_dlg_controls::kKind, package_kinds::kTO);
  WxSession::Pump();
  ASSERT_EQ(dialog->Tabs(package_kinds::kTO)->GetPageCount(), 7u);
  EXPECT_EQ(gui::FromWx(dialog->Tabs(package_kinds::kTO)->GetPageText(2)), "Seating Plane");
  show(package_kinds::kTO, 0);
  Type(*field(to_controls::kWidth, package_kinds::kTO, 0), "10.5");
  show(package_kinds::kTO, 3);
  Type(*field(to_controls::kLeadWidth, package_kinds::kTO, 3), "0.75");
  apply();
  const auto* to = dynamic_cast<const CChipObjLayout_TO2*>(package->Layout());
  ASSERT_NE(to, nullptr);
  EXPECT_DOUBLE_EQ(to->sizeX, length(10.5));
  EXPECT_DOUBLE_EQ(to->leadWidth, length(0.75));

  Choose(*dialog, chip_dlg_controls::kKind, package_kinds::kResistor);
  WxSession::Pump();
  show(package_kinds::kResistor, 0);
  Type(*field(res_model_controls::kWidth, package_kinds::kResistor, 0), "12");
  InModal([&] { Click(*dialog->Panel(package_kinds::kResistor * 8), res_model_controls::kEstimate); },
          [&](wxDialog& estimate) {
            EXPECT_EQ(gui::FromWx(estimate.GetTitle()), "Rjb Estimate");
            namespace r = rjb_controls;
            Type(*estimate.FindWindow(r::kCount), "10");
            Type(*estimate.FindWindow(r::kLength), gui::FromWx(wxString::FromDouble(units.FromSICurrent(unit_categories::kLength, 0.002, true))));
            Type(*estimate.FindWindow(r::kWidth), gui::FromWx(wxString::FromDouble(units.FromSICurrent(unit_categories::kLength, 0.0005, true))));
            Type(*estimate.FindWindow(r::kThickness), gui::FromWx(wxString::FromDouble(units.FromSICurrent(unit_categories::kLength, 0.0002, true))));
            Type(*estimate.FindWindow(r::kConductivity), gui::FromWx(wxString::FromDouble(units.FromSICurrent(unit_categories::kThermalConductivity, 400, true))));
            WxSession::Pump();
            Click(estimate, form_buttons::kOk);
          });
  WxSession::Pump();
  apply();
  const auto* res = dynamic_cast<const CChipObjLayout_RES*>(package->Layout());
  ASSERT_NE(res, nullptr);
  EXPECT_DOUBLE_EQ(res->sizeX, length(12));
  auto* set = dynamic_cast<const CProps_RES*>(res->resistorProps.get());
  ASSERT_NE(set, nullptr);
  EXPECT_NEAR(set->rJunctionBoard, 5.0, 0.05);
  Click(*dialog, form_buttons::kCancel);
  WxSession::Pump();
}

// An imported body's window (32798 on it): "Imported Object Properties", a step made typed by
// unticking its Auto box and stored at OK with the typed name, the other axes left automatic.
TEST_F(CommandsWindowTest, TheImportedObjectsDialogStoresATypedStepAndLeavesTheOthersAutomatic) {
  furnish = [](CKelviaDoc& doc) {
    Ref<CImportObj> body = parametric_testing::ImportedBoxBody(0.04, 0.02, 0.01);
    doc.GetRoot()->GetInterior()->AddChild(body.get());
  };
  Start();
  MakeCurrent("Body");
  auto* body = dynamic_cast<CImportObj*>(Doc().GetCurrentObject());
  ASSERT_NE(body, nullptr);
  double computed[3];
  body->GetResolution(computed);
  Frame()->SendCommand(32798);
  WxSession::Pump();
  auto* dialog = dynamic_cast<CPropertyPanel*>(Doc().GetObjectDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gui::FromWx(dialog->GetTitle()), "Imported Object Properties");
  namespace c = import_obj_controls;
  wxWindow* step = dialog->FindWindow(c::kStepX);
  ASSERT_NE(step, nullptr);
  EXPECT_FALSE(step->IsEnabled()) << "an automatic step is shown, not typed";
  auto* automatic = dynamic_cast<wxCheckBox*>(dialog->FindWindow(c::kAutoX));
  ASSERT_NE(automatic, nullptr);
  automatic->SetValue(false);
  wxCommandEvent unticked(wxEVT_CHECKBOX, c::kAutoX);
  unticked.SetEventObject(automatic);
  unticked.SetInt(0);
  automatic->GetEventHandler()->ProcessEvent(unticked);
  WxSession::Pump();
  EXPECT_TRUE(step->IsEnabled());
  const common::CUnitsTable& units = app.Context().Units();
  Type(*step, gui::FromWx(wxString::FromDouble(units.FromSICurrent(unit_categories::kLength, 0.0005, true))));
  Type(*dialog->FindWindow(c::kName), "Lid");
  Click(*dialog, 1);
  WxSession::Pump();
  EXPECT_TRUE(prompt->messages.empty()) << (prompt->messages.empty() ? "" : prompt->messages[0].text);
  EXPECT_FALSE(Doc().IsObjectDialogOpen());
  EXPECT_EQ(body->GetName(), "Lid");
  double now[3];
  body->GetResolution(now);
  EXPECT_NEAR(now[0], 0.0005, 1e-12);
  EXPECT_DOUBLE_EQ(now[1], computed[1]);
  EXPECT_DOUBLE_EQ(now[2], computed[2]);
}

}  // namespace
}  // namespace modeller::ui::document_commands_window
