// A first inventory drawn from the configurations, for the user to review:
// one row per configuration, its device address from its last update where
// there is one, else the IEC 61850 address of its parameters; the update
// option `cs48210 update` takes by default, no wave, and a note saying where
// the address came from.
#pragma once
#include <vector>

#include "fleet/Fleet_Configurations.h"
#include "fleet/Inventory_File.h"

class Text_Table;

std::vector<Inventory_Row> Inventory_From(const std::vector<Fleet_Configuration>& configurations,
                                          const Text_Table& texts);
