#include "window/unitra_app.hpp"

#include <wx/display.h>
#include <wx/image.h>

#include <iostream>
#include <system_error>

#include "platform/gui/profile.hpp"
#include "platform/gui/strings.hpp"
#include "settings/ini_file.hpp"
#include "window/main_dialog.hpp"
#include "window/profile_store.hpp"
#include "window/window_ids.hpp"

namespace unitra::window {

namespace {

std::filesystem::path ProgramPath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? gui::ProgramFolder() / "unitra" : self;
}

}  // namespace

UnitraApp::UnitraApp()
    : ini_path_(ProgramPath().string() + ".ini"), help_path_(gui::ProgramFolder() / kHelpBookName) {
  SetTitle(kProgramTitle);
}

UnitraApp::~UnitraApp() = default;

UnitraApp& TheUnitraApp() { return *static_cast<UnitraApp*>(wxTheApp); }

ScreenSize UnitraApp::Screen() const {
  const wxRect screen = wxDisplay(0u).GetGeometry();
  return ScreenSize{screen.GetWidth(), screen.GetHeight()};
}

void UnitraApp::LoadSettings() {
  gui::Profile profile(kProfileName);
  std::error_code ec;
  if (std::filesystem::is_regular_file(profile.File(), ec) && profile.Readable()) {
    LoadUnitraSettings(ProfileSettingsStore(profile), Screen(), settings_, units_);
    read_from_ = SettingsPlace::profile;
  } else {
    LoadUnitraSettings(IniSettingsStore(ini_path_), Screen(), settings_, units_);
    read_from_ = SettingsPlace::ini_file;
  }
}

// The profile when it can be written; else (its folder cannot be made, its file is unreadable)
// the initialisation file.
void UnitraApp::SaveSettings() {
  if (saved_) return;
  saved_ = true;
  gui::Profile profile(kProfileName);
  ProfileSettingsStore store(profile);
  SaveUnitraSettings(store, Screen(), settings_, units_);
  if (profile.Readable() && profile.Save()) {
    written_to_ = SettingsPlace::profile;
    return;
  }
  IniSettingsStore ini(ini_path_);
  SaveUnitraSettings(ini, Screen(), settings_, units_);
  if (ini.Save()) written_to_ = SettingsPlace::ini_file;
}

bool UnitraApp::OnInit() {
  gui::RegisterStrings({{kNoHelpTopicString, kNoHelpTopicText}});
  wxInitAllImageHandlers();
  help_ = std::make_unique<gui::HelpBook>(help_path_);
  LoadSettings();
  // Said where the program was started from; the window then shows the built-in table.
  if (!units_.fallback_note.empty()) std::cerr << units_.fallback_note << std::endl;
  main_ = new MainDialog(*this);
  main_->ShowAtStart();
  started_ = true;
  return true;
}

void UnitraApp::RememberWindowPlace(int x, int y) {
  settings_.window_x = x;
  settings_.window_y = y;
}

void UnitraApp::MainWindowGone() { main_ = nullptr; }

int UnitraApp::OnExit() {
  if (main_ != nullptr) {
    // Ended without closing the window (a test's session, the desktop's log-out).
    const wxPoint place = main_->GetPosition();
    RememberWindowPlace(place.x, place.y);
    main_->Destroy();
    main_ = nullptr;
  }
  help_.reset();
  if (started_) SaveSettings();
  return gui::App::OnExit();
}

void UnitraApp::CloseHelp() {
  if (help_) help_ = std::make_unique<gui::HelpBook>(help_path_);
}

void UnitraApp::ShowHelpTopic(int topic) {
  if (help_ && help_->ShowTopic(topic)) return;
  MessageBox(gui::LoadString(kNoHelpTopicString), gui::Buttons::ok);
}

}  // namespace unitra::window
