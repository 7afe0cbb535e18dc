// The results table, the pickers it opens and the two variable dialogs as the user reaches
// them: "Create Results Table" with the object and variable pickers, "Variable Range" from the
// palette's bar, "Section Variables" from the Section menu.
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "common/ui/multi_tree.hpp"
#include "dialogs/object_picker.hpp"
#include "dialogs/params_picker.hpp"
#include "dialogs/results_table_dialog.hpp"
#include "dialogs/section_variables_dialog.hpp"
#include "dialogs/variable_range_dialog.hpp"
#include "document/component_nodes.hpp"
#include "document/update_hints.hpp"
#include "fields/shown_units.hpp"
#include "forms/variable_range.hpp"
#include "objects-manager/icon_strips.hpp"
#include "objects-manager/objects_manager_frame.hpp"
#include "shell/command_ids.hpp"
#include "shell/floating_frames.hpp"
#include "shell/tests/shell_fixture.hpp"
#include "views/palette/range_view.hpp"
#include "views/section/section_painter.hpp"
#include "views/section/section_view.hpp"

// A namespace of its own: the unity build joins this file with the others of the program.
namespace viewer::shell::testing::pickers {
namespace {

// The modal dialog of that class now open, if any.
template <typename Dialog>
Dialog* OpenModal() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<Dialog*>(w); d != nullptr && d->IsModal()) return d;
  return nullptr;
}

// Runs `step` on the picker a button of `owner` opens, while it is open.
template <typename Dialog, typename Step>
void WithPicker(wxDialog& owner, int button, Step step) {
  owner.CallAfter([step] {
    if (Dialog* d = OpenModal<Dialog>()) step(*d);
  });
  Press(owner, button);
}

// The picker's icon: the kind's cell (17 px) with the mark's cell (13 px) to its right, each
// pixel as its strip draws it where the strip is not see-through (white).
bool IconShowsStrips(const wxImageList& list, int image, int kind, int mark) {
  const wxImage icon = list.GetBitmap(image).ConvertToImage();
  const wxImage kinds = objects_manager::DrawKindStrip().ConvertToImage();
  const wxImage marks = objects_manager::DrawMarkStrip().ConvertToImage();
  if (icon.GetWidth() != 30 || icon.GetHeight() != 16) return false;
  const auto same = [&](const wxImage& strip, int sx, int x, int y) {
    const bool white = strip.GetRed(sx, y) == 255 && strip.GetGreen(sx, y) == 255 && strip.GetBlue(sx, y) == 255;
    return white || (icon.GetRed(x, y) == strip.GetRed(sx, y) && icon.GetGreen(x, y) == strip.GetGreen(sx, y) &&
                     icon.GetBlue(x, y) == strip.GetBlue(sx, y));
  };
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 17; ++x)
      if (!same(kinds, kind * 17 + x, x, y)) return false;
    for (int x = 0; x < 13; ++x)
      if (!same(marks, mark * 13 + x, 17 + x, y)) return false;
  }
  return true;
}

