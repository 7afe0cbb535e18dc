// A rack made from a row of a copied rack table: its sizes, airflow faces, inlet limit, cable
// cutout and one entry per piece of equipment, built. The import's side of the data-centre
// objects: the objects know nothing of the table.
#pragma once

#include "modeller/imports/rack-table/rack_table.hpp"
#include "modeller/objects/datacentre/rack.hpp"

namespace modeller {

struct ModelServices;

Ref<CRack> MakeRackFromRecord(IModelDocument* document, const RackRecord& record);
// The rack table's import of a program makes its racks so (the program's start installs it).
void InstallRackMaker(ModelServices& services);

}  // namespace modeller
