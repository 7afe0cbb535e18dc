#include "shell/options_colours_page.hpp"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>

#include "document/update_hints.hpp"
#include "shell/app_obj.hpp"

namespace viewer::shell {

namespace {

struct ColourGroup {
  const char* caption;
  std::uint64_t hint;  // what redraws after a change of the group's colours
};
constexpr ColourGroup kGroups[4] = {
    {"3D View", 0x100}, {"Section View", 0x80}, {"XY Plot View", 0x1000000}, {"Objects Manager", 0x100}};

struct ColourItem {
  const char* caption;
  int group;
  ColorRef& (*field)(CAppObj&);
};
const ColourItem kItems[] = {
    {"Background", 0, [](CAppObj& a) -> ColorRef& { return a.ModelViewSettings().crBackground; }},
    {"Components", 0, [](CAppObj& a) -> ColorRef& { return a.ModelViewSettings().crComponents; }},
    {"Frames", 0, [](CAppObj& a) -> ColorRef& { return a.ModelViewSettings().crFrames; }},
    {"Sections", 0, [](CAppObj& a) -> ColorRef& { return a.ModelViewSettings().crSections; }},
    {"Selection", 0, [](CAppObj& a) -> ColorRef& { return a.ModelViewSettings().crSelection; }},
    {"Vectors", 0, [](CAppObj& a) -> ColorRef& { return a.ModelViewSettings().crVectors; }},
    {"Arrowheads", 0, [](CAppObj& a) -> ColorRef& { return a.ModelViewSettings().crArrowheads; }},
    {"Background", 1, [](CAppObj& a) -> ColorRef& { return a.SectionViewSettings().crBackground; }},
    {"Grid", 1, [](CAppObj& a) -> ColorRef& { return a.SectionViewSettings().crGrid; }},
    {"Labels", 1, [](CAppObj& a) -> ColorRef& { return a.SectionViewSettings().crLabels; }},
    {"Selection", 1, [](CAppObj& a) -> ColorRef& { return a.SectionViewSettings().crSelection; }},
    {"Vectors", 1, [](CAppObj& a) -> ColorRef& { return a.SectionViewSettings().crVectors; }},
    {"Arrowheads", 1, [](CAppObj& a) -> ColorRef& { return a.SectionViewSettings().crArrowheads; }},
    {"Background", 2, [](CAppObj& a) -> ColorRef& { return a.XyPlotViewSettings().crBackground; }},
    {"Grid", 2, [](CAppObj& a) -> ColorRef& { return a.XyPlotViewSettings().crGrid; }},
    {"Labels", 2, [](CAppObj& a) -> ColorRef& { return a.XyPlotViewSettings().crLabels; }},
    {"Scales", 2, [](CAppObj& a) -> ColorRef& { return a.XyPlotViewSettings().crScales; }},
    {"Background", 3, [](CAppObj& a) -> ColorRef& { return a.ModelViewSettings().crObjManBackground; }},
    {"Text", 3, [](CAppObj& a) -> ColorRef& { return a.ModelViewSettings().crObjManText; }},
};
constexpr int kItemCount = static_cast<int>(std::size(kItems));

// A colour item's own colour and its row of the table.
struct ItemData : wxTreeItemData {
  ItemData(int index, ColorRef colour) : index(index), colour(colour) {}
  int index;
  ColorRef colour;
};

constexpr int kSwatch = 16;

}  // namespace

COptionsColorsPage::COptionsColorsPage(wxWindow* parent, COptionsDlg& dialog, CAppObj& app)
    : wxPanel(parent), dialog_(dialog), app_(app) {
  tree_ = new wxTreeCtrl(this, kOptColourTree, wxPoint(8, 8), wxSize(200, 260),
                         wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_LINES_AT_ROOT | wxBORDER_SUNKEN);
  // One swatch an item, painted in its colour.
  auto* images = new wxImageList(kSwatch, kSwatch, false, kItemCount);
  for (int i = 0; i < kItemCount; ++i) images->Add(wxBitmap(kSwatch, kSwatch, 24));
  tree_->AssignImageList(images);
  const wxTreeItemId root = tree_->AddRoot("");
  wxTreeItemId groups[4];
  for (int g = 0; g < 4; ++g) {
    groups[g] = tree_->AppendItem(root, kGroups[g].caption);
    tree_->SetItemBold(groups[g]);
  }
  for (int i = 0; i < kItemCount; ++i) {
    const ColorRef colour = kItems[i].field(app_);
    const wxTreeItemId item = tree_->AppendItem(groups[kItems[i].group], kItems[i].caption, i, i, new ItemData(i, colour));
    SetSwatch(item, colour);
  }
  for (const wxTreeItemId& g : groups) tree_->Expand(g);
  tool_.Create(this, wxRect(220, 8, 160, 160), wxRect(388, 8, 27, 160), wxRect(220, 176, 60, 30));
  tool_.listener = this;
  SetMinSize(wxSize(424, 276));
  tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { ShowSelectedColor(); });
  tool_.Show(false);
  // The first colour of the first group.
  wxTreeItemIdValue cookie;
  tree_->SelectItem(tree_->GetFirstChild(groups[0], cookie));
  ShowSelectedColor();
}

