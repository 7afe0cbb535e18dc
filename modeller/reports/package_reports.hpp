// The report items of the IC package layouts (resistor model, network model, BGA, QFP, DIP,
// TO): the body, then each part's sizes and conductivity, the die with its heat.
#pragma once

#include "common/model-base/transform.hpp"

namespace modeller {

class CKelviaDoc;
class CParametricObj;
class CReportWriter;

// False when the object's layout is not a package kind listed here.
bool WritePackageReport(CReportWriter& w, const CParametricObj& object, CKelviaDoc& doc,
                        const common::CTransform& placement);

}  // namespace modeller
