// A rack made from a row of a copied rack table: its sizes, airflow faces, inlet limit, cable
// cutout and one entry per piece of equipment, built. The import's side of the data-centre
// objects: the objects know nothing of the table.
#pragma once

#include "modeller/imports/rack-table/rack_table.hpp"
#include "modeller/objects/datacentre/rack.hpp"

namespace modeller {

Ref<CRack> MakeRackFromRecord(IModelDocument* document, const RackRecord& record);
// The rack table's import makes its racks so from now on (the program's start registers it).
void RegisterRackMaker();

}  // namespace modeller
