// The inspection's results, and the inspection through the program's
// provider of OpenSSL (tls_check/Crypto.h).
#include "tls_check/Tls_Inspection.h"

#include <algorithm>
#include <iterator>

#include "tls_check/Crypto.h"

namespace {

// Every block that holds text, unreadable for `reason`.
Tls_Inspection Unreadable_Blocks(const Tls_Inputs& inputs, const std::string& reason)
{
    Tls_Inspection out;
    // Every input gets a block in the usual order; an empty one stays Empty with no finding.
    auto add = [&](const std::string& text, Tls_Source source) {
        Tls_Block_Info& info = out.blocks.emplace_back();
        info.source = source;
        if (text.empty())
            return;
        info.state = Tls_Block_Info::State::Unreadable;
        // Each non-empty block gets one Not_Parsed finding carrying the reason the provider is
        // missing.
        out.findings.push_back({Severity_Of(Tls_Problem::Not_Parsed), Tls_Problem::Not_Parsed, source, reason});
    };
    add(inputs.key, {Tls_Block::Key, 0});
    add(inputs.server_certificate, {Tls_Block::Server_Certificate, 0});
    add(inputs.root_certificate, {Tls_Block::Root_Certificate, 0});
    for (const Tls_Known_Row& row : inputs.known)
        add(row.certificate, {Tls_Block::Known_Certificate, row.row});
    return out;
}

} // namespace

Tls_Inspection Inspect_Tls(const Tls_Inputs& inputs, std::time_t now)
{
    const Crypto_Functions& crypto = Crypto();
    // Without a provider function every non-empty block is reported unreadable instead of being
    // inspected.
    if (!crypto.Inspect_Tls)
        return Unreadable_Blocks(inputs, crypto.Unavailable);
    return crypto.Inspect_Tls(inputs, now);
}

int Tls_Inspection::Count(Tls_Severity severity) const
{
    return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                          [&](const Tls_Finding& f) { return f.severity == severity; }));
}

const Tls_Block_Info* Tls_Inspection::Block(const Tls_Source& source) const
{
    // Linear search returning the first match; the pointer stays valid only while this inspection
    // is unchanged.
    for (const Tls_Block_Info& info : blocks)
        if (info.source == source)
            return &info;
    return nullptr;
}

std::vector<Tls_Finding> Tls_Inspection::Findings_Of(const Tls_Source& source) const
{
    std::vector<Tls_Finding> of;
    // A copy of the matching findings, in their stored order.
    std::copy_if(findings.begin(), findings.end(), std::back_inserter(of),
                 [&](const Tls_Finding& f) { return f.source == source; });
    return of;
}
