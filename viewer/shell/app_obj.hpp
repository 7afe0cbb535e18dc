// The viewer's application object: the document and its manager, the main frame, the open
// requests of other programs, the start-up and the shut-down.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <wx/settings.h>

#include "common/ui/messages.hpp"
#include "common/units/units_table.hpp"
#include "controls/virtual_viewport.hpp"
#include "document/plot_document.hpp"
#include "objects-manager/kept_icons.hpp"
#include "forms/find_objects.hpp"
#include "forms/streamline_pattern.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/documents.hpp"
#include "platform/gui/open_request.hpp"
#include "platform/gui/crash_report.hpp"
#include "platform/gui/help_book.hpp"
#include "platform/gui/profile.hpp"
#include "platform/gui/progress.hpp"
#include "platform/gui/shared_data_block.hpp"
#include "shell/image_export.hpp"
#include "shell/layout_records.hpp"
#include "shell/palette_table.hpp"
#include "shell/plot_doc_file.hpp"
#include "shell/settings_records.hpp"

namespace viewer::shell {

class CMainFrame;

// A system colour as the settings keep colours (0x00BBGGRR).
ColorRef SystemColour(wxSystemColour which);

// The application's prompt as it is at each request (tests install their own after start-up).
class CurrentPrompt : public gui::Prompt {
 public:
  explicit CurrentPrompt(gui::App& app) : app_(app) {}
  gui::Answer Message(const gui::MessageRequest& r) override { return app_.GetPrompt().Message(r); }
  std::optional<std::string> ChooseFile(const gui::FileRequest& r) override { return app_.GetPrompt().ChooseFile(r); }
  std::optional<std::uint32_t> ChooseColour(std::uint32_t initial, std::array<std::uint32_t, 16>& custom,
                                            wxWindow* owner) override {
    return app_.GetPrompt().ChooseColour(initial, custom, owner);
  }
  int ChooseMenuItem(wxWindow* owner, wxMenu& menu, const wxPoint& at) override {
    return app_.GetPrompt().ChooseMenuItem(owner, menu, at);
  }

 private:
  gui::App& app_;
};

inline constexpr char kProgramName[] = "Vistrane";
// The open dialog's filter.
inline constexpr char kProfileName[] = "Vornholt/Vistrane";
// The units table is the modeller's, shared through its profile.
inline constexpr char kUnitsProfileName[] = "Vornholt/Boardwise";
// Profiles written before this version word are not read.
inline constexpr std::uint32_t kProfileFloor = 0x023C00BE;
inline constexpr std::array<std::uint32_t, 16> kDefaultCustomColours = {
    0x606060, 0x606000, 0x80A0A0, 0xC0A070, 0xE9C227, 0xE46DBE, 0xA2DB09, 0x45AF55,
    0x486FC8, 0x2EC1E7, 0xC7F8F7, 0xF2AECE, 0x82915B, 0x6AFBC1, 0xFBF0DB, 0xE0F0F0};
inline constexpr char kSupportMail[] = "support@vornholt.com";
inline constexpr char kHelpBookName[] = "vistrane.htb";
// The number of running viewers, shared by all of them.
inline constexpr char kSharedBlockName[] = "Vistrane-Shared-Data";
inline constexpr char kNoPaintProgramMessage[] =
    "No program of this desktop opens BMP pictures: set one for the type to load the image into it.";
// The main frame's help context: the help ids of resources start at 0x20000, the main frame's
// resources are number 100.
inline constexpr int kMainFrameHelpContext = 0x20000 + 100;
inline constexpr char kNoHelpTopicMessage[] = "This help topic doesn't exist. Contact\nVornholt for an updated help file.";
inline constexpr char kOpenFilter[] = "Vistrane Binary files (*.plt)|*.plt|All files (*.*)|*.*|";
inline constexpr char kSettingsFilter[] = "Vistrane configuration files (*.pcf)|*.pcf|All files (*.*)|*.*|";

class CAppObj : public gui::App {
 public:
  CAppObj();
  ~CAppObj() override;

