// The layered board's description in a report: its shape and conductivities, its solid data,
// its vias and one group per copper layer (the information page writes it after the board's
// own section).
#pragma once

namespace modeller {

class CNewPcbObj;
class CReportWriter;
class IModelDocument;

// The layers' area-dependent values are brought up to date first.
void WritePcbReport(CNewPcbObj& board, CReportWriter& w, IModelDocument* document);

// A layer's material by its metal's conductivity: "Copper (Pure)" at 398.085 W/(m K) exactly,
// "Copper (Aluminized)" at 83, "Custom" otherwise.
const char* LayerMaterialText(double conductivity);

}  // namespace modeller
