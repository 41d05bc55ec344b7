// The fleet findings: each kind found by a function of its own over the
// facts of every configuration.
#include "fleet/Fleet_Findings.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "fleet/Fleet_Texts.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"

namespace {

using Names = std::vector<std::string>;

// An address that no device has: what a configuration without parameters compiles to.
constexpr const char* Unset_Address = "0.0.0.0";

// Names separated by ", "; an empty list gives "".
std::string Joined(const Names& names)
{
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty())
            out += ", ";
        out += name;
    }
    return out;
}

// One decimal place, so 5 gives "5.0" and 7.5 gives "7.5".
std::string Rate_Text(double rate)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", rate);
    return text;
}

// Sorts and drops duplicates, making every finding's `configurations` a sorted list of distinct
// names.
Names Sorted_Unique(Names names)
{
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Only the stored names are sorted. The text keeps whatever order the caller joined the names in,
// here the order of `facts`.
void Add(std::vector<Fleet_Finding>& findings, Fleet_Finding_Kind kind, Fleet_Severity severity, Names names,
         std::string text)
{
    findings.push_back({kind, severity, Sorted_Unique(std::move(names)), std::move(text)});
}

// Two converters with one own address of the same kind.
void Same_Own_Address(const std::vector<Fleet_Facts>& facts, std::string Fleet_Facts::*address, Text_Index text,
                      const Text_Table& texts, std::vector<Fleet_Finding>& findings)
{
    // `address` is a member pointer choosing which of the two own addresses is compared. The
    // ordered map puts the findings in address order.
    std::map<std::string, Names> users;
    for (const Fleet_Facts& one : facts)
        if (!(one.*address).empty() && one.*address != Unset_Address)
            users[one.*address].push_back(one.name);
    for (const auto& [where, names] : users)
        if (names.size() > 1)
            Add(findings, Fleet_Finding_Kind::Address_Conflict, Fleet_Severity::Warning, names,
                Fill_Text(texts[text], {where, Joined(names)}));
}

// A converter's own address that another configuration polls as a slave.
void Own_Address_As_Slave(const std::vector<Fleet_Facts>& facts, const Text_Table& texts,
                          std::vector<Fleet_Finding>& findings)
{
    // Pollers are keyed by address alone, whatever the port or slave ID. A configuration appears
    // once for each of its slaves at that address.
    std::map<std::string, Names> pollers;
    for (const Fleet_Facts& one : facts)
        for (const Polled_Slave& slave : one.slaves)
            pollers[slave.address].push_back(one.name);
    for (const Fleet_Facts& one : facts) {
        // The set merges the two own addresses when they are equal, so that address is checked
        // only once.
        std::set<std::string> own = {one.iec61850_address, one.modbus_address};
        for (const std::string& address : own) {
            auto found = pollers.find(address);
            if (address.empty() || address == Unset_Address || found == pollers.end())
                continue;
            Names others;
            // The owner's own name is dropped, so a configuration polling only itself gives no
            // finding.
            for (const std::string& name : Sorted_Unique(found->second))
                if (name != one.name)
                    others.push_back(name);
            if (others.empty())
                continue;
            // The owner is added to the names involved, though the text names it apart from the
            // pollers.
            Names involved = others;
            involved.push_back(one.name);
            Add(findings, Fleet_Finding_Kind::Address_Conflict, Fleet_Severity::Warning, involved,
                Fill_Text(texts[Fleet_Text::Finding_Own_Address_Polled], {address, one.name, Joined(others)}));
        }
    }
}

void Shared_Slaves(const std::vector<Fleet_Facts>& facts, const Fleet_Limits& limits, const Text_Table& texts,
                   std::vector<Fleet_Finding>& findings)
{
    struct Use {
        Names names;
        double rate = 0.0;
    };
    // Keyed by address, port and slave ID. Slaves_Of merged each configuration's rules per key, so
    // each name here counts as one connection.
    std::map<std::tuple<std::string, int, int>, Use> uses;
    for (const Fleet_Facts& one : facts)
        for (const Polled_Slave& slave : one.slaves) {
            Use& use = uses[{slave.address, slave.port, slave.slave_id}];
            use.names.push_back(one.name);
            use.rate += slave.requests_per_second;
        }
    for (const auto& [slave, use] : uses) {
        // A slave polled by a single configuration is never reported, even over the limits.
        if (use.names.size() < 2)
            continue;
        const int connections = static_cast<int>(use.names.size());
        // Over either limit means a warning, otherwise a note. Five configurations at 12
        // requests/s each make 60 > 50, a warning; three at 10 make 30 with 3 ≤ 4 connections, a
        // note.
        const bool over = connections > limits.slave_connections || use.rate > limits.slave_requests_per_second;
        Add(findings, Fleet_Finding_Kind::Shared_Slave, over ? Fleet_Severity::Warning : Fleet_Severity::Note,
            use.names,
            Fill_Text(texts[Fleet_Text::Finding_Shared_Slave],
                      {std::get<0>(slave), std::to_string(std::get<1>(slave)), std::to_string(std::get<2>(slave)),
                       Joined(use.names), Rate_Text(use.rate), std::to_string(connections),
                       Rate_Text(limits.slave_requests_per_second), std::to_string(limits.slave_connections)}));
    }
}

void Expiring_Certificates(const std::vector<Fleet_Facts>& facts, const Fleet_Limits& limits, const Text_Table& texts,
                           std::vector<Fleet_Finding>& findings)
{
    for (const Fleet_Facts& one : facts)
        for (const Certificate_Expiry& certificate : one.certificates) {
            // Certificates with more than `expiry_days` left are skipped. Exactly `expiry_days` is
            // still reported.
            if (certificate.days_left > limits.expiry_days)
                continue;
            // 0 days left reads as expiring, not expired; only a negative count is expired.
            const bool expired = certificate.days_left < 0;
            const std::string text =
                expired ? Fill_Text(texts[Fleet_Text::Finding_Certificate_Expired],
                                    {certificate.block, one.name, certificate.not_after})
                        : Fill_Text(texts[Fleet_Text::Finding_Certificate_Expires],
                                    {certificate.block, one.name, certificate.not_after,
                                     std::to_string(certificate.days_left)});
            Add(findings, Fleet_Finding_Kind::Certificate_Expiry, Fleet_Severity::Warning, {one.name}, text);
        }
}

void Shared_Server_Certificates(const std::vector<Fleet_Facts>& facts, const Text_Table& texts,
                                std::vector<Fleet_Finding>& findings)
{
    // Grouped by SHA-256 fingerprint. Configurations without a server certificate are left out.
    std::map<std::string, Names> holders;
    for (const Fleet_Facts& one : facts)
        if (!one.server_certificate.empty())
            holders[one.server_certificate].push_back(one.name);
    for (const auto& [fingerprint, names] : holders)
        if (names.size() > 1)
            Add(findings, Fleet_Finding_Kind::Shared_Server_Certificate, Fleet_Severity::Warning, names,
                Fill_Text(texts[Fleet_Text::Finding_Shared_Server_Certificate], {Joined(names), fingerprint}));
}

void Images_Out_Of_Date(const std::vector<Fleet_Facts>& facts, const Text_Table& texts,
                        std::vector<Fleet_Finding>& findings)
{
    for (const Fleet_Facts& one : facts) {
        // A missing "bin" is reported only when the configuration compiles. Not_Compiled and
        // Current never give a finding.
        if (one.bin == Bin_State::Differs)
            Add(findings, Fleet_Finding_Kind::Bin_Not_Current, Fleet_Severity::Warning, {one.name},
                Fill_Text(texts[Fleet_Text::Finding_Bin_Not_Current], {one.name}));
        else if (one.bin == Bin_State::Missing && one.compiles)
            Add(findings, Fleet_Finding_Kind::Bin_Not_Current, Fleet_Severity::Warning, {one.name},
                Fill_Text(texts[Fleet_Text::Finding_Bin_Missing], {one.name}));
        // Checked independently of the bin state, so one configuration can get both kinds of
        // finding.
        if (one.last_update == Last_Update_State::Differs)
            Add(findings, Fleet_Finding_Kind::Changed_Since_Update, Fleet_Severity::Warning, {one.name},
                Fill_Text(texts[Fleet_Text::Finding_Changed_Since_Update],
                          {one.name, one.last_update_time, one.last_update_address,
                           std::to_string(one.changes_since_update)}));
    }
}

} // namespace

