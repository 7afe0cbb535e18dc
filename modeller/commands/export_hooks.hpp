// The model exporters of the File > Export rows, over the open project's model data.
#pragma once

namespace modeller {

class CAppObj;

// Registers the STL and STEP exporters (STEP through the Meshford module); a file that could
// not be written is told and leaves nothing.
void RegisterAppExporters(CAppObj& app);
void UnregisterAppExporters(CAppObj& app);

}  // namespace modeller
