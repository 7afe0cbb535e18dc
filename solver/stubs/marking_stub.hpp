// The marking services are delivered by solver/marking/; this header forwards to them so the
// run's includes keep working.
#pragma once

#include "marking/marking.hpp"
#include "marking/zonal_cells.hpp"
