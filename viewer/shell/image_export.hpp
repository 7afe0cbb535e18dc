// "Save Image As": the filter with the last used format first, and the image of a view frame
// written at the export size as BMP, PNG or JPEG by the path's ending.
#pragma once

#include <string>

#include "platform/gui/dib_image.hpp"

namespace viewer::shell {

class CFloatingFrame;
struct MovieOverlays;

// The save dialog's filter: the part of `last_extension` ("jpg", "png" or "bmp") first, then
// the others in the order jpg, png, bmp.
std::string ImageFilter(const std::string& last_extension);
// The extension of a path in lower case, without the dot.
std::string LowerExtension(const std::string& path);
// Renders the frame's view at `size`, draws the overlays over it (the colour scale) and writes
// it; false when nothing or not all was written.
bool ExportFrameImage(CFloatingFrame& frame, int width, int height, const std::string& path, const MovieOverlays& overlays);

}  // namespace viewer::shell
