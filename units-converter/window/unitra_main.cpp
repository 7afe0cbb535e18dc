// unitra: the units converter and calculator. It reads no arguments.
#include <wx/app.h>

#include "window/unitra_app.hpp"

wxIMPLEMENT_APP(unitra::window::UnitraApp);
