// The gaps the rules leave in a partly covered variable.
#include "data_map/Map_Gaps.h"

#include <algorithm>

#include "data_map/Map_Text.h"
#include "localisation/Lang_Text.h"
#include "localisation/Text_Fill.h"

std::vector<Bit_Range> Uncovered_Bits(const Data_Array_Map& map, const Map_Finding& finding)
{
    // Only a Partly_Covered finding with a non-empty range has gaps. Every other finding yields no
    // ranges.
    if (finding.Kind != Finding_Kind::Partly_Covered || finding.Bits.Empty())
        return {};
    // The rules' parts inside the variable, in place order.
    std::vector<Bit_Range> covered;
    const std::span<const std::size_t> rows = map.Rows_Of(finding);
    // Starts at 1 because row 0 of a finding is the variable itself. Map_Text's Covering_Rules
    // treats index 0 the same way; the rows after it are the covering rules.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Bit_Range bits = map.Footprints[rows[i]].Mapped_Bits();
        // Each rule is clipped to the variable, so parts of the rule outside it don't count.
        const Bit_Range inside{std::max(bits.First, finding.Bits.First), std::min(bits.Last, finding.Bits.Last)};
        if (!inside.Empty())
            covered.push_back(inside);
    }
    std::sort(covered.begin(), covered.end(), [](const Bit_Range& a, const Bit_Range& b) { return a.First < b.First; });
    std::vector<Bit_Range> gaps;
    // This is a sweep over the sorted parts. For a variable at bits 160-191 covered by 160-175 and
    // 184-191, it yields the single gap 176-183. Overlapping parts only move `next` forward.
    std::int64_t next = finding.Bits.First;   // the first bit not yet known to be covered
    for (const Bit_Range& range : covered) {
        if (range.First > next)
            gaps.push_back({next, range.First - 1});
        next = std::max(next, range.Last + 1);
    }
    if (next <= finding.Bits.Last)
        gaps.push_back({next, finding.Bits.Last});
    return gaps;
}

std::string Missing_Text(const Data_Array_Map& map, const Map_Finding& finding, const Text_Table& texts)
{
    std::string ranges;
    for (const Bit_Range& gap : Uncovered_Bits(map, finding))
        ranges += (ranges.empty() ? "" : ", ") + Range_Text(gap, texts);
    // Gives an empty string, not a filled-in Missing pattern, when no gap is found.
    return ranges.empty() ? ranges : Fill_Text(texts[Data_Map_Text::Missing], {ranges});
}
