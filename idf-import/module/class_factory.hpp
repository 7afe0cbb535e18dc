// The class object of the model loader: made once per process, kept for the life of the
// module, shared by concurrent DllGetClassObject calls. Every reference a client holds keeps
// the module locked.
#pragma once

#include "interfaces/crestle_interfaces.hpp"

namespace crestle {

// The cached class object (made on first use); null only when memory ran out.
IClassFactory* ModelLoaderClassObject();

}  // namespace crestle