  bool OnInit() override;
  int OnExit() override;

  // Opens the file through the document manager (again when it is the open one), retitles the
  // frames and makes the result frames; false when it did not load.
  bool OpenDocumentFile(const std::string& path);

  CPlot3DDoc& Doc() { return doc_; }
  // The settings file of the open result: its plotting state (sections, streamlines, plots,
  // probes, mark-ups, tables, the components' states, both views' cameras) applied as one undo
  // step, or the open state written. A file that cannot be read or written is told the user
  // and changes nothing; false then.
  bool OpenSettingsFile(const std::string& path);
  bool SaveSettingsFile(const std::string& path);
  // The same after the open or save dialog (proposing the result's name with ".pcf").
  void ChooseSettingsFileToOpen();
  void ChooseSettingsFileToSave();
  bool HasResult() const { return doc_.sections != nullptr; }
  CPlotDocFile& File() { return file_; }
  // Runs at each pump of a read's progress window (whoever watches the load; a test cancels).
  std::function<void(gui::ProgressWindow&)> while_loading;
  gui::DocManager& DocumentManager() { return *manager_; }
  CMainFrame* MainFrame() const { return main_frame_; }
  gui::RequestServer* Requests() const { return requests_.get(); }

  // "Save Image As": the save dialog, the image size dialog, then the active scene view's
  // image at that size.
  void SaveImageAs();
  // The image size dialog, then the active scene view's image at that size written to the
  // path; false on Cancel or a failed export.
  bool ExportActiveViewImage(const std::string& path);
  // The active view's image in a new private file, opened in the desktop's image program.
  void LoadImageIntoPaint();
  std::function<bool(const std::filesystem::path&)> open_with_desktop;
  // The component block library the document reads result files' blocks with: the one beside
  // the program (or in its ../lib); empty when there is none. Set before the program starts.
  std::string block_library;
  // The export size record (its mode and aspect choice kept with it in the profile).
  CImageSize& ExportImageSize() { return image_size_; }
  CFrameLayout& FrameLayout() { return *frame_layout_; }
  CXyPlotViewTableLayout& XyTableLayout() { return xy_table_layout_; }
  // The prompt of the moment (a test's scripted one when set), for windows that outlive a swap.
  gui::Prompt& Prompter() { return current_prompt_; }
  std::array<std::uint32_t, 16>& CustomColours() { return custom_colours_; }
  // The profile: read once at start-up, written once at the exit.
  void LoadProfile();
  void SaveProfile();
  const std::string& ImageFormat() const { return misc_.image_format; }
  CMiscSettings& MiscSettings() { return misc_; }
  CModelViewSettings& ModelViewSettings() { return model_view_; }
  CSectionViewSettings& SectionViewSettings() { return section_view_; }
  CXyPlotViewSettings& XyPlotViewSettings() { return xy_view_; }
  // The streamline and report records are the document's: it lives as long as the program.
  CStreamtraceSettings& StreamtraceSettings() { return doc_.streamline_settings; }
  CReportSettings& ReportSettings() { return doc_.report_settings; }
  CTexturesSettings& TexturesSettings() { return textures_settings_; }
  // What Find Object and Streamline Pattern searched and made last in this run (the dialogs open
  // with them); not kept in the profile.
  forms::FindCriteria& RememberedFindCriteria() { return find_criteria_; }
  forms::PatternSettings& RememberedPattern() { return pattern_; }
  // The client height of the section bars made so far in this run, by the length unit's name
  // (a bar's size is known before the next one is made).
  std::map<std::string, int>& SectionBarHeights() { return section_bar_heights_; }
  // The open texture libraries: the standard one beside the program (when there is one) and
  // those the profile lists; their changes redraw the views (hints::kTextures).
  common::CTexturesLibsContainer& Textures() { return *textures_; }
  void CreateTexturesLibs();
  // Every record of the profile at its defaults (the custom colours included).
  void SetProfileDefaults();
  // The palettes (read at start-up) and the one the views use: the stored index when the
  // table has it, else the first.
  CPaletteTable& Palettes() { return palettes_; }
  const CPalette& CurrentPalette() const { return palettes_.At(misc_.palette_index); }
  void SetPalette(int index);
  // The program's units: read from the modeller's profile at start-up (the defaults when it has
  // none of this version), written back at the exit and after each change.
  common::CUnitsTable& Units() { return units_; }
  // The objects trees' composed icons, kept for every window of the program.
  objects_manager::KeptIcons& TreeIcons() { return tree_icons_; }
  // What the program's plot views reported last (each view reports against the others' values).
  controls::ViewportReport& ViewportReports() { return viewport_reports_; }
  bool LoadUnitsTable();
  void SaveUnitsTable();
  // "Units": the units dialog; on OK every view and bar takes the new units.
  void EditUnits();
  bool EditingUnits() const { return editing_units_; }
  // Help at the main frame's context (the contents when the book has no such topic); without
  // a readable book the user is told so.
  void ShowHelp(int context = kMainFrameHelpContext);
  void SetHelpBook(const std::filesystem::path& path) { help_ = std::make_unique<gui::HelpBook>(path); }
  gui::HelpBook* Help() { return help_.get(); }
  const std::string& LastImagePath() const { return last_image_path_; }
  // Where crash reports go; the folder of the open file gets a copy.
  const gui::CrashReportSettings& CrashSettings() const { return crash_; }