TEST_F(ShellTest, ResultsTableTakesPickedObjectsAndVariablesAndOkAddsItToTheObjectsManager) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  // Three components under the root, the middle one in a bold (board) group, collapsed.
  auto* board = static_cast<CObjManGroupComp*>(doc.component_root->Append(std::make_unique<CObjManGroupComp>()));
  board->name = "PCB";
  board->image_index = 17;
  board->flags |= kNodeCollapsed;
  auto* inner = static_cast<CObjManComp*>(board->Append(std::make_unique<CObjManComp>()));
  inner->name = "U1";
  auto* last = static_cast<CObjManComp*>(doc.component_root->Append(std::make_unique<CObjManComp>()));
  last->name = "Last";
  last->image_index = 47;  // a package
  const CObjManNode* first = doc.component_root->children.front().get();
  ASSERT_TRUE(gui::QueryCommand(Main(), Wx(command::kCreateTable)).enabled);
  const std::size_t tables = doc.tables->children.size();

  std::vector<const CObjManNode*> picked;
  bool group_shown = false, board_bold = false, board_expanded = true, empty_ok_refused = false;
  std::vector<std::string> groups;
  std::vector<std::int32_t> codes;
  int kind_image = -1, mark_image = -1;
  bool icons_match = false;
  Main().on_table_dialog = [&](dialogs::CAddTableDlg& d) {
    d.CallAfter([&] {
      group_shown = d.FindWindow(dialogs::kTableGroupLabel)->IsShown();  // three frames: shown
      // The object picker: three items clicked last to first come back in the tree's order.
      WithPicker<dialogs::CSelectObjectDlg>(d, dialogs::kTableAddObjects, [&](dialogs::CSelectObjectDlg& p) {
        common::CMultiTree& tree = *p.Tree();
        board_bold = tree.IsBold(p.ItemOf(board));
        board_expanded = tree.IsExpanded(p.ItemOf(board));
        kind_image = tree.GetItemImage(p.ItemOf(last), wxTreeItemIcon_Normal);
        mark_image = tree.GetItemImage(p.ItemOf(last), wxTreeItemIcon_Selected);
        icons_match = IconShowsStrips(*tree.GetImageList(), kind_image, last->GetImageIndex(), 0) &&
                      IconShowsStrips(*tree.GetImageList(), mark_image, last->GetImageIndex(), 1);
        tree.UnselectAll();
        for (const CObjManNode* n : {static_cast<const CObjManNode*>(last), static_cast<const CObjManNode*>(board), first})
          tree.SelectCaret(p.ItemOf(n));
        p.Accept();
        picked = p.SelectedNodes();
      });
      // The variable picker: nothing selected keeps it open; two entries, "Surface Variables"
      // collapsed, then OK.
      WithPicker<dialogs::CSelectParamsDlg>(d, dialogs::kTableAddQuantities, [&](dialogs::CSelectParamsDlg& p) {
        common::CMultiTree& tree = *p.Tree();
        for (const wxTreeItemId& g : p.GroupItems()) groups.push_back(gui::FromWx(tree.GetItemText(g)));
        tree.UnselectAll();
        empty_ok_refused = !p.Accept() && p.IsModal();
        wxTreeItemIdValue cookie;
        const wxTreeItemId common_group = p.GroupItems()[0];
        const wxTreeItemId min_t = tree.GetFirstChild(common_group, cookie);
        wxTreeItemId power = min_t;
        for (wxTreeItemId i = min_t; i.IsOk(); i = tree.GetNextSibling(i)) power = i;
        tree.SelectCaret(power);
        tree.SelectCaret(min_t);
        tree.Collapse(p.GroupItems()[1]);
        p.Accept();
        codes = p.GetSelectedCodes();
      });
      static_cast<wxTextCtrl*>(d.FindWindow(dialogs::kTableName))->ChangeValue("Temperatures");
      static_cast<wxRadioButton*>(d.FindWindow(dialogs::kTableByParameter))->SetValue(true);
      Press(d, wxID_OK);
    });
  };
  RunCommand(Main(), Wx(command::kCreateTable));
  Main().on_table_dialog = nullptr;
  EXPECT_TRUE(group_shown);
  EXPECT_TRUE(board_bold);
  EXPECT_FALSE(board_expanded);
  // The item's images: its kind with the plain mark, and with the selected one.
  EXPECT_GE(kind_image, 0);
  EXPECT_NE(kind_image, mark_image);
  EXPECT_TRUE(icons_match);
  EXPECT_EQ(picked, (std::vector<const CObjManNode*>{first, board, last}));
  ASSERT_EQ(groups.size(), 9u);
  EXPECT_EQ(groups[1], "Surface Variables");
  EXPECT_TRUE(empty_ok_refused);
  EXPECT_EQ(codes, (std::vector<std::int32_t>{1, 24}));  // visible order, not the clicks'
  EXPECT_EQ(doc.tables->expanded_mask, ~(1 << 1));
  // The new table is current in the objects manager, which opened for it.
  ASSERT_EQ(doc.tables->children.size(), tables + 1);
  const auto* table = dynamic_cast<const CObjManTable*>(doc.tables->children.back().get());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->name, "Temperatures");
  EXPECT_EQ(table->grouping, 1);
  EXPECT_EQ(table->objects, (std::vector<std::string>{GetPathName(*first), GetPathName(*board), GetPathName(*last)}));
  EXPECT_EQ(table->codes, (std::vector<std::int32_t>{2, 1, 24}));
  EXPECT_EQ(doc.current_node, table);
  ASSERT_NE(Main().ObjectsManager(), nullptr);
  WxSession::Pump();
  EXPECT_TRUE(Main().ObjectsManager()->ItemOf(table).IsOk());

  // "&Properties" of the table: the same dialog edits it, one undoable change.
  ASSERT_TRUE(gui::QueryCommand(Main(), Wx(command::kProperties)).enabled);
  Main().on_table_dialog = [&](dialogs::CAddTableDlg& d) {
    d.CallAfter([&] {
      static_cast<wxTextCtrl*>(d.FindWindow(dialogs::kTableName))->ChangeValue("Renamed");
      Press(d, wxID_OK);
    });
  };
  RunCommand(Main(), Wx(command::kProperties));
  Main().on_table_dialog = nullptr;
  EXPECT_EQ(table->name, "Renamed");
  EXPECT_EQ(gui::FromWx(Main().ObjectsManager()->Tree()->GetItemText(Main().ObjectsManager()->ItemOf(table))), "Renamed");
  RunCommand(Main(), wxID_UNDO);
  EXPECT_EQ(doc.tables->children.back()->name, "Temperatures");

  // Cancel keeps no table; the next picker opens with the surface group collapsed, and a group
  // collapsed there is remembered though the picker was cancelled.
  bool surface_expanded = true;
  Main().on_table_dialog = [&](dialogs::CAddTableDlg& d) {
    d.CallAfter([&] {
      WithPicker<dialogs::CSelectParamsDlg>(d, dialogs::kTableAddQuantities, [&](dialogs::CSelectParamsDlg& p) {
        surface_expanded = p.Tree()->IsExpanded(p.GroupItems()[1]);
        p.Tree()->Collapse(p.GroupItems()[2]);
        p.Cancel();
      });
      Press(d, wxID_CANCEL);
    });
  };
  RunCommand(Main(), Wx(command::kCreateTable));
  Main().on_table_dialog = nullptr;
  EXPECT_FALSE(surface_expanded);
  EXPECT_EQ(doc.tables->expanded_mask, ~((1 << 1) | (1 << 2)));
  EXPECT_EQ(doc.tables->children.size(), tables + 1);
}

