// Test support for the viewer's movies: a written frame against the picture its view shows now.
#pragma once

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gui/dib_image.hpp"
#include "shell/avi_file_dialog.hpp"
#include "shell/floating_frames.hpp"
#include "shell/main_frame.hpp"

namespace viewer::shell::testing {

// "AVI File Settings" answered with OK as it opens (after `edit` changed its controls), as long
// as the frame lives or the hook is set again.
inline void AcceptAviDialogs(CMainFrame& main, std::function<void(CAviFileDlg&)> edit = {}) {
  main.on_avi_dialog = [edit](CAviFileDlg& d) {
    d.CallAfter([&d, edit] {
      if (edit) edit(d);
      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
      d.ProcessWindowEvent(ok);
      // A refusal would leave the modal dialog waiting for a click that never comes.
      if (d.IsModal()) {
        ADD_FAILURE() << "the AVI settings were refused";
        d.EndModal(wxID_CANCEL);
      }
    });
  };
}

// The Motion JPEG frame decodes at the size and, at a grid of known pixels (the corner's background
// and inner ones), shows the view's own picture within what JPEG's rounding leaves. The view's
// pixels at that grid go to `seen` when given.
inline void ExpectFrameShowsView(const std::vector<std::uint8_t>& jpeg, CFloatingFrame& view, int width, int height,
                                 std::vector<gui::RgbQuad>* seen = nullptr) {
  wxMemoryInputStream stream(jpeg.data(), jpeg.size());
  wxImage frame;
  ASSERT_TRUE(frame.LoadFile(stream, wxBITMAP_TYPE_JPEG));
  ASSERT_EQ(frame.GetWidth(), width);
  ASSERT_EQ(frame.GetHeight(), height);
  gui::TDIBMem dib;
  ASSERT_TRUE(dib.Create(width, height, 24, 0));
  ASSERT_TRUE(view.RenderImage(dib));
  for (int y = 5; y < height; y += 35)
    for (int x = 5; x < width; x += 38) {
      const gui::RgbQuad want = dib.Pixel(x, y);
      if (seen != nullptr) seen->push_back(want);
      EXPECT_NEAR(frame.GetRed(x, y), want.red, 40) << x << "," << y;
      EXPECT_NEAR(frame.GetGreen(x, y), want.green, 40) << x << "," << y;
      EXPECT_NEAR(frame.GetBlue(x, y), want.blue, 40) << x << "," << y;
    }
}

}  // namespace viewer::shell::testing