// Each kind maps to a fixed JSON name. A value outside the enum gives "".
const char* Fleet_Finding_Name(Fleet_Finding_Kind kind)
{
    switch (kind) {
    case Fleet_Finding_Kind::Address_Conflict: return "address_conflict";
    case Fleet_Finding_Kind::Shared_Slave: return "shared_slave";
    case Fleet_Finding_Kind::Certificate_Expiry: return "certificate_expiry";
    case Fleet_Finding_Kind::Shared_Server_Certificate: return "shared_server_certificate";
    case Fleet_Finding_Kind::Bin_Not_Current: return "bin_not_current";
    case Fleet_Finding_Kind::Changed_Since_Update: return "changed_since_update";
    }
    return "";
}

std::vector<Fleet_Finding> Find_Fleet_Findings(const std::vector<Fleet_Facts>& facts, const Fleet_Limits& limits,
                                               const Text_Table& texts)
{
    std::vector<Fleet_Finding> findings;
    // The calls only fix the order within equal sort keys: stable_sort keeps it.
    Same_Own_Address(facts, &Fleet_Facts::iec61850_address, Fleet_Text::Finding_Same_IEC61850_Address, texts, findings);
    Same_Own_Address(facts, &Fleet_Facts::modbus_address, Fleet_Text::Finding_Same_Modbus_Address, texts, findings);
    Own_Address_As_Slave(facts, texts, findings);
    Shared_Slaves(facts, limits, texts, findings);
    Expiring_Certificates(facts, limits, texts, findings);
    Shared_Server_Certificates(facts, texts, findings);
    Images_Out_Of_Date(facts, texts, findings);
    std::stable_sort(findings.begin(), findings.end(), [](const Fleet_Finding& a, const Fleet_Finding& b) {
        // Sorted by kind in enum order, then by the whole sorted list of names compared
        // lexicographically, not only its first name.
        return a.kind != b.kind ? a.kind < b.kind : a.configurations < b.configurations;
    });
    return findings;
}
