// The movies of the 3D and section views. "Time Step animation to AVI file": every frame of a transient result shown in the 3D view,
// rendered off-screen at the export image size and written as a movie at the time-step frame
// rate, with a progress window that can cancel. The frame shown before comes back afterwards.
#pragma once

#include <functional>
#include <string>

#include "platform/gui/dib_image.hpp"
#include "platform/video/avi_writer.hpp"

class wxImage;
class wxRect;
namespace gui {
class ProgressWindow;
}

namespace viewer {
class CPalette;
}

namespace viewer::shell {

class CAppObj;
struct AviExportOptions;

inline constexpr char kMovieFilter[] = "AVI files (*.avi)|*.avi|All files (*.*)|*.*|";

// The stored compression code as four characters.
std::string CompressionCode(const AviExportOptions& options);
// A 24-bit DIB as an image (the DIB's rows as it holds them, top first).
void DibToImage(const gui::TDIBMem& dib, wxImage& image);

// What a movie's frames carry over the view's picture: the colour scale (the palette legend at
// the right, within the frame's margin) and the time stamp at the top left.
struct MovieOverlays {
  bool scale = false;
  const CPalette* palette = nullptr;
  double min = 0, max = 1;
  std::string stamp;  // empty: none
};
void DrawMovieOverlays(wxImage& frame, const MovieOverlays& overlays);
// The overlays the options ask for on the view now shown: the palette's range in the unit the
// program shows, the frame's time.
MovieOverlays MovieOverlaysOf(CAppObj& app);
// The colour scale alone, whatever the options (a saved image's, while the palette shows); none
// without a variable to show.
MovieOverlays ColourScaleOf(CAppObj& app);
// Where the legend stands in a frame of that size.
wxRect MovieLegendArea(int width, int height);

// Asks for the file, then for the movie's settings ("AVI File Settings", which keeps them in the
// export options), and writes the movie; false when nothing was written (no frames, the user
// declined, a cancel or a failure, which tell the user).
bool ExportTimeStepMovie(CAppObj& app);
// The same to a given path, without asking; `watch` sees the progress window before each frame.
bool ExportTimeStepMovieTo(CAppObj& app, const std::string& path,
                           const std::function<void(gui::ProgressWindow&)>& watch = {});

// "Streamline animation to AVI file": the particles of the 3D view's streamline animation, frame
// n as the view's clock has them n / rate seconds after the start, at the streamline movies'
// rate, for as long as a particle takes along the longest line (whole seconds, 1 to 1000). A
// running animation goes on afterwards; a stopped one shows no particles again.
bool ExportStreamlineMovie(CAppObj& app);
// `size_limit` is the file's (the index form's 1 GiB unless lowered); `seconds` the film's
// length (0: as long as a particle takes along the longest line).
bool ExportStreamlineMovieTo(CAppObj& app, const std::string& path,
                             const std::function<void(gui::ProgressWindow&)>& watch = {},
                             std::uint64_t size_limit = video::AviStreamFormat().size_limit, double seconds = 0);

// The section sweep of the document's list of plane positions, at its frame rate, as the active
// scene view (else the 3D view) shows it; the plane comes back where it stood.
bool ExportSectionMovie(CAppObj& app);
bool ExportSectionMovieTo(CAppObj& app, const std::string& path,
                          const std::function<void(gui::ProgressWindow&)>& watch = {});

}  // namespace viewer::shell
