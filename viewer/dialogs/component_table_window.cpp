#include "dialogs/component_table_window.hpp"

#include <wx/button.h>
#include <wx/sizer.h>

#include "common/ui/clipboard.hpp"
#include "document/plot_document.hpp"
#include "forms/board_table.hpp"
#include "platform/gui/prompt.hpp"
#include "platform/gui/wx_text.hpp"

namespace viewer::dialogs {

CComponentTableWindow::CComponentTableWindow(wxWindow* parent, const std::string& title, CPlot3DDoc& doc, TableLayout layout,
                                             gui::Prompt& prompt)
    : wxDialog(parent, wxID_ANY, gui::ToWx(title), wxDefaultPosition, wxSize(800, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      doc_(doc),
      layout_(layout),
      prompt_(prompt) {
  SetMinSize(wxSize(400, 200));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseKeepingLayout(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { esc_keeps_layout_ ? CloseKeepingLayout() : CloseWithoutLayout(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseKeepingLayout(); });
}

CComponentTableWindow::~CComponentTableWindow() { Gone(); }

void CComponentTableWindow::Gone() {
  if (gone_) return;
  gone_ = true;
  if (on_gone) on_gone();
}

void CComponentTableWindow::Build(wxListCtrl* list, int copy_id, const std::vector<std::string>& captions,
                                  const std::function<void(long, const wxString&, int)>& insert) {
  list_ = list;
  captions_ = captions;
  header_ = std::make_unique<common::CSortedHeaderCtrl>(*list_);
  const std::vector<std::int32_t>* widths = layout_.widths;
  for (std::size_t c = 0; c < captions.size(); ++c) {
    // The stored width when the list has one for the column, else the caption's.
    const int width = widths != nullptr && widths->size() > c ? (*widths)[c] : list_->GetTextExtent(gui::ToWx(captions[c])).GetWidth() + 16;
    insert(static_cast<long>(c), gui::ToWx(captions[c]), width);
  }
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, copy_id, "&Copy"), 0, wxRIGHT, 6);
  auto* close = new wxButton(this, wxID_OK, "Close");
  close->SetDefault();
  buttons->Add(close);
  // Esc is the dialog's cancel; it has no button of its own.
  SetEscapeId(wxID_CANCEL);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(list_, 1, wxEXPAND | wxALL, 6);
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
  SetSizer(sizer);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Copy(); }, copy_id);
  if (layout_.normal != nullptr) {
    const std::array<std::int32_t, 4>& r = *layout_.normal;
    if (r[0] < r[2] && r[1] < r[3]) SetSize(r[0], r[1], r[2] - r[0], r[3] - r[1]);
  }
}

void CComponentTableWindow::KeepLayout() {
  if (layout_.normal != nullptr) {
    const wxRect r = GetRect();
    *layout_.normal = {r.x, r.y, r.x + r.width, r.y + r.height};
    if (layout_.state != nullptr) *layout_.state = 0;
  }
  if (layout_.widths != nullptr) {
    layout_.widths->clear();
    for (int c = 0; c < list_->GetColumnCount(); ++c) layout_.widths->push_back(list_->GetColumnWidth(c));
  }
}

void CComponentTableWindow::CloseKeepingLayout() {
  KeepLayout();
  CloseWithoutLayout();
}

void CComponentTableWindow::CloseWithoutLayout() {
  // The owner forgets this window now; the window goes when the events in hand are done.
  Gone();
  Hide();
  Destroy();
}

std::vector<std::vector<std::string>> CComponentTableWindow::CellTexts() const {
  std::vector<std::vector<std::string>> rows;
  for (long r = 0; r < list_->GetItemCount(); ++r) {
    std::vector<std::string> cells;
    for (int c = 0; c < list_->GetColumnCount(); ++c) cells.push_back(gui::FromWx(list_->GetItemText(r, c)));
    rows.push_back(std::move(cells));
  }
  return rows;
}

bool CComponentTableWindow::Copy() {
  const std::string text = forms::TableText(captions_, CellTexts());
  if (text.empty()) return false;
  common::CopyTextToClipboard(text);
  gui::MessageRequest told;
  told.title = "Vistrane";
  told.text = forms::kTableCopiedMessage;
  told.buttons = gui::Buttons::ok;
  told.icon = gui::Icon::information;
  told.owner = this;
  prompt_.Message(told);
  return true;
}

void CComponentTableWindow::SelectObject(CObjManNode* node) {
  if (node == nullptr) return;
  // Its groups open in the objects manager.
  for (CObjManNode* p = node->parent; p != nullptr; p = p->parent) p->SetFlags(kNodeCollapsed, 0);
  doc_.SelectNode(node);
}

}  // namespace viewer::dialogs
