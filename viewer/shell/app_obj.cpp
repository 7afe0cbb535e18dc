#include "shell/app_obj.hpp"

#include <wx/settings.h>

#include <filesystem>

#include "common/appearance/texture_messages.hpp"
#include "common/ui/profile_objects.hpp"
#include "shell/crash_box.hpp"
#include "shell/load_progress.hpp"
#include "shell/movie_export.hpp"
#include "common/ui/units_dialogs.hpp"
#include "commands/xy_history.hpp"
#include "document/update_hints.hpp"
#include "reader/component_block.hpp"
#include "platform/gui/help_book.hpp"
#include "shell/help_topics.hpp"
#include "platform/gui/private_files.hpp"
#include "platform/gui/user_folders.hpp"
#include "platform/gui/version.hpp"
#include "platform/gui/wx_text.hpp"
#include "shell/image_size_dialog.hpp"
#include "shell/main_frame.hpp"

namespace viewer::shell {

ColorRef SystemColour(wxSystemColour which) {
  const wxColour c = wxSystemSettings::GetColour(which);
  return static_cast<ColorRef>(c.Red()) | static_cast<ColorRef>(c.Green()) << 8 | static_cast<ColorRef>(c.Blue()) << 16;
}

CAppObj::CAppObj() : open_with_desktop(gui::OpenWithDesktop), block_library(DefaultBlockLibraryPath()) {
  SetTitle(kProgramName);
}

CAppObj::~CAppObj() = default;

bool CAppObj::OnInit() {
  // The command line is our own: [FILE] (the toolkit's parser refuses parameters).
  SetUpCrashReporting();
  // One more running viewer (a block that cannot be made only loses the count).
  const std::uint8_t zero[4] = {0, 0, 0, 0};
  if (shared_.Create(kSharedBlockName, sizeof zero, zero)) {
    gui::AddToCounter(shared_, 1);
    counted_ = true;
  }
  user_prompt_ = std::make_unique<common::AppUserPrompt>(*this);
  custom_colours_ = kDefaultCustomColours;
  doc_.prompt = user_prompt_.get();
  doc_.temporary_folder = std::filesystem::temp_directory_path().string();
  doc_.block_library = block_library;
  manager_ = std::make_unique<gui::DocManager>(file_, current_prompt_);
  manager_->SetOpenDialog("Open", kOpenFilter);
  manager_->SetAfterOpen([this](bool ok) { AfterOpen(ok); });
  file_.before_change = [this] {
    if (main_frame_ != nullptr) main_frame_->ForgetDocument();
  };
  // A read shows its progress, the program's frames disabled meanwhile; Cancel leaves the
  // document empty without a message.
  file_.with_progress = [this](const std::function<int()>& read) {
    if (main_frame_ == nullptr) return read();
    CLoadProgress progress(main_frame_, while_loading);
    doc_.progress = &progress;
    int result = 0;
    RunWithFramesDisabled([&] { result = read(); });
    doc_.progress = nullptr;
    return result;
  };

  xy_view_.SetDefaults(SystemColour(wxSYS_COLOUR_WINDOW), SystemColour(wxSYS_COLOUR_WINDOWTEXT));
  LoadProfile();
  LoadUnitsTable();
  doc_.units = &units_;
  CreateTexturesLibs();
  palettes_.Load(gui::ProgramFolder());
  help_ = std::make_unique<gui::HelpBook>(gui::ProgramFolder() / kHelpBookName);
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
  // Once the frames show: the report the last crash left.
  CallAfter([this] { ShowPendingCrashReport(); });
  if (argc > 1) {
    // Opened once the loop runs, when the main frame is on the screen: a box the open shows
    // (a damaged file's) is then put over the frame it belongs to, never under it.
    const std::string path = gui::FromWx(argv[1]);
    CallAfter([this, path] { OpenDocumentFile(path); });
  } else {
    manager_->NewDocument();
  }
  return true;
}

int CAppObj::OnExit() {
  if (counted_) gui::AddToCounter(shared_, -1);
  counted_ = false;
  requests_.reset();
  SaveProfile();
  if (manager_) SaveUnitsTable();
  tree_icons_.Clear();
  return gui::App::OnExit();
}

bool CAppObj::OpenDocumentFile(const std::string& path) { return manager_->OpenDocumentFile(path); }

void CAppObj::AfterOpen(bool ok) {
  if (main_frame_ == nullptr) return;
  // A result shows in its frames; an empty document (a failed open, whichever way it was asked
  // for) has none, as after a failed open at the start.
  if (ok && !file_.Path().empty())
    main_frame_->CreateResultFrames();
  else
    main_frame_->CloseFloatingFrames();
  // The windows that keep something of the last document start afresh (the measure, the probe).
  doc_.UpdateViews(hints::kDocument);
  main_frame_->ShowDocument();
  // A crash report gets a copy beside the open result file.
  gui::SetCrashCopyFolder(file_.Path().empty() ? std::string()
                                               : std::filesystem::path(file_.Path()).parent_path().string());
  main_frame_->UpdateFrameTitles(file_.Title());
}

bool CAppObj::OpenSettingsFile(const std::string& path) {
  std::string error;
  if (!doc_.LoadSettings(path, error)) {
    MessageBox(error, gui::Buttons::ok, gui::Icon::error);
    return false;
  }
  // The file keeps the plots' settings, not what they read from the frames.
  CollectXyHistories(doc_);
  if (main_frame_ != nullptr) main_frame_->ShowDocument();
  return true;
}

bool CAppObj::SaveSettingsFile(const std::string& path) {
  std::string error;
  if (doc_.SaveSettings(path, error)) return true;
  MessageBox(error, gui::Buttons::ok, gui::Icon::error);
  return false;
}

namespace {
gui::FileRequest SettingsFileRequest(const std::string& result_path, bool save, wxWindow* owner) {
  gui::FileRequest request;
  request.title = save ? "Save Configuration File" : "Open Configuration File";
  request.filter = kSettingsFilter;
  request.save = save;
  request.default_extension = "pcf";
  // Beside the result, under its name.
  if (!result_path.empty()) request.initial_path = std::filesystem::path(result_path).replace_extension(".pcf").string();
  request.overwrite_prompt = save;
  request.must_exist = true;
  request.owner = owner;
  return request;
}
}  // namespace

void CAppObj::ChooseSettingsFileToOpen() {
  if (!HasResult()) return;
  if (const std::optional<std::string> path = GetPrompt().ChooseFile(SettingsFileRequest(doc_.path, false, main_frame_)))
    OpenSettingsFile(*path);
}

void CAppObj::ChooseSettingsFileToSave() {
  if (!HasResult()) return;
  if (const std::optional<std::string> path = GetPrompt().ChooseFile(SettingsFileRequest(doc_.path, true, main_frame_)))
    SaveSettingsFile(*path);
}

void CAppObj::SetUpCrashReporting() {
  crash_ = ViewerCrashSettings();
  for (const char* name : {"Kelvia Application", "Kelvia"}) {
    gui::CrashReportSettings old = crash_;
    old.name = name;
    gui::PruneCrashReports(gui::ReportFolder(old), name, std::time(nullptr));
  }
  if (gui::InstallCrashReporter(crash_) && ShowsCrashBoxAtOnce()) gui::SetCrashAnnouncement(kCrashReportOption);
}

void CAppObj::ShowPendingCrashReport() {
  const std::optional<gui::PendingReport> report = gui::TakePendingReport(crash_);
  if (!report) return;
  // The crash's own box took the note when it could show; this start tells only otherwise.
  MessageBox(CrashReportText(*report), gui::Buttons::ok, gui::Icon::error);
}

void CAppObj::SaveImageAs() {
  CFloatingFrame* frame = main_frame_ != nullptr ? main_frame_->ActiveSceneFrame() : nullptr;
  if (frame == nullptr) return;
  gui::FileRequest request;
  request.title = "Save Image As";
  request.filter = ImageFilter(misc_.image_format);
  request.save = true;
  request.default_extension = misc_.image_format;
  request.initial_path = last_image_path_;
  request.overwrite_prompt = true;
  request.must_exist = true;
  request.owner = main_frame_;
  const std::optional<std::string> path = GetPrompt().ChooseFile(request);
  if (!path) return;
  const std::string ext = LowerExtension(*path);
  if (!ext.empty()) misc_.image_format = ext;
  if (ExportActiveViewImage(*path)) last_image_path_ = *path;
}

bool CAppObj::ExportActiveViewImage(const std::string& path) {
  CFloatingFrame* frame = main_frame_ != nullptr ? main_frame_->ActiveSceneFrame() : nullptr;
  if (frame == nullptr) return false;
  // The size is asked for each picture, from the view as it now is.
  const wxSize view = frame->View()->GetClientSize();
  CImageSizeDlg size(main_frame_, image_size_, view.x, view.y, wxGetDisplayPPI().x);
  if (size.ShowModal() != wxID_OK) return false;
  // With the palette shown, the picture carries its colour scale as a movie's frames do.
  const CFloatingFrame* palette = main_frame_->FindFrame(FrameKind::palette);
  const bool scale = palette != nullptr && palette->IsShown() && !palette->IsIconized();
  if (ExportFrameImage(*frame, image_size_.width, image_size_.height, path, scale ? ColourScaleOf(*this) : MovieOverlays{}))
    return true;
  MessageBox("Unable to save image file", gui::Buttons::ok, gui::Icon::error);
  return false;
}

void CAppObj::LoadImageIntoPaint() {
  if (main_frame_ == nullptr || main_frame_->ActiveSceneFrame() == nullptr) return;
  // A new file only this user can read: a fixed name in a shared folder could be anyone's.
  const std::optional<std::filesystem::path> file = gui::MakePrivateTempFile("vs-paint", ".bmp");
  if (!file) {
    MessageBox("Unable to save image file", gui::Buttons::ok, gui::Icon::error);
    return;
  }
  if (!ExportActiveViewImage(file->string())) {
    std::error_code ignored;
    std::filesystem::remove(*file, ignored);
    return;
  }
  if (open_with_desktop && open_with_desktop(*file)) return;
  // No program takes the picture: the user is told, and the file no program will read goes.
  std::error_code ignored;
  std::filesystem::remove(*file, ignored);
  MessageBox(kNoPaintProgramMessage, gui::Buttons::ok, gui::Icon::error);
}

void CAppObj::LoadProfile() {
  gui::Profile profile(kProfileName);
  const auto stored = static_cast<std::uint32_t>(profile.ReadInt("CurrentVersion", "VersionNumber").value_or(0));
  // A profile of an older or a newer program is left alone (and replaced at the exit).
  if (!common::ProfileVersionAccepted(stored, kProfileFloor, gui::GetModuleVersion())) return;
  manager_->LoadRecent(profile);
  std::array<std::uint8_t, 64> colours{};
  for (std::size_t i = 0; i < 16; ++i)
    for (std::size_t b = 0; b < 4; ++b) colours[4 * i + b] = static_cast<std::uint8_t>(custom_colours_[i] >> (8 * b));
  if (common::ReadProfileBytes(profile, "Settings", "Settings-Colors-Custom", colours)) {
    for (std::size_t i = 0; i < 16; ++i)
      custom_colours_[i] = colours[4 * i] | colours[4 * i + 1] << 8 | colours[4 * i + 2] << 16 |
                           static_cast<std::uint32_t>(colours[4 * i + 3]) << 24;
  }
  CImageSize size;
  if (auto record = common::LoadObjectFromProfile<CImageSize>(profile, "Settings", "ImageSize")) {
    size = *record;
  } else if (auto text = profile.ReadText("Settings", "ImageSize")) {
    int w = 0, h = 0;
    if (std::sscanf(text->c_str(), "%d %d", &w, &h) == 2) size.width = w, size.height = h;
  }
  if (!size.IsValid()) size.SetDefaults();
  image_size_ = size;
  if (auto misc = common::LoadObjectFromProfile<CMiscSettings>(profile, "Settings", "Settings-Misc")) misc_ = *misc;
  if (auto v = common::LoadObjectFromProfile<CModelViewSettings>(profile, "Settings", "Settings-ModelView"))
    model_view_ = *v;
  if (auto v = common::LoadObjectFromProfile<CSectionViewSettings>(profile, "Settings", "Settings-SectionView"))
    section_view_ = *v;
  if (auto v = common::LoadObjectFromProfile<CXyPlotViewSettings>(profile, "Settings", "Settings-XyPlotView"))
    xy_view_ = *v;
  if (auto v = common::LoadObjectFromProfile<CTexturesSettings>(profile, "Settings", "Settings-Textures"))
    textures_settings_.CopyFrom(*v);
  if (auto v = common::LoadObjectFromProfile<CStreamtraceSettings>(profile, "Settings", "Settings-Streamtrace"))
    StreamtraceSettings().CopyFrom(*v);
  if (auto v = common::LoadObjectFromProfile<CReportSettings>(profile, "Settings", "Settings-Reports"))
    ReportSettings().CopyFrom(*v);
  if (auto layout = common::LoadObjectFromProfile<CFrameLayout>(profile, "Layout", "Layout-Frame"))
    frame_layout_ = std::move(layout);
  if (auto layout = common::LoadObjectFromProfile<CXyPlotViewTableLayout>(profile, "Layout", "Layout-View-XyTable"))
    xy_table_layout_ = *layout;
}

void CAppObj::TexturesListener::OnTexturesResolved() { doc_.UpdateViews(hints::kTextures); }
void CAppObj::TexturesListener::OnTexturesDetached() { doc_.UpdateViews(hints::kTextures); }
void CAppObj::TexturesListener::OnMappingChanged() { doc_.UpdateViews(hints::kTextures); }

void CAppObj::CreateTexturesLibs() {
  textures_ = std::make_unique<common::CTexturesLibsContainer>(&textures_settings_, &textures_listener_, user_prompt_.get(),
                                                               doc_.temporary_folder);
  doc_.textures = textures_.get();
  const std::filesystem::path folder = gui::ProgramFolder();
  if (std::filesystem::exists(folder / (std::string(common::kStandardLibraryName) + common::kLibraryExtension))) {
    textures_->OpenStartupLibraries(folder.string());
    return;
  }
  // No standard library is installed beside the program: the listed ones alone.
  for (const common::TextureLibraryEntry& e : textures_settings_.LoadLibraryList()) textures_->OpenLibrary(e.path, e.read_only != 0, false, false);
  textures_->SaveLibraryList();
}

void CAppObj::SetProfileDefaults() {
  model_view_.SetDefaults();
  section_view_.SetDefaults();
  xy_view_.SetDefaults(SystemColour(wxSYS_COLOUR_WINDOW), SystemColour(wxSYS_COLOUR_WINDOWTEXT));
  misc_.SetDefaults();
  textures_settings_.SetDefaults();
  StreamtraceSettings().SetDefaults();
  ReportSettings().SetDefaults();
  custom_colours_ = kDefaultCustomColours;
}

void CAppObj::SaveProfile() {
  if (profile_saved_ || !manager_) return;
  profile_saved_ = true;
  gui::Profile profile(kProfileName);
  profile.WriteInt("CurrentVersion", "VersionNumber", static_cast<std::int32_t>(gui::GetModuleVersion()));
  manager_->SaveRecent(profile);
  std::vector<std::uint8_t> colours;
  for (std::uint32_t c : custom_colours_)
    for (int b = 0; b < 4; ++b) colours.push_back(static_cast<std::uint8_t>(c >> (8 * b)));
  profile.WriteBytes("Settings", "Settings-Colors-Custom", colours);
  common::WriteProfileObject(profile, "Settings", "ImageSize", image_size_);
  common::WriteProfileObject(profile, "Settings", "Settings-ModelView", model_view_);
  common::WriteProfileObject(profile, "Settings", "Settings-SectionView", section_view_);
  common::WriteProfileObject(profile, "Settings", "Settings-XyPlotView", xy_view_);
  common::WriteProfileObject(profile, "Settings", "Settings-Misc", misc_);
  common::WriteProfileObject(profile, "Settings", "Settings-Textures", textures_settings_);
  common::WriteProfileObject(profile, "Settings", "Settings-Streamtrace", StreamtraceSettings());
  common::WriteProfileObject(profile, "Settings", "Settings-Reports", ReportSettings());
  common::WriteProfileObject(profile, "Layout", "Layout-Frame", *frame_layout_);
  common::WriteProfileObject(profile, "Layout", "Layout-View-XyTable", xy_table_layout_);
  profile.Save();
}

bool CAppObj::LoadUnitsTable() {
  const gui::Profile profile(kUnitsProfileName);
  if (auto table = common::LoadObjectFromProfile<common::CUnitsTable>(profile, "Units Table", "DataNew");
      table && table->IsCurrentVersion()) {
    units_ = std::move(*table);
    return true;
  }
  units_ = common::CUnitsTable();
  units_.SetDefaults();
  return false;
}

void CAppObj::SaveUnitsTable() {
  // Only our value changes: the modeller's other values stay as it left them.
  gui::Profile profile(kUnitsProfileName);
  common::WriteProfileObject(profile, "Units Table", "DataNew", units_);
  profile.Save();
}

void CAppObj::EditUnits() {
  if (editing_units_) return;
  editing_units_ = true;
  if (main_frame_ != nullptr) main_frame_->UpdateBars();  // the button shows pressed
  common::CUnitsSetupDlg dialog(main_frame_, units_);
  dialog.on_help = [this] { ShowHelp(kUnitsHelpContext); };
  const bool ok = dialog.ShowModal() == wxID_OK;
  editing_units_ = false;
  if (ok) {
    doc_.UpdateViews(hints::kUnits);
    SaveUnitsTable();
  }
  if (main_frame_ != nullptr) ok ? main_frame_->ShowDocument() : main_frame_->UpdateBars();
}

void CAppObj::ShowHelp(int context) {
  if (help_ && help_->Show(context)) return;
  MessageBox(kNoHelpTopicMessage, gui::Buttons::ok, gui::Icon::none);
}

void CAppObj::SetPalette(int index) {
  misc_.palette_index = index;
  doc_.UpdateViews(hints::kPalette);
  if (main_frame_ != nullptr) main_frame_->ShowDocument();
}

void CAppObj::MainFrameClosing() {
  // The layout as the frames left it; the profile is written when the program ends.
  main_frame_ = nullptr;
  requests_.reset();
}

}  // namespace viewer::shell
