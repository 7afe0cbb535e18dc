// "Options": the viewer's display options in one modeless dialog of tab pages. Each page edits
// the application's settings directly; with "Preview" on a change shows at once and Cancel
// rolls the settings back to a copy taken when the dialog was made; without it changes wait in
// the pages for OK. The dialog is made once and afterwards only hidden and shown.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/vlbox.h>

#include <array>

#include "common/ui/multi_page.hpp"
#include "document/report_settings.hpp"
#include "document/streamtrace_settings.hpp"
#include "settings_records.hpp"
#include "views/palette/palette.hpp"

class wxCheckBox;

namespace viewer::shell {

class CAppObj;
class CPaletteTable;

inline constexpr int kOptionsTabs = 1321;
inline constexpr int kOptionsPageFrame = 1114;
inline constexpr int kOptionsPreview = 1034;
inline constexpr int kOptionsReset = 1349;
inline constexpr int kOptionsPaletteList = 1113;

// The page indexes the commands name; pages not built yet are absent and cannot be chosen.
enum OptionsPage { kPage3DView = 0, kPageSectionView = 1, kPageColors = 2, kPagePalette = 3, kPageStreamlines = 4 };
// Each page's help topic: the help ids of the pages' resources (349, 350, 351, 354, 355).
int OptionsPageHelpContext(int page);

class IOptionsDlgPage {
 public:
  virtual ~IOptionsDlgPage() = default;
  virtual void Load() = 0;   // the controls from the settings
  virtual void Store() = 0;  // the settings from the controls
  virtual void Apply() = 0;  // the views that show the settings redraw
};

class COptionsDlg;

// "Palette": one row a palette of the application's table, the current one marked.
class COptionsPalettePage : public wxPanel, public IOptionsDlgPage {
 public:
  COptionsPalettePage(wxWindow* parent, COptionsDlg& dialog, CAppObj& app);
  void Load() override;
  void Store() override;
  void Apply() override;
  wxVListBox* List() const { return list_; }
  // One row: the mark of the chosen palette at the left, the palette's strip beside it.
  static void DrawRow(wxDC& dc, const wxRect& rect, const CPalette& palette, bool selected);
  static constexpr int kGlyphWidth = 12;

 private:
  COptionsDlg& dialog_;
  CAppObj& app_;
  wxVListBox* list_ = nullptr;
};

class COptionsDlg : public wxDialog {
 public:
  COptionsDlg(wxWindow* parent, CAppObj& app, int initial_page);
  // Shows the page (-1: keeps the current one) and reloads every page from the settings.
  void SelectPage(int page, int sub_page);
  // Shows the dialog at the page; a showing after a hidden spell takes a new rollback copy.
  void ShowAt(int page, int sub_page);
  // The page in view (a click on a tab changes it).
  int CurrentPage() const { return adaptor_.CurrentPage() >= 0 ? adaptor_.CurrentPage() : current_page_; }
  bool IsPreview() const { return preview_; }
  // A page's control changed: with preview the page stores and applies at once, else the
  // change waits for OK.
  void OnPageModified(IOptionsDlgPage* page);
  void Ok();
  void Cancel();
  void Reset();
  void SetPreview(bool on);
  // Help at the shown page's topic.
  void Help();
  COptionsPalettePage* PalettePage() const { return palette_; }
  class COptions3DViewPage* ModelViewPage() const { return model_view_; }
  class COptionsSectViewPage* SectionViewPage() const { return section_view_; }
  class COptionsColorsPage* ColorsPage() const { return colours_; }
  class COptionsStreamtracePage* StreamlinesPage() const { return streamlines_; }
  wxCheckBox* PreviewBox() const { return preview_box_; }

 private:
  template <typename F>
  void ForEachPage(F f) {
    for (IOptionsDlgPage* p : pages_)
      if (p != nullptr) f(*p);
  }
  CAppObj& app_;
  bool preview_ = true;
  int current_page_ = 0;
  // The settings the pages edit, as they were when the dialog showed.
  struct Rollback {
    CModelViewSettings model_view;
    CSectionViewSettings section_view;
    CXyPlotViewSettings xy_view;
    CMiscSettings misc;
    CTexturesSettings textures;
    CStreamtraceSettings streamtrace;
    CReportSettings reports;
    std::array<std::uint32_t, 16> custom_colours{};
  };
  Rollback TakeCopy() const;
  void RollBackTo(const Rollback& copy);
  Rollback rollback_;
  bool applied_ = false;
  bool pending_ = false;
  common::CTabPageSelector* tabs_ = nullptr;
  common::CMultiPageAdaptor adaptor_;
  wxCheckBox* preview_box_ = nullptr;
  COptionsPalettePage* palette_ = nullptr;
  class COptions3DViewPage* model_view_ = nullptr;
  class COptionsSectViewPage* section_view_ = nullptr;
  class COptionsColorsPage* colours_ = nullptr;
  class COptionsStreamtracePage* streamlines_ = nullptr;
  // By page index; null for the pages not built.
  std::array<IOptionsDlgPage*, 5> pages_{};
  std::array<wxWindow*, 5> windows_{};
};

}  // namespace viewer::shell