TEST_F(ShellTest, VariableRangeRefusesInOrderAppliesToThePaletteAndCancelRestores) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  CFloatingFrame* palette = Main().FindFrame(FrameKind::palette);
  ASSERT_NE(palette, nullptr);
  CSVarDescriptor* v = doc.FindVariable(palette->Range()->variable()->name());
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(gui::QueryCommand(Main(), Wx(command::kVariableRange)).enabled);
  const common::CUnitsTable* units = &app_->Units();
  const double lo = v->overall_range().min, hi = v->overall_range().max, span = hi - lo;
  const forms::VariableRanges opened = forms::InitialVariableRanges(*v);
  std::vector<std::string> told;
  std::string domain_reset, palette_copied, domain_min_text;
  double applied_max = 0, legend_max = 0;
  Main().on_range_dialog = [&](dialogs::CVariableRangeDlg& d) {
    d.CallAfter([&] {
      const auto set = [&](int id, double si) { d.Field(id)->ChangeValue(gui::ToWx(forms::RangeText(si, *v, units))); };
      // A domain start above the file's minimum, with the palette below it too: only the first told.
      set(forms::kRangeDomainMin, lo + 0.25 * span);
      set(forms::kRangePaletteMin, lo + 0.1 * span);
      Press(d, dialogs::kRangeApply);
      // ".0" in the domain is not a number to copy into the palette.
      d.Field(forms::kRangeDomainMin)->ChangeValue(".0");
      Press(d, dialogs::kRangeResetPaletteMin);
      const std::size_t before = prompt_->messages.size();
      // "R" beside the domain start, then beside the palette start: the palette starts there.
      Press(d, dialogs::kRangeResetDomainMin);
      Press(d, dialogs::kRangeResetPaletteMin);
      domain_reset = gui::FromWx(d.Field(forms::kRangeDomainMin)->GetValue());
      palette_copied = gui::FromWx(d.Field(forms::kRangePaletteMin)->GetValue());
      if (prompt_->messages.size() != before) told.push_back("after the resets: " + prompt_->messages.back().text);
      // Apply a narrower palette: the document and the legend take it.
      set(forms::kRangePaletteMax, lo + 0.75 * span);
      Press(d, dialogs::kRangeApply);
      applied_max = v->palette_max;
      legend_max = palette->Range()->strip_max();
      Press(d, wxID_CANCEL);
    });
  };
  RunCommand(Main(), Wx(command::kVariableRange));
  Main().on_range_dialog = nullptr;
  for (const auto& m : prompt_->messages) told.push_back(m.text);
  ASSERT_GE(told.size(), 2u);
  EXPECT_EQ(told[0].rfind("Domain Range Min must not be greater than \nthe plotting file minimum of ", 0), 0u) << told[0];
  EXPECT_EQ(told[1], "Please enter a number.");
  EXPECT_EQ(told.size(), 2u);
  EXPECT_EQ(domain_reset, forms::DomainMinResetText(*v, units));
  EXPECT_EQ(palette_copied, domain_reset);
  double want = 0;
  ASSERT_TRUE(forms::ReadRangeText(forms::RangeText(lo + 0.75 * span, *v, units), *v, units, want));
  EXPECT_DOUBLE_EQ(applied_max, want);
  EXPECT_NEAR(legend_max, want, span / 100);
  // Cancel after Apply: the ranges it opened with.
  EXPECT_DOUBLE_EQ(v->palette_max, opened.palette_max);
  EXPECT_DOUBLE_EQ(v->palette_min, opened.palette_min);
  EXPECT_DOUBLE_EQ(v->domain_min, opened.domain_min);

  // A steady result's results table has no grouping to choose: it is hidden and kept.
  bool group_shown = true;
  Main().on_table_dialog = [&](dialogs::CAddTableDlg& d) {
    d.CallAfter([&] {
      group_shown = d.FindWindow(dialogs::kTableGroupLabel)->IsShown() || d.FindWindow(dialogs::kTableByParameter)->IsShown();
      static_cast<wxRadioButton*>(d.FindWindow(dialogs::kTableByParameter))->SetValue(true);
      Press(d, wxID_OK);
    });
  };
  RunCommand(Main(), Wx(command::kCreateTable));
  Main().on_table_dialog = nullptr;
  EXPECT_FALSE(group_shown);
  ASSERT_FALSE(doc.tables->children.empty());
  EXPECT_EQ(static_cast<const CObjManTable&>(*doc.tables->children.back()).grouping, 0);
}

