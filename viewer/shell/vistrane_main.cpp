// vistrane: the result viewer. `vistrane [FILE]` opens the result file FILE.
#include <wx/app.h>

#include "shell/app_obj.hpp"

wxIMPLEMENT_APP(viewer::shell::CAppObj);