  // The main frame asks before it closes; true when the document lets it go.
  bool CanClose() { return file_.SaveModified(); }
  void MainFrameClosing();

 private:
  void AfterOpen(bool ok);
  void SetUpCrashReporting();
  // The message of the report the last crash left, once.
  void ShowPendingCrashReport();

  CPlot3DDoc doc_;
  CPlotDocFile file_{doc_};
  CurrentPrompt current_prompt_{*this};
  std::unique_ptr<common::AppUserPrompt> user_prompt_;
  std::unique_ptr<gui::DocManager> manager_;
  std::unique_ptr<gui::RequestServer> requests_;
  CMainFrame* main_frame_ = nullptr;
  CImageSize image_size_;
  std::unique_ptr<CFrameLayout> frame_layout_ = std::make_unique<CFrameLayout>();
  CXyPlotViewTableLayout xy_table_layout_;
  std::array<std::uint32_t, 16> custom_colours_{};
  bool profile_saved_ = false;
  CMiscSettings misc_;
  CModelViewSettings model_view_;
  CSectionViewSettings section_view_;
  CXyPlotViewSettings xy_view_;
  CTexturesSettings textures_settings_;
  forms::FindCriteria find_criteria_;
  std::map<std::string, int> section_bar_heights_;
  forms::PatternSettings pattern_;
  class TexturesListener : public common::ITexturesLibsContainerListener {
   public:
    explicit TexturesListener(CPlot3DDoc& doc) : doc_(doc) {}
    void OnTexturesResolved() override;
    void OnTexturesDetached() override;
    void OnPathsChanged() override {}
    void OnMappingChanged() override;

   private:
    CPlot3DDoc& doc_;
  };
  TexturesListener textures_listener_{doc_};
  std::unique_ptr<common::CTexturesLibsContainer> textures_;
  CPaletteTable palettes_;
  std::unique_ptr<gui::HelpBook> help_;
  gui::SharedDataBlock shared_;
  common::CUnitsTable units_;
  objects_manager::KeptIcons tree_icons_;
  controls::ViewportReport viewport_reports_;  // let go of at the end, before the toolkit's
  bool editing_units_ = false;
  bool counted_ = false;
  std::string last_image_path_;
  gui::CrashReportSettings crash_;
};

}  // namespace viewer::shell