TEST_F(ShellTest, SectionVariablesOpenWithTheSectionsChoiceAndOkShowsTheChosenOnes) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  CPlotSection* s = doc.GetCurrentSection();
  ASSERT_NE(s, nullptr);
  doc.SetSectionVectorVariable(nullptr, s);
  ASSERT_GE(doc.vectors.size(), 1u);
  ASSERT_TRUE(gui::QueryCommand(Main(), Wx(command::kSectionVariables)).enabled);
  wxString vector_shown, scalar_shown;
  const CSVarDescriptor* before = s->scalar_variable();
  Main().on_section_variables_dialog = [&](dialogs::CSelectVariableDialog& d) {
    d.CallAfter([&] {
      vector_shown = d.Vectors()->GetStringSelection();
      scalar_shown = d.Scalars()->GetStringSelection();
      d.Scalars()->SetSelection(0);  // "None"
      d.Vectors()->SetSelection(1);
      Press(d, wxID_OK);
    });
  };
  RunCommand(Main(), Wx(command::kSectionVariables));
  Main().on_section_variables_dialog = nullptr;
  EXPECT_EQ(vector_shown, "None");
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(gui::FromWx(scalar_shown), before->caption());
  s = doc.GetCurrentSection();
  EXPECT_EQ(s->scalar_variable(), nullptr);
  EXPECT_NE(s->vector_variable(), nullptr);
  // One change, undone at once.
  RunCommand(Main(), wxID_UNDO);
  EXPECT_EQ(doc.GetCurrentSection()->vector_variable(), nullptr);
}

}  // namespace
}  // namespace viewer::shell::testing::pickers