wxTreeItemId COptionsColorsPage::FindItem(const std::string& group, const std::string& item) const {
  wxTreeItemIdValue groups;
  for (wxTreeItemId g = tree_->GetFirstChild(tree_->GetRootItem(), groups); g.IsOk(); g = tree_->GetNextChild(tree_->GetRootItem(), groups)) {
    if (tree_->GetItemText(g) != wxString(group)) continue;
    if (item.empty()) return g;
    wxTreeItemIdValue items;
    for (wxTreeItemId i = tree_->GetFirstChild(g, items); i.IsOk(); i = tree_->GetNextChild(g, items))
      if (tree_->GetItemText(i) == wxString(item)) return i;
  }
  return {};
}

ColorRef COptionsColorsPage::ItemColour(const wxTreeItemId& item) const {
  const auto* data = item.IsOk() ? dynamic_cast<ItemData*>(tree_->GetItemData(item)) : nullptr;
  return data != nullptr ? data->colour : 0;
}

void COptionsColorsPage::SetSwatch(const wxTreeItemId& item, ColorRef colour) {
  const auto* data = dynamic_cast<ItemData*>(tree_->GetItemData(item));
  if (data == nullptr) return;
  wxBitmap swatch(kSwatch, kSwatch, 24);
  {
    wxMemoryDC dc(swatch);
    dc.SetBrush(wxBrush(wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF)));
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
    dc.DrawRectangle(1, 0, kSwatch - 1, kSwatch - 1);
  }
  tree_->GetImageList()->Replace(data->index, swatch);
  tree_->Refresh();
}

void COptionsColorsPage::ShowSelectedColor() {
  const wxTreeItemId item = tree_->GetSelection();
  const auto* data = item.IsOk() ? dynamic_cast<ItemData*>(tree_->GetItemData(item)) : nullptr;
  // A group (or nothing) chosen: no colour to edit.
  if (data == nullptr) {
    tool_.Show(false);
    return;
  }
  tool_.Show(true);
  tool_.SetColor(data->colour);
}

void COptionsColorsPage::OnColorChanged(ColorRef colour) {
  const wxTreeItemId item = tree_->GetSelection();
  auto* data = item.IsOk() ? dynamic_cast<ItemData*>(tree_->GetItemData(item)) : nullptr;
  if (data != nullptr) {
    data->colour = colour;
    SetSwatch(item, colour);
    if (dialog_.IsPreview()) {
      kItems[data->index].field(app_) = colour;
      app_.Doc().UpdateViews(kGroups[kItems[data->index].group].hint);
    }
  }
  dialog_.OnPageModified(nullptr);
}

void COptionsColorsPage::Load() {
  wxTreeItemIdValue groups;
  for (wxTreeItemId g = tree_->GetFirstChild(tree_->GetRootItem(), groups); g.IsOk(); g = tree_->GetNextChild(tree_->GetRootItem(), groups)) {
    wxTreeItemIdValue items;
    for (wxTreeItemId i = tree_->GetFirstChild(g, items); i.IsOk(); i = tree_->GetNextChild(g, items)) {
      auto* data = dynamic_cast<ItemData*>(tree_->GetItemData(i));
      if (data == nullptr) continue;
      data->colour = kItems[data->index].field(app_);
      SetSwatch(i, data->colour);
    }
  }
  ShowSelectedColor();
}

void COptionsColorsPage::Store() {
  wxTreeItemIdValue groups;
  for (wxTreeItemId g = tree_->GetFirstChild(tree_->GetRootItem(), groups); g.IsOk(); g = tree_->GetNextChild(tree_->GetRootItem(), groups)) {
    wxTreeItemIdValue items;
    for (wxTreeItemId i = tree_->GetFirstChild(g, items); i.IsOk(); i = tree_->GetNextChild(g, items))
      if (const auto* data = dynamic_cast<ItemData*>(tree_->GetItemData(i))) kItems[data->index].field(app_) = data->colour;
  }
}

void COptionsColorsPage::Apply() { app_.Doc().UpdateViews(hints::kSceneViewSettings | hints::kSectionViewSettings | hints::kXyLook); }

}  // namespace viewer::shell
