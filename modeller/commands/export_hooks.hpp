// The model exporters of the File > Export rows, over the open project's model data.
#pragma once

namespace modeller {

class CAppObj;

// Registers the STL exporter (the rows stay disabled for formats without one); a file that could
// not be written is told and leaves nothing.
void RegisterAppExporters(CAppObj& app);
void UnregisterAppExporters();

}  // namespace modeller
