// GLEW before any other GL header: the unity build joins this file with the canvas's users.
#include <GL/glew.h>

#include "modeller/ui/painting/visual_props_dlg.hpp"

#include <wx/aui/auibar.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cctype>

#include "common/appearance/textures.hpp"
#include "common/appearance/texture_images.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/commands/tool_bar_buttons.hpp"
#include "modeller/ui/look/button_pictures.hpp"
#include "modeller/ui/views/paint_box_wnd.hpp"
#include "modeller/ui/views/view_3d_looked_shapes.hpp"
#include "modeller/views/box_face_look.hpp"
#include "platform/gui/gl_textures.hpp"
#include "platform/gui/letter_pictures.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace {

bool IsToolCommand(int command) {
  return command == cmd::kPanRotateTool || command == cmd::kPaintFace || command == cmd::kPaintObject ||
         command == cmd::kPaintApply || command == cmd::kPaintRotate || command == cmd::kPaintPickUp;
}

wxBitmap ToolPicture(int command) {
  const wxBitmap own = ui::ButtonPicture(command);
  if (own.IsOk()) return own;
  std::string mark;
  for (char c : ToolBarButtonTip(command))
    if (std::isupper(static_cast<unsigned char>(c)) && mark.size() < 2) mark += c;
  return gui::LetterPicture(mark, wxColour(212, 208, 200));
}

}  // namespace

std::vector<int> LookBarCommands() {
  std::vector<int> commands = FindToolBar(59429)->buttons;
  commands.insert(commands.begin() + std::min<std::ptrdiff_t>(7, static_cast<std::ptrdiff_t>(commands.size())),
                  cmd::kPanRotateTool);
  return commands;
}

// The faces drawn as the form holds them, the clicks handed to it.
class CVisualPropsDlg::Painter : public ui::IBoxFacePainter, public ui::IPaintBoxListener {
 public:
  Painter(CVisualPropsDlg& dialog) : dialog_(dialog) {}
  void BeginFace(int face) override {
    const CVisualPropsDlgForm& form = dialog_.form_;
    const int local = form.LocalFace(face);
    const LookFace& record = form.Face(local);
    look_ = FaceLook{record.colour, record.textured ? record.texture.get() : nullptr, record.rotation, local / 2, local % 2};
    image_ = ui::BeginFaceLook(look_, textures_);
  }
  void EndFace(int) override {
    if (image_ != nullptr) glDisable(GL_TEXTURE_2D);
    image_ = nullptr;
  }
  void Vertex(int, const common::TPoint3D& corner) override {
    if (image_ == nullptr || look_.texture == nullptr) return;
    const LookPlacement& where = dialog_.form_.Where();
    const auto uv = FaceTexCoord(look_, where.placement, where.box, corner, look_.texture->stretch(),
                                 look_.texture->tileSize(), where.extent, image_->image_width, image_->image_height);
    glTexCoord2f(uv[0], uv[1]);
  }
  void OnPaintFace(int face) override {
    if (dialog_.form_.ClickFace(face)) dialog_.box_->Refresh();
    dialog_.SyncTools();  // a pick switches to painting
  }

 private:
  CVisualPropsDlg& dialog_;
  gui::GlTextureCache textures_;
  FaceLook look_;
  const common::TextureCache* image_ = nullptr;
};

CVisualPropsDlg::CVisualPropsDlg(wxWindow* parent, std::shared_ptr<CVisualPropsDlgForm> form, common::IUserPrompt& prompt,
                                 LookDialogServices services)
    : CPropertyPanel(parent, form,
                     {{form_buttons::kOk, kDialogItself, "OK"},
                      {form_buttons::kCancel, kDialogItself, "Cancel"},
                      {form_buttons::kApply, kDialogItself, "&Apply"}},
                     0, prompt),
      form_(*form),
      services_(std::move(services)),
      painter_(std::make_unique<Painter>(*this)) {
  bar_ = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE);
  bar_->SetToolBitmapSize(wxSize(16, 15));
  for (int command : LookBarCommands()) {
    if (command == kBarSeparator) {
      bar_->AddSeparator();
      continue;
    }
    if (command == cmd::kPaintingCache) {
      if (services_.makePaintList)
        if (auto* list = dynamic_cast<wxControl*>(services_.makePaintList(bar_, [this] { OnTool(cmd::kPaintApply); })))
          bar_->AddControl(list, "Last used colors/textures");
      continue;
    }
    const int id = wxWindow::NewControlId();
    const wxString tip = gui::ToWx(ToolBarButtonTip(command));
    bar_->AddTool(id, tip, ToolPicture(command), tip, IsToolCommand(command) ? wxITEM_CHECK : wxITEM_NORMAL);
    tools_.emplace_back(command, id);
    bar_->Bind(wxEVT_TOOL, [this, command](wxCommandEvent&) { OnTool(command); }, id);
  }
  bar_->Realize();
  box_ = new ui::CPaintBoxWnd(this);
  box_->cursor_of = [this](bool pressed) { return form_.CursorId(pressed); };
  box_->SetMinSize(wxSize(240, 200));
  box_->SetBox(form_.Where().box, painter_.get(), painter_.get());
  wxSizer* top = GetSizer();
  top->Insert(0, box_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);
  top->Insert(0, bar_, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  Fit();
  SyncTools();
  // P, R and space reach the form whichever control has the focus.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (!TakeKey(e.GetKeyCode(), true)) e.Skip();
  });
  const std::function<void(wxWindow*)> bind_release = [&](wxWindow* w) {
    w->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
      if (!TakeKey(e.GetKeyCode(), false)) e.Skip();
    });
    for (wxWindow* child : w->GetChildren()) bind_release(child);
  };
  bind_release(this);
  // The close box does nothing: OK, Cancel or Esc end the dialog.
  Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& e) {
    if (!e.CanVeto()) e.Skip();
    else e.Veto();
  });
}

CVisualPropsDlg::~CVisualPropsDlg() = default;

int CVisualPropsDlg::ToolOf(int command) const {
  for (const auto& [c, id] : tools_)
    if (c == command) return id;
  return wxID_NONE;
}

void CVisualPropsDlg::OnTool(int command) {
  if (command == cmd::kPaintSelectColour || command == cmd::kPaintSelectTexture) {
    if (services_.runCommand) services_.runCommand(command);
    return;
  }
  form_.Press(command);
  SyncTools();
}

void CVisualPropsDlg::SyncTools() {
  for (const auto& [command, id] : tools_) {
    bar_->EnableTool(id, form_.IsEnabled(command));
    if (IsToolCommand(command)) bar_->ToggleTool(id, form_.IsChecked(command));
  }
  bar_->Refresh();
  box_->SetToolMode(form_.GetTool() == CVisualPropsDlgForm::kPanRotate, form_.PerFace());
}

bool CVisualPropsDlg::TakeKey(int key_code, bool down) {
  using Key = CVisualPropsDlgForm::Key;
  if (key_code == ' ') {
    const Key key = !down ? Key::kSpaceUp : space_down_ ? Key::kSpaceRepeat : Key::kSpaceDown;
    space_down_ = down;
    form_.OnKey(key);
  } else if (down && (key_code == 'P' || key_code == 'p')) {
    form_.OnKey(Key::kP);
  } else if (down && (key_code == 'R' || key_code == 'r')) {
    form_.OnKey(Key::kR);
  } else {
    return false;
  }
  SyncTools();
  return true;
}

}  // namespace modeller
