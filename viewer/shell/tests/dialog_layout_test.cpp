// Every dialog of the program lays out on the toolkit it runs on: no control over another, none
// out of its window, no label cut short.
#include <wx/notebook.h>
#include <wx/radiobut.h>

#include "dialogs/find_dialog.hpp"
#include "dialogs/object_picker.hpp"
#include "dialogs/pattern_dialog.hpp"
#include "dialogs/section_variables_dialog.hpp"
#include "dialogs/variable_range_dialog.hpp"
#include "document/xy_plot_nodes.hpp"
#include "shell/about_dialog.hpp"
#include "shell/avi_file_dialog.hpp"
#include "shell/command_ids.hpp"
#include "shell/image_size_dialog.hpp"
#include "shell/xy_settings_dialog.hpp"
#include "shell/options_dialog.hpp"
#include "shell/options_streamline_page.hpp"
#include "shell/main_frame.hpp"
#include "shell/tests/layout_check.hpp"
#include "shell/tests/shell_fixture.hpp"

namespace viewer::shell::testing {
namespace {

std::string Joined(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& f : faults) text += "\n  " + f;
  return text;
}

TEST_F(ShellTest, TheOptionsDialogsPagesLayOut) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("minimal.plt").string()));
  wxCommandEvent open(wxEVT_MENU, kCmdOptions);
  Main().ProcessWindowEvent(open);
  COptionsDlg* dialog = Main().OptionsDialog();
  ASSERT_NE(dialog, nullptr);
  for (int page : {kPage3DView, kPageSectionView, kPageColors, kPagePalette}) {
    dialog->SelectPage(page, -1);
    WxSession::Pump();
    EXPECT_EQ(Joined(LayoutFaults(dialog)), "") << "page " << page;
  }
  // The streamlines page's four sub-pages for each kind of line (each shows other controls and
  // words).
  for (int type : {kStlTypeLine, kStlTypeRibbon, kStlTypeRod})
    for (int sub = 0; sub < 4; ++sub) {
      dialog->SelectPage(kPageStreamlines, sub);
      auto* button = dynamic_cast<wxRadioButton*>(dialog->FindWindow(type));
      ASSERT_NE(button, nullptr);
      button->SetValue(true);
      wxCommandEvent click(wxEVT_RADIOBUTTON, type);
      click.SetEventObject(button);
      button->ProcessWindowEvent(click);
      WxSession::Pump();
      EXPECT_EQ(Joined(LayoutFaults(dialog)), "") << "streamlines " << type << "." << sub;
    }
}

// The program's other dialogs, each made as its command makes it and shown without waiting.
TEST_F(ShellTest, TheProgramsDialogsLayOut) {
  ASSERT_TRUE(app_->OpenDocumentFile(File("three.plt").string()));
  CPlot3DDoc& doc = app_->Doc();
  RunCommand(Main(), Wx(command::kCreateXyPlot));
  WxSession::Pump();
  CXyPlotSingleGraph* graph = doc.GetCurrentSingleGraph();
  ASSERT_NE(graph, nullptr);
  CSVarDescriptor* variable = doc.FindVariable("T");
  ASSERT_NE(variable, nullptr);
  ASSERT_TRUE(doc.component_root);
  const auto quiet = [](const std::string&) {};
  struct Case {
    const char* name;
    std::function<wxDialog*()> make;
  };
  AviFileFields steps;
  steps.kind = MovieKind::kTimeSteps;
  steps.time_steps = doc.frame_count();
  const std::vector<Case> cases = {
      {"About", [&] { return new CAboutDlg(&Main()); }},
      {"Image Size", [&] { return new CImageSizeDlg(&Main(), app_->ExportImageSize(), 400, 300, 96); }},
      {"AVI streamlines", [&] { return new CAviFileDlg(&Main(), AviFileFields{}, app_->Units(), true, quiet); }},
      {"AVI time steps", [&] { return new CAviFileDlg(&Main(), steps, app_->Units(), true, quiet); }},
      {"XY style", [&] { return new CXyGraphPanelSettingsDlg(&Main(), doc, *graph, app_->Units(), quiet, 0); }},
      {"XY X axis", [&] { return new CXyGraphPanelSettingsDlg(&Main(), doc, *graph, app_->Units(), quiet, 1); }},
      {"XY Y axis", [&] { return new CXyGraphPanelSettingsDlg(&Main(), doc, *graph, app_->Units(), quiet, 2); }},
      {"Intermediate Points", [&] { return new CXyPlotIntermediateDlg(&Main(), 5, quiet); }},
      {"Variable Range", [&] { return new dialogs::CVariableRangeDlg(&Main(), doc, *variable, app_->Units(), *prompt_); }},
      {"Find", [&] { return new dialogs::CFindObjectDlg(&Main(), doc, app_->RememberedFindCriteria(), *prompt_); }},
      {"Section Variables", [&] { return new dialogs::CSelectVariableDialog(&Main(), doc); }},
      {"Select Object", [&] { return new dialogs::CSelectObjectDlg(&Main(), app_->TreeIcons(), *doc.component_root, false); }},
      {"Streamline Pattern", [&] { return new dialogs::CStreamlinePatternDlg(&Main(), doc, nullptr, app_->RememberedPattern(), *prompt_); }},
  };
  for (const Case& c : cases) {
    wxDialog* dialog = c.make();
    dialog->Show();
    WxSession::Pump();
    EXPECT_EQ(Joined(LayoutFaults(dialog)), "") << c.name;
    dialog->Destroy();
    WxSession::Pump();
  }
}

}  // namespace
}  // namespace viewer::shell::testing