#include <wx/stattext.h>

#include "common/ui/unit_label.hpp"
#include "forms/info_area.hpp"
#include "shell/info_area_bar.hpp"

namespace viewer::shell::testing::pickers {
namespace {

std::string Shown(const common::CUnitsTable& units, int category, double si) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", viewer::ShownValue(&units, category, si));
  return text;
}

TEST_F(ShellTest, TheInformationBarShowsTypedCornersAreaAndAverageAndClosingSwitchesTheAreaOff) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("EveryKind.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  CPlotSection* s = doc.GetCurrentSection();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->scalar_variable(), nullptr);
  CInfoBar& bar = *Main().InfoBar();
  EXPECT_FALSE(bar.IsShown());
  ASSERT_TRUE(gui::QueryCommand(Main(), Wx(command::kInformationArea)).enabled);
  EXPECT_FALSE(gui::QueryCommand(Main(), Wx(command::kInformationArea)).checked);
  RunCommand(Main(), Wx(command::kInformationArea));
  EXPECT_TRUE(bar.IsShown());
  EXPECT_TRUE(gui::QueryCommand(Main(), Wx(command::kInformationArea)).checked);
  EXPECT_TRUE(s->rect.shown);
  ASSERT_TRUE(s->rect.defined);  // a section without one gets the middle of its extent

  // Corners typed in the current length unit, inside the section's extent.
  const common::CUnitsTable& units = app_->Units();
  const int length = forms::LengthCategory();
  double u0, v0, u1, v1;
  ASSERT_TRUE(s->Extent(u0, v0, u1, v1));
  const double a0 = u0 + 0.25 * (u1 - u0), a1 = u0 + 0.75 * (u1 - u0), b0 = v0 + 0.25 * (v1 - v0), b1 = v0 + 0.75 * (v1 - v0);
  for (const auto& [id, value] : {std::pair{kInfoFirstMin, a0}, std::pair{kInfoFirstMax, a1}, std::pair{kInfoSecondMin, b0},
                                  std::pair{kInfoSecondMax, b1}})
    bar.Corner(id)->SetValue(gui::ToWx(Shown(units, length, value)));
  EXPECT_NEAR(s->rect.u0, a0, 1e-6 * (u1 - u0));
  EXPECT_NEAR(s->rect.v1, b1, 1e-6 * (v1 - v0));
  // The section's own cells cover the rectangle: its area is the corners' product.
  EXPECT_NEAR(s->rect.area, (s->rect.u1 - s->rect.u0) * (s->rect.v1 - s->rect.v0), 1e-9);
  EXPECT_EQ(gui::FromWx(bar.Text(kInfoRows[0][1])->GetLabel()), Shown(units, forms::AreaCategory(), s->rect.area));
  EXPECT_EQ(gui::FromWx(bar.Text(kInfoRows[1][0])->GetLabel()), "Average " + s->scalar_variable()->name() + " :");
  EXPECT_EQ(gui::FromWx(bar.Text(kInfoRows[1][1])->GetLabel()),
            Shown(units, s->scalar_variable()->unit_category(), s->rect.average));
  char size[64];
  std::snprintf(size, sizeof size, "%g", viewer::ShownValue(&units, length, s->rect.u1) - viewer::ShownValue(&units, length, s->rect.u0));
  EXPECT_EQ(gui::FromWx(bar.Text(kInfoFirstSize)->GetLabel()), size);
  EXPECT_TRUE(bar.UnitLabel(kInfoRows[1][2])->IsShown());
  // The section view draws the rectangle: a black line down its left side.
  CFloatingFrame* section_frame = Main().FindFrame(FrameKind::section);
  ASSERT_NE(section_frame, nullptr);
  CSectionPainter& painter = section_frame->Section()->painter();
  const auto left_side = [&] {
    wxImage picture;
    if (!RenderSectionImage(painter, 320, 240, picture)) return wxColour();
    const wxPoint top = painter.ToPixel(a0, b1), bottom = painter.ToPixel(a0, b0);
    const int y = (top.y + bottom.y) / 2;
    return wxColour(picture.GetRed(top.x, y), picture.GetGreen(top.x, y), picture.GetBlue(top.x, y));
  };
  EXPECT_EQ(left_side(), *wxBLACK);

  // Another length unit chosen on the first axis's heading: corners and sizes in it, the views told.
  common::CUnitLabel* heading = bar.UnitLabel(kInfoFirstHeading);
  EXPECT_EQ(gui::FromWx(heading->Prefix()), std::string(1, "XYZ"[PlaneAxes(s->normal())[0]]) + " (");
  const int before_unit = app_->Units().Category(length).current;
  const int other = (before_unit + 1) % static_cast<int>(app_->Units().Category(length).units.size());
  prompt_->menu_choices = {other + 1};
  doc.sent_hints = 0;
  heading->ClickAt(heading->UnitRect().GetLeft() + 1);
  ASSERT_EQ(app_->Units().Category(length).current, other);
  EXPECT_NE(doc.sent_hints & hints::kUnits, 0u);
  EXPECT_EQ(gui::FromWx(bar.Corner(kInfoFirstMax)->GetValue()), Shown(units, length, s->rect.u1));
  EXPECT_EQ(gui::FromWx(heading->UnitName()), app_->Units().Category(length).CurrentUnit().name);
  app_->Units().Category(length).current = before_unit;

  // A minimum above the maximum: the rectangle goes, the values with it, the typed text stays.
  const std::string above = Shown(units, length, u1);
  bar.Corner(kInfoFirstMin)->SetValue(gui::ToWx(above));
  EXPECT_FALSE(s->rect.defined);
  EXPECT_EQ(gui::FromWx(bar.Text(kInfoRows[0][1])->GetLabel()), "");
  EXPECT_EQ(gui::FromWx(bar.Text(kInfoFirstSize)->GetLabel()), "");
  EXPECT_EQ(gui::FromWx(bar.Corner(kInfoFirstMin)->GetValue()), above);

  // Its close box hides it and switches the section's area off: the view draws none.
  bar.Corner(kInfoFirstMin)->SetValue(gui::ToWx(Shown(units, length, a0)));
  ASSERT_TRUE(s->rect.defined);
  bar.Close();
  EXPECT_FALSE(bar.IsShown());
  EXPECT_FALSE(doc.GetCurrentSection()->rect.shown);
  EXPECT_NE(left_side(), *wxBLACK);
  EXPECT_FALSE(gui::QueryCommand(Main(), Wx(command::kInformationArea)).checked);
}

}  // namespace
}  // namespace viewer::shell::testing::pickers
