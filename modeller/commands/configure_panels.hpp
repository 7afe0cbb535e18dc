// The Configure Panels dialog without its window: which of the five layouts is marked and which
// projection each of the four panels is to show, read from the main window's panel holder when
// the dialog opens and handed back on OK; "Restore Default" shows the stored defaults (nothing
// applied before OK), "Save as Default" stores what the dialog shows as the defaults.
#pragma once

#include <array>
#include <string>

namespace modeller {

// What the dialog reads and changes of the main window's panels.
class IPanelHolder {
 public:
  virtual int PanelLayout() const = 0;
  virtual int DefaultPanelLayout() const = 0;
  virtual int ActivePanel() const = 0;
  virtual int PanelType(int index) const = 0;
  virtual int DefaultPanelType(int index) const = 0;
  // A new view of that projection in the panel.
  virtual void SetPanelViewType(int index, int type) = 0;
  virtual void SetDefaultPanelType(int index, int type) = 0;
  virtual void ActivatePanel(int index) = 0;
  // The panels side by side again when one was shown alone.
  virtual void LeaveMaximised() = 0;
  // With `as_default` only the default layout is stored.
  virtual void SetPanelLayout(int layout, bool as_default) = 0;

 protected:
  ~IPanelHolder() = default;
};

class ConfigurePanelsFields {
 public:
  static constexpr int kLayouts = 5, kPanels = 4;

  explicit ConfigurePanelsFields(IPanelHolder& panels);

  // The layout marked in the list, -1 when the user cleared the mark (a click beside the icons).
  int MarkedLayout() const { return marked_; }
  // A layout outside 0-4 clears the mark; the panel choices enabled follow a marked layout.
  void MarkLayout(int layout);
  int Projection(int panel) const { return types_[static_cast<std::size_t>(panel)]; }
  // A projection outside 0-6, or a panel outside 0-3, changes nothing.
  void ChooseProjection(int panel, int type);
  // Whether the panel's choice is offered: the panel is one of the last marked layout's.
  bool ProjectionEnabled(int panel) const { return panel >= 0 && panel < enabled_; }

  void RestoreDefault();
  void SaveAsDefault();
  // OK: every panel whose choice differs gets a view of it (also panels the layout hides);
  // with a layout marked, the panels leave the maximised state and take it, panel 0 made active
  // first when the active one would not be among them.
  void Apply();

 private:
  IPanelHolder& panels_;
  int marked_ = -1;
  int enabled_ = kPanels;
  std::array<int, kPanels> types_{};
};

}  // namespace modeller
