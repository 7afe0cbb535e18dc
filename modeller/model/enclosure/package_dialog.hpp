// The package's property dialog (the enclosure dialog) is the one in its document's program's
// services (ModelServices::packageDialog), set by the layers above that know it. The package is
// no component, so it has no property set whose kind could carry the dialog; outside such a
// document it has none.
#pragma once
