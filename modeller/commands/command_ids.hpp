// The command numbers are named below every area of the modeller, where the statistics table,
// the profile and the button pictures can take them too; this include stays for the commands'
// and the windows' code.
#pragma once

#include "modeller/command-ids/command_ids.hpp"
