#pragma once
// Test support: a modal dialog looked at and closed from inside its own loop. `open` shows it,
// at once or through a command it posts; the body runs on it once it is modal and the dialog is
// then cancelled unless the body ended it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>

#include <functional>
#include <memory>

#include "platform/gui/testing/wx_session.hpp"

namespace gui::testing {

inline void InModal(const std::function<void()>& open, const std::function<void(wxDialog&)>& body) {
  bool ran = false;
  // Looks again after the events queued before the dialog showed, a few times.
  auto look = std::make_shared<std::function<void(int)>>();
  *look = [&ran, &body, look_again = std::weak_ptr<std::function<void(int)>>(look)](int tries) {
    wxDialog* modal = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d != nullptr && d->IsModal()) modal = d;
    if (modal == nullptr) {
      if (const auto again = look_again.lock(); again && tries > 0)
        wxTheApp->CallAfter([again, tries] { (*again)(tries - 1); });
      else
        ADD_FAILURE() << "no modal dialog is open";
      if (tries <= 0) ran = true;  // told once
      return;
    }
    ran = true;
    body(*modal);
    if (modal->IsModal()) modal->EndModal(wxID_CANCEL);
  };
  wxTheApp->CallAfter([look] { (*look)(20); });
  open();
  if (!ran) WxSession::PumpUntil([&ran] { return ran; });
  EXPECT_TRUE(ran);
}

}  // namespace gui::testing
