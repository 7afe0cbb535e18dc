#include "common/ui/clipboard.hpp"

#include <wx/clipbrd.h>

#include "platform/gui/wx_text.hpp"

namespace common {

bool CopyTextToClipboard(const std::string& text) {
  wxClipboardLocker lock;
  if (!lock) return false;
  return wxTheClipboard->SetData(new wxTextDataObject(gui::ToWx(text)));
}

bool CopyTextAndRichTextToClipboard(const std::string& text, const std::string& rtf) {
  wxClipboardLocker lock;
  if (!lock) return false;
  auto* both = new wxDataObjectComposite;
  both->Add(new wxTextDataObject(gui::ToWx(text)), true);
  auto* rich = new wxCustomDataObject(wxDataFormat(kRichTextFormat));
  rich->SetData(rtf.size(), rtf.data());
  both->Add(rich);
  return wxTheClipboard->SetData(both);
}

bool ClipboardHasText() {
  wxClipboardLocker lock;
  return !!lock && wxTheClipboard->IsSupported(wxDF_UNICODETEXT);
}

std::optional<std::string> PasteTextFromClipboard() {
  wxClipboardLocker lock;
  if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return std::nullopt;
  wxTextDataObject data;
  if (!wxTheClipboard->GetData(data)) return std::nullopt;
  return gui::FromWx(data.GetText());
}

}  // namespace common
