// What no single configuration can show, worked out over the facts of all
// of them (Fleet_Facts.h): converters that share an address on site,
// converters that poll the same slave (their summed request rate and their
// connections against the slave's limits), certificates near or past their
// end, one server certificate and key on two converters, images in "bin"
// that are not what the configuration compiles to now, and images in "bin"
// that differ from those of the last update.
#pragma once
#include <string>
#include <vector>

#include "fleet/Fleet_Facts.h"

class Text_Table;

enum class Fleet_Finding_Kind {
    Address_Conflict,
    Shared_Slave,
    Certificate_Expiry,
    Shared_Server_Certificate,
    Bin_Not_Current,
    Changed_Since_Update,
};

// The finding's name in JSON ("address_conflict", ...).
const char* Fleet_Finding_Name(Fleet_Finding_Kind kind);

enum class Fleet_Severity { Note, Warning };

struct Fleet_Finding {
    Fleet_Finding_Kind kind = Fleet_Finding_Kind::Address_Conflict;
    Fleet_Severity severity = Fleet_Severity::Warning;   // a note leaves the exit code alone
    std::vector<std::string> configurations;             // the names involved, by name
    std::string text;
};

struct Fleet_Limits {
    int expiry_days = 30;                       // certificates ending within this many days
    int slave_connections = 4;                  // connections a slave accepts
    double slave_requests_per_second = 50.0;   // requests a slave answers per second
};

// The findings in a stable order: by kind, then by the first name involved.
std::vector<Fleet_Finding> Find_Fleet_Findings(const std::vector<Fleet_Facts>& facts, const Fleet_Limits& limits,
                                               const Text_Table& texts);
