// What the document uses of the application: the application's listener and idle lists, the
// preferences, a private temporary folder, the in-memory log, the questions to the user and a
// millisecond tick count. Handed to the document; tests build their own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/appearance/textures_container.hpp"
#include "common/text/user_prompt.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/app/batch_progress.hpp"
#include "modeller/document/app/dialog_memory.hpp"
#include "modeller/document/app/update_listener.hpp"

namespace modeller {

class CKelviaDoc;
class CObjLib;
struct ModelServices;

struct CAppPreferences {
  bool autoSave = true;
  std::uint32_t autoSavePeriod = 600;  // seconds
  std::int32_t undoDepth = 10;
  std::int32_t libraryUndoDepth = 10;
  bool snapToObjects = true;
  bool snapToSteps = false;
  std::array<double, 3> defaultModelSize{0.3, 0.3, 0.1};  // m
  double defaultSideValue = 0.0;
  bool largeModelRendering = false;
  double defaultAmbientTemperature = 293.15;  // K
  double defaultAmbientPressure = 101325.0;   // Pa
  std::int32_t flowChoice = 2;                // 0 none, 1 laminar, other turbulent
  std::int32_t radiationChoice = 0;           // 0 none, 1 fast, 2 advanced
  std::int32_t temporalBehaviour = 0;         // 0 steady, 1 transient
  bool createBackupFiles = true;
  double minimumTemperature = 213.15;  // K, the lowest temperature the solver lets a cell reach
};

class CAppContext {
 public:
  // Makes a private temporary folder below the system's; a prompt that answers nothing by
  // default (tests put a script in).
  CAppContext();
  ~CAppContext();  // deletes the temporary folder with everything in it
  CAppContext(const CAppContext&) = delete;
  CAppContext& operator=(const CAppContext&) = delete;

  CListenerList& Listeners() { return listeners_; }
  CIdleListenerList& IdleListeners() { return idle_; }
  CAppPreferences& Preferences() { return prefs_; }
  // The pages the dialogs showed last in this run.
  DialogMemory& Dialogs() { return dialogs_; }
  // The hooks and kind registries of this program, filled by its composition root (empty in a
  // context nobody filled: each hook then does nothing).
  ModelServices& Services() { return *services_; }
  // Ends with '/'.
  const std::string& TempFolder() const { return temp_folder_; }
  // The running program's folder with its '/', where the programs it starts lie (empty: none).
  std::string programFolder;

  common::IUserPrompt& Prompt() { return *prompt_; }
  void SetPrompt(common::IUserPrompt* prompt) { prompt_ = prompt ? prompt : &default_prompt_; }
  // Unattended runs show no load or save errors.
  bool quietMessages = false;

  // The application's broadcast (the document sends through it after its own listeners).
  void Broadcast(const void* sender, std::uint64_t hint, CNodeObj* object) {
    listeners_.NotifyUpdate(sender, hint, object);
  }
  void RunIdle() { idle_.RunIdle(); }

  // One line: local time "%Y-%m-%d %H:%M:%S", a tab, the text, a line break.
  void AppendLog(const std::string& text);
  const std::string& Log() const { return log_; }

  // Milliseconds since an arbitrary start (wraps); tests install their own clock.
  std::uint32_t TickCount() const;
  void SetClock(std::function<std::uint32_t()> clock) { clock_ = std::move(clock); }

  // The program's units (their current choice travels with every project) and texture libraries.
  common::CUnitsTable& Units() { return units_; }
  common::CTexturesLibsContainer& Textures() { return textures_; }
  // Writes the projection view's picture to a file; false when there is no view to draw.
  std::function<bool(const std::string& path)> saveViewImage;

  // A number for each document made with this context (names its private files).
  std::int32_t NextDocumentNumber() { return documents_++; }

  // The Save command for the automatic save: asked whether it is enabled and, when so, posted.
  // Without a main window there is none: false.
  std::function<bool()> postSaveCommand;
  // The mouse tool of the main window's view (6 is the Mate tool); without a main window and
  // its view there is none: -1.
  std::function<std::int32_t()> viewMouseTool;
  // Grid mode's tool of the views (0 select, 1 delete, 2 and 3 add a line across or up, 4 and 5
  // several); none: 0.
  std::function<std::int32_t()> viewGridTool;
  // The paint tool's target (1 the face under the cursor, 0 the whole object); none: 0.
  std::function<std::int32_t()> viewPaintTarget;
  // Switches the views' mouse tool (picking a colour hands over to Paint); none: nothing.
  std::function<void(std::int32_t tool)> setViewMouseTool;
  // The page the Global Conditions dialog opens on next (0 the environment, 3 the heat page).
  std::int32_t globalConditionsPage = 0;
  // The model view that last got the keyboard focus, in any main window (the views' labels
  // show it); none: null. Compared, never read through.
  const void* activeView = nullptr;
  // The main window's progress window for long rebuilds; without one they run silently.
  BatchRunner runBatch;
  // Puts the board a new project starts with into the document (the program's Create PCB); none
  // (libraries, their tests): a new project starts empty.
  std::function<void(CKelviaDoc& doc)> addNewProjectBoard;
  // The main window's model-check pane: the conflicts and warnings of the last check run (none:
  // no window shows them).
  std::function<void(std::int32_t conflicts, std::int32_t warnings)> showCheckCounts;
  // A line for the main window's status line (none: no window; the log keeps it then).
  std::function<void(const std::string& text)> showStatusText;
  // The Model Check window: made or brought up, and refilled after an automatic re-run (none:
  // no window).
  std::function<void()> openModelCheckWindow;
  std::function<void()> refreshModelCheckWindow;
  // Asks for the model check's re-run after edits once they pause (the window's timer calls the
  // session's checks back; a later request moves the time on): false when the re-run is to be
  // done at once (the Model Check window shows the findings). A scripted run puts every re-run
  // off until the findings are read or the script ends. None (libraries): each edit's re-run
  // happens at once. The checks do not put off a run that would change the model itself.
  std::function<bool()> scheduleModelCheck;
  // The objects library open beside the project, whose objects the document may edit (none:
  // no library is open, or no program hands one out).
  std::function<CObjLib*()> objectsLibrary;

 private:
  CListenerList listeners_;
  CIdleListenerList idle_;
  CAppPreferences prefs_;
  DialogMemory dialogs_;
  std::unique_ptr<ModelServices> services_;
  std::string temp_folder_;
  common::ScriptedPrompt default_prompt_;
  common::IUserPrompt* prompt_;
  std::string log_;
  std::function<std::uint32_t()> clock_;
  std::int32_t documents_ = 0;
  common::CUnitsTable units_;
  common::CTexturesLibsContainer textures_;
};

}  // namespace modeller
