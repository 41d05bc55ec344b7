// What a fleet finding needs to know of one configuration, gathered while
// the configuration is read and kept small, so that the findings across a
// thousand configurations are worked out after each has been released:
// its addresses and the slaves it polls (from the images it compiles to,
// the device's view), its data array map's counts, its certificates' last days, its server certificate,
// whether "bin" holds what it compiles to now, and whether the images
// handed to the last update differ from "bin".
#pragma once
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

struct Polled_Slave {
    std::string address;                // dotted
    int port = 0;
    int slave_id = 0;
    double requests_per_second = 0.0;   // the sum over the rules that poll it, from their Poll Times
    friend bool operator==(const Polled_Slave&, const Polled_Slave&) = default;
};

struct Certificate_Expiry {
    std::string block;       // "server certificate", "root certificate", "known certificate 3"
    std::string not_after;   // "YYYY-MM-DD HH:MM:SS UTC"
    std::int64_t days_left = 0;   // whole days from the time given to the end of validity (negative: expired)
};

enum class Bin_State { Current, Differs, Missing, Not_Compiled };
enum class Last_Update_State { None, Same, Differs };

struct Fleet_Facts {
    std::string name;
    bool compiles = false;
    std::string iec61850_address;   // the converter's own addresses, dotted ("" when it does not compile)
    std::string modbus_address;
    std::vector<Polled_Slave> slaves;   // one per (address, port, slave ID), in the order of the rules
    std::vector<Certificate_Expiry> certificates;
    int map_errors = 0;                 // the data array map's findings (none when a file cannot be read)
    int map_warnings = 0;
    int map_notes = 0;
    std::string server_certificate;     // the server certificate's SHA-256 fingerprint ("" without one)
    Bin_State bin = Bin_State::Missing;
    Last_Update_State last_update = Last_Update_State::None;
    std::size_t changes_since_update = 0;
    std::string last_update_address;
    std::string last_update_time;
};

// The facts of the configuration in `conf_dir`, named `name`, at time `now`.
// A configuration that does not compile has no addresses and no slaves.
// The map's counts (which no fleet finding needs) only `with_map_counts`.
Fleet_Facts Gather_Fleet_Facts(const std::string& name, const std::filesystem::path& conf_dir, std::time_t now,
                               bool with_map_counts = false);

// "10.0.0.7" from an address stored with its first dotted byte in the top 8 bits.
std::string Dotted_Address(std::uint32_t address);
