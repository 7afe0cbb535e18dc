#include "modeller/imports/rack-objects/rack_from_record.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/imports/rack-table/import_racks.hpp"

namespace modeller {

Ref<CRack> MakeRackFromRecord(IModelDocument*, const RackRecord& record) {
  Ref<CRack> rack(new CRack);
  CRackLayout& l = *rack->Layout();
  rack->SetName(record.name);
  l.sizeX = record.width;
  l.sizeY = record.height;
  l.sizeZ = record.depth;
  l.FlowConfiguration = static_cast<std::int32_t>(record.airflowFlags);
  l.MaxInletTemperature = record.maxInletTemperature;
  l.HasCableCutout = record.cableCutoutArea > 0;
  if (l.HasCableCutout) l.CableCutoutArea = record.cableCutoutArea;
  if (!record.equipment.empty()) {
    l.Servers.clear();
    for (const RackEquipment& e : record.equipment)
      l.Servers.push_back({e.type, e.flowGiven, e.height, e.flow, e.rise, e.power});
  } else {
    l.Servers.assign(1, {kRackWhole, 0, record.height, 0, RackServer::kDefaultRise, 0});
  }
  rack->Rebuild();
  return rack;
}

void InstallRackMaker(ModelServices& services) {
  services.rackMaker = [](CKelviaDoc& doc, const RackRecord& record) -> Ref<CNodeObj> {
    return Ref<CNodeObj>(MakeRackFromRecord(&doc, record).get());
  };
}

}  // namespace modeller
