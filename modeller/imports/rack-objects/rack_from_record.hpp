// A rack made from a row of a copied rack table: its sizes, airflow faces, inlet limit, cable
// cutout and one entry per piece of equipment, built.
#pragma once

#include "modeller/imports/rack-table/rack_table.hpp"
#include "modeller/objects/datacentre/rack.hpp"

namespace modeller {

Ref<CRack> MakeRackFromRecord(IModelDocument* document, const RackRecord& record);

}  // namespace modeller
