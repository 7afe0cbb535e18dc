#include "shell/app_obj.hpp"

#include <filesystem>

#include "platform/gui/wx_text.hpp"
#include "shell/main_frame.hpp"

namespace viewer::shell {

CAppObj::CAppObj() { SetTitle(kProgramName); }

CAppObj::~CAppObj() = default;

bool CAppObj::OnInit() {
  if (!wxApp::OnInit()) return false;
  user_prompt_ = std::make_unique<common::AppUserPrompt>(*this);
  doc_.prompt = user_prompt_.get();
  doc_.temporary_folder = std::filesystem::temp_directory_path().string();
  manager_ = std::make_unique<gui::DocManager>(file_, current_prompt_);
  manager_->SetOpenDialog("Open", kOpenFilter);
  manager_->SetAfterOpen([this](bool ok) { AfterOpen(ok); });

  main_frame_ = new CMainFrame(*this);
  SetTopWindow(main_frame_);
  SetModalFrames([this] {
    std::vector<wxWindow*> frames;
    if (main_frame_ == nullptr) return frames;
    frames.push_back(main_frame_);
    for (wxWindow* f : main_frame_->Frames().ByCreation()) frames.push_back(f);
    return frames;
  });

  // Other programs (the modeller) open files here through the open request.
  requests_ = std::make_unique<gui::RequestServer>(kProgramName, [this](const std::string& path) {
    OpenDocumentFile(path);
  });
  requests_->Start();

  main_frame_->Show();
  main_frame_->Update();
  if (argc > 1) {
    OpenDocumentFile(gui::FromWx(argv[1]));
  } else {
    manager_->NewDocument();
  }
  return true;
}

int CAppObj::OnExit() {
  requests_.reset();
  return gui::App::OnExit();
}

bool CAppObj::OpenDocumentFile(const std::string& path) { return manager_->OpenDocumentFile(path); }

void CAppObj::AfterOpen(bool ok) {
  if (main_frame_ == nullptr) return;
  // A result shows in its frames; a failed open leaves them empty under "Untitled".
  if (ok && !file_.Path().empty()) main_frame_->CreateResultFrames();
  main_frame_->UpdateFrameTitles(file_.Title());
}

void CAppObj::MainFrameClosing() {
  main_frame_ = nullptr;
  requests_.reset();
}

}  // namespace viewer::shell
