// The makers of the IC package insert rows: a new package of the row's kind with its layout's
// defaults for the document, built; calling it again changes nothing.
#pragma once

namespace modeller {

void RegisterPackageInsertMakers();

}  // namespace modeller
