// The Painting bar's first button: the paintings applied last as an owner-drawn list, colour
// swatches and texture names, newest first. Choosing one makes it the newest and starts the
// Paint tool.
#pragma once

#include <functional>

#include <wx/odcombo.h>

#include "modeller/profile/recent_paintings.hpp"

namespace modeller::ui {

class CComboBoxPainting : public wxOwnerDrawnComboBox, public IUpdateListener {
 public:
  // `paint` starts the Paint tool; the combo follows the list's changes through `listeners`
  // while it exists.
  CComboBoxPainting(wxWindow* parent, int id, CMruPainting& paintings, CListenerList& listeners,
                    std::function<void()> paint);
  ~CComboBoxPainting() override;

  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;
  // As many items as the list has entries, the first selected.
  void SyncEntries();
  // Entry n in `rect`: its frame, then a swatch filling it or the texture's name.
  void DrawEntry(wxDC& dc, const wxRect& rect, int n) const;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  wxCoord OnMeasureItem(size_t) const override { return 15; }

 private:
  CMruPainting& paintings_;
  CListenerList& listeners_;
  std::function<void()> paint_;
};

}  // namespace modeller::ui
