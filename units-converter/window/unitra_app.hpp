// The converter's application object: the settings and the active units read before the main
// window exists, the one main window, help, and the settings written once the window is gone.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/gui/app.hpp"
#include "platform/gui/help_book.hpp"
#include "settings/unitra_settings.hpp"
#include "table/active_units.hpp"

namespace unitra::window {

class MainDialog;

// Where the settings were last read from or written to.
enum class SettingsPlace { none, profile, ini_file };

class UnitraApp : public gui::App {
 public:
  UnitraApp();
  ~UnitraApp() override;

  // Before the start (tests give their own): the initialisation file (the program's path with
  // ".ini" added) and the help book beside the program.
  void SetIniPath(std::filesystem::path path) { ini_path_ = std::move(path); }
  void SetHelpPath(std::filesystem::path path) { help_path_ = std::move(path); }
  const std::filesystem::path& IniPath() const { return ini_path_; }

  bool OnInit() override;
  int OnExit() override;

  // The main window while it exists.
  MainDialog* Main() const { return main_; }
  ActiveUnits& Units() { return units_; }
  UnitraSettings& Settings() { return settings_; }
  // The primary display's size.
  ScreenSize Screen() const;
  SettingsPlace ReadFrom() const { return read_from_; }
  SettingsPlace WrittenTo() const { return written_to_; }

  // The help book at the topic; a missing book or topic shows the string table's message.
  void ShowHelpTopic(int topic);
  gui::HelpBook* Help() { return help_.get(); }
  // Closes the help viewer (the program ends with its one window, help or not).
  void CloseHelp();

  // The main window tells where it stood when it closes, and when it is gone.
  void RememberWindowPlace(int x, int y);
  void MainWindowGone();

 private:
  void LoadSettings();
  void SaveSettings();

  std::filesystem::path ini_path_;
  std::filesystem::path help_path_;
  std::unique_ptr<gui::HelpBook> help_;
  ActiveUnits units_;
  UnitraSettings settings_;
  MainDialog* main_ = nullptr;
  bool saved_ = false;
  bool started_ = false;
  SettingsPlace read_from_ = SettingsPlace::none;
  SettingsPlace written_to_ = SettingsPlace::none;
};

UnitraApp& TheUnitraApp();

}  // namespace unitra::window
