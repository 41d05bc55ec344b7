// Laying the three lanes over the array. Each lane's footprints are ordered
// by their first bit (a counting sort by byte, then the few rows that start
// in one byte put in bit order), and one sweep per pair of lanes meets every
// two footprints that share a bit, so the work grows with rows + bytes +
// pairs found, never with rows squared unless that many rows collide. The
// picture's cells come from one difference array per lane over the bytes a
// row covers whole, plus bit masks for the bytes it covers in part.
#include "data_map/Data_Array_Map.h"

#include <algorithm>

namespace {

// The part of a footprint inside the array, with the footprint's index.
struct Span {
    std::int64_t First = 0;
    std::int64_t Last = 0;
    std::size_t Index = 0;
};

using Lane_Spans = std::array<std::vector<Span>, Map_Lane_Count>;

std::size_t Byte_Index(std::int64_t bit)
{
    return static_cast<std::size_t>(bit / 8);
}

// Each lane's spans ordered by first bit, equal starts in footprint order.
Lane_Spans Sorted_Spans(const std::vector<Footprint>& footprints)
{
    constexpr std::size_t bytes = Data_Array_Bytes;
    std::vector<std::uint32_t> slot(Map_Lane_Count * bytes + 1, 0);
    std::size_t mapped = 0;
    for (const Footprint& footprint : footprints)
        if (const Bit_Range bits = footprint.Mapped_Bits(); !bits.Empty()) {
            ++slot[Lane_Index(footprint.Lane) * bytes + Byte_Index(bits.First) + 1];
            ++mapped;
        }
    for (std::size_t i = 1; i < slot.size(); ++i)
        slot[i] += slot[i - 1];
    std::vector<Span> by_byte(mapped);
    for (std::size_t i = 0; i < footprints.size(); ++i)
        if (const Bit_Range bits = footprints[i].Mapped_Bits(); !bits.Empty())
            by_byte[slot[Lane_Index(footprints[i].Lane) * bytes + Byte_Index(bits.First)]++] = {bits.First,
                                                                                                bits.Last, i};
    Lane_Spans lanes;
    std::size_t from = 0;
    for (int lane = 0; lane < Map_Lane_Count; ++lane) {
        const std::size_t to = slot[(lane + 1) * bytes - 1];
        std::vector<Span>& sorted = lanes[lane];
        sorted.assign(by_byte.begin() + static_cast<std::ptrdiff_t>(from),
                      by_byte.begin() + static_cast<std::ptrdiff_t>(to));
        // Only rows starting in the same byte are out of order: few moves.
        for (std::size_t i = 1; i < sorted.size(); ++i)
            for (std::size_t j = i; j > 0 && sorted[j - 1].First > sorted[j].First; --j)
                std::swap(sorted[j - 1], sorted[j]);
        from = to;
    }
    return lanes;
}

// Drops the spans that ended before `span` starts and calls meet(other) for
// the others, which share a bit with it (all of them started no later).
template <typename Meet>
void Pass_Active(std::vector<const Span*>& active, const Span& span, Meet meet)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active.size(); ++i) {
        if (active[i]->Last < span.First)
            continue;
        meet(*active[i]);
        active[kept++] = active[i];
    }
    active.resize(kept);
}

// Calls meet(earlier, later) for every two spans of one sorted lane that
// share a bit. Each visit of the active list either meets or drops a span.
template <typename Meet>
void Pairs_Within(const std::vector<Span>& sorted, Meet meet)
{
    std::vector<const Span*> active;
    for (const Span& span : sorted) {
        Pass_Active(active, span, [&](const Span& other) { meet(other, span); });
        active.push_back(&span);
    }
}

// Calls meet(a, b) for every span a of one sorted lane and b of another
// that share a bit: the lanes are merged by first bit, and each span meets
// the other lane's active spans. For each a, its b come in first-bit order.
template <typename Meet>
void Pairs_Across(const std::vector<Span>& a_sorted, const std::vector<Span>& b_sorted, Meet meet)
{
    std::vector<const Span*> active_a, active_b;
    std::size_t ai = 0, bi = 0;
    while (ai < a_sorted.size() || bi < b_sorted.size()) {
        if (bi == b_sorted.size() || (ai < a_sorted.size() && a_sorted[ai].First <= b_sorted[bi].First)) {
            const Span& a = a_sorted[ai++];
            Pass_Active(active_b, a, [&](const Span& b) { meet(a, b); });
            active_a.push_back(&a);
        } else {
            const Span& b = b_sorted[bi++];
            Pass_Active(active_a, b, [&](const Span& a) { meet(a, b); });
            active_b.push_back(&b);
        }
    }
}

// What one lane covers, byte by byte: a difference array over the bytes its
// rows cover whole, and for bytes covered in part the bits covered and
// whether two rows' bits met there.
class Lane_Bytes {
public:
    Lane_Bytes() : whole_(Data_Array_Bytes + 1, 0), part_(Data_Array_Bytes, 0), clash_(Data_Array_Bytes, 0) {}

    void Add(const Span& span)
    {
        std::size_t first = Byte_Index(span.First), last = Byte_Index(span.Last);
        const auto first_mask = static_cast<std::uint8_t>(0xFFu << (span.First % 8));
        const auto last_mask = static_cast<std::uint8_t>(0xFFu >> (7 - span.Last % 8));
        if (first == last) {
            Add_Part(first, first_mask & last_mask);
            return;
        }
        if (first_mask != 0xFF)
            Add_Part(first++, first_mask);
        if (last_mask != 0xFF)
            Add_Part(last--, last_mask);
        if (first <= last) {
            ++whole_[first];
            --whole_[last + 1];
        }
    }

    // Walks the bytes in order; `cell` gets each byte's covered bits and overlap.
    template <typename Cell>
    void Walk(Cell cell) const
    {
        std::int32_t depth = 0;
        for (std::size_t b = 0; b < part_.size(); ++b) {
            depth += whole_[b];
            const std::uint8_t covered = depth > 0 ? 0xFF : part_[b];
            cell(b, covered, depth > 1 || (depth > 0 && part_[b] != 0) || clash_[b] != 0);
        }
    }

private:
    void Add_Part(std::size_t byte, std::uint8_t mask)
    {
        clash_[byte] |= part_[byte] & mask;
        part_[byte] |= mask;
    }

    std::vector<std::int32_t> whole_;
    std::vector<std::uint8_t> part_;
    std::vector<std::uint8_t> clash_;
};

// Bits set in each byte value (a table: the build targets processors
// without a population-count instruction).
constexpr std::array<std::uint8_t, 256> Bit_Counts = [] {
    std::array<std::uint8_t, 256> counts{};
    for (std::size_t value = 1; value < counts.size(); ++value)
        counts[value] = static_cast<std::uint8_t>(counts[value / 2] + (value & 1));
    return counts;
}();

// Two read rules over one bit fight over it (the last poll wins), and two
// variables over one bit read the same data as two things: both are
// findings. Two write rules that drain the same bits only send the same data
// to two places (often to two slaves), which is what they are for: no
// finding, and so the picture does not mark it either.
bool Overlap_Is_Finding(int lane)
{
    return lane != Lane_Index(Map_Lane::Write);
}

std::vector<Byte_Cell> Byte_Cells(const Lane_Spans& lanes)
{
    std::vector<Byte_Cell> cells(static_cast<std::size_t>(Data_Array_Bytes));
    std::vector<std::array<std::uint8_t, Map_Lane_Count>> covered(cells.size());
    for (int lane = 0; lane < Map_Lane_Count; ++lane) {
        Lane_Bytes bytes;
        for (const Span& span : lanes[lane])
            bytes.Add(span);
        bytes.Walk([&](std::size_t b, std::uint8_t bits, bool overlap) {
            covered[b][lane] = bits;
            cells[b].Bits_Used[lane] = Bit_Counts[bits];
            cells[b].Overlap[lane] = overlap && Overlap_Is_Finding(lane);
        });
    }
    for (std::size_t b = 0; b < cells.size(); ++b) {
        const auto& bits = covered[b];
        cells[b].Unconnected = (bits[Lane_Index(Map_Lane::Variables)]
                                & ~(bits[Lane_Index(Map_Lane::Read)] | bits[Lane_Index(Map_Lane::Write)]))
                               != 0;
    }
    return cells;
}

// The rules of one lane each variable meets (in first-bit order), and
// whether each rule meets a variable; both by footprint index.
struct Lane_Meetings {
    std::vector<std::vector<std::size_t>> Rules_Of_Variable;
    std::vector<bool> Rule_Used;
};

Lane_Meetings Meetings(const Lane_Spans& lanes, Map_Lane rules, std::size_t footprint_count)
{
    Lane_Meetings meetings;
    meetings.Rules_Of_Variable.resize(footprint_count);
    meetings.Rule_Used.assign(footprint_count, false);
    Pairs_Across(lanes[Lane_Index(Map_Lane::Variables)], lanes[Lane_Index(rules)],
                 [&](const Span& variable, const Span& rule) {
                     meetings.Rules_Of_Variable[variable.Index].push_back(rule.Index);
                     meetings.Rule_Used[rule.Index] = true;
                 });
    return meetings;
}

// How many bits of `variable` the rules (in first-bit order) cover together.
std::int64_t Covered_Bits(const std::vector<Footprint>& footprints, const std::vector<std::size_t>& rules,
                          Bit_Range variable)
{
    std::int64_t covered = 0, reached = variable.First - 1;
    for (std::size_t rule : rules) {
        const Bit_Range bits = footprints[rule].Mapped_Bits();
        const std::int64_t from = std::max(bits.First, reached + 1), to = std::min(bits.Last, variable.Last);
        if (to >= from) {
            covered += to - from + 1;
            reached = to;
        }
    }
    return covered;
}

}   // namespace

Bit_Range Inside_Array(Bit_Range bits)
{
    return {std::max<std::int64_t>(bits.First, 0), std::min<std::int64_t>(bits.Last, Data_Array_Bits - 1)};
}

Severity Severity_Of(Finding_Kind kind)
{
    switch (kind) {
    case Finding_Kind::Outside_Array:
        return Severity::Error;
    case Finding_Kind::Unused_Rule:
        return Severity::Note;
    default:
        return Severity::Warning;
    }
}

namespace {

// One analysis: the lanes ordered and met, then the findings kind by kind
// in the order the map lists them.
class Analysis {
public:
    explicit Analysis(Data_Array_Map& map)
        : map_(map), footprints_(map.Footprints), lanes_(Sorted_Spans(footprints_)),
          meetings_{Meetings(lanes_, Map_Lane::Read, footprints_.size()),
                    Meetings(lanes_, Map_Lane::Write, footprints_.size())}
    {
    }

    void Run()
    {
        // About one finding a row is usual (most rules serve no variable in
        // a configuration that is being built); this saves the regrowing.
        map_.Findings.reserve(footprints_.size());
        map_.Finding_Rows.reserve(2 * footprints_.size());
        map_.Bytes = Byte_Cells(lanes_);
        for (std::size_t i = 0; i < footprints_.size(); ++i)
            if (footprints_[i].Outside())
                Add(Finding_Kind::Outside_Array, footprints_[i].Bits, {i});
        Add_Overlaps(Map_Lane::Read, Finding_Kind::Read_Overlap);
        Add_Overlaps(Map_Lane::Variables, Finding_Kind::Variable_Overlap);
        for (std::size_t i = 0; i < footprints_.size(); ++i)
            if (Is_Variable(i) && !footprints_[i].Mapped_Bits().Empty() && !Served(i, Map_Lane::Read)
                && !Served(i, Map_Lane::Write))
                Add(Finding_Kind::Not_Connected, footprints_[i].Mapped_Bits(), {i});
        for (std::size_t i = 0; i < footprints_.size(); ++i)
            if (Is_Variable(i))
                for (Map_Lane lane : {Map_Lane::Read, Map_Lane::Write})
                    Partly_Covered(i, lane);
        for (std::size_t i = 0; i < footprints_.size(); ++i)
            if (!Is_Variable(i) && !footprints_[i].Mapped_Bits().Empty() && !Used(i))
                Add(Finding_Kind::Unused_Rule, footprints_[i].Mapped_Bits(), {i});
    }

private:
    static int Side(Map_Lane lane) { return lane == Map_Lane::Read ? 0 : 1; }
    bool Is_Variable(std::size_t i) const { return footprints_[i].Lane == Map_Lane::Variables; }
    bool Used(std::size_t rule) const { return meetings_[Side(footprints_[rule].Lane)].Rule_Used[rule]; }
    const std::vector<std::size_t>& Rules_Of(std::size_t variable, Map_Lane lane) const
    {
        return meetings_[Side(lane)].Rules_Of_Variable[variable];
    }
    bool Served(std::size_t variable, Map_Lane lane) const { return !Rules_Of(variable, lane).empty(); }

    void Add(Finding_Kind kind, Bit_Range bits, std::initializer_list<std::size_t> rows, Map_Lane lane = {})
    {
        Map_Finding finding{kind, bits, lane, static_cast<std::uint32_t>(map_.Finding_Rows.size()),
                            static_cast<std::uint32_t>(rows.size())};
        map_.Finding_Rows.insert(map_.Finding_Rows.end(), rows);
        map_.Findings.push_back(finding);
    }

    void Add_Overlaps(Map_Lane lane, Finding_Kind kind)
    {
        Pairs_Within(lanes_[Lane_Index(lane)], [&](const Span& a, const Span& b) {
            Add(kind, {std::max(a.First, b.First), std::min(a.Last, b.Last)},
                {std::min(a.Index, b.Index), std::max(a.Index, b.Index)});
        });
    }

    // The rules of a lane touch the variable but leave some of its bits uncovered.
    void Partly_Covered(std::size_t variable, Map_Lane lane)
    {
        const std::vector<std::size_t>& rules = Rules_Of(variable, lane);
        const Bit_Range bits = footprints_[variable].Mapped_Bits();
        if (rules.empty() || Covered_Bits(footprints_, rules, bits) == bits.Size())
            return;
        Add(Finding_Kind::Partly_Covered, bits, {variable}, lane);
        const std::size_t first_rule = map_.Finding_Rows.size();
        map_.Finding_Rows.insert(map_.Finding_Rows.end(), rules.begin(), rules.end());
        std::sort(map_.Finding_Rows.begin() + static_cast<std::ptrdiff_t>(first_rule), map_.Finding_Rows.end());
        map_.Findings.back().Rows_Count += static_cast<std::uint32_t>(rules.size());
    }

    Data_Array_Map& map_;
    const std::vector<Footprint>& footprints_;
    Lane_Spans lanes_;
    std::array<Lane_Meetings, 2> meetings_;
};

// The map keeps its own copy of the labels, all in one buffer.
void Own_Labels(Data_Array_Map& map)
{
    std::size_t size = 0;
    for (const Footprint& footprint : map.Footprints)
        size += footprint.Label.size();
    map.Label_Texts.resize(size);
    char* next = map.Label_Texts.data();
    for (Footprint& footprint : map.Footprints) {
        std::copy(footprint.Label.begin(), footprint.Label.end(), next);
        footprint.Label = std::string_view(next, footprint.Label.size());
        next += footprint.Label.size();
    }
}

}   // namespace

Data_Array_Map Build_Data_Array_Map(std::vector<Footprint> footprints)
{
    Data_Array_Map map;
    map.Footprints = std::move(footprints);
    Own_Labels(map);
    Analysis(map).Run();
    return map;
}

std::span<const std::size_t> Data_Array_Map::Rows_Of(const Map_Finding& finding) const
{
    return std::span<const std::size_t>(Finding_Rows).subspan(finding.Rows_Start, finding.Rows_Count);
}

Finding_Counts Data_Array_Map::Counts() const
{
    Finding_Counts counts;
    for (const Map_Finding& finding : Findings) {
        switch (Severity_Of(finding.Kind)) {
        case Severity::Error: ++counts.Errors; break;
        case Severity::Warning: ++counts.Warnings; break;
        case Severity::Note: ++counts.Notes; break;
        }
    }
    return counts;
}

std::vector<std::size_t> Data_Array_Map::Rows_At_Byte(int byte) const
{
    const Bit_Range cell{std::int64_t{byte} * 8, std::int64_t{byte} * 8 + 7};
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < Footprints.size(); ++i) {
        const Bit_Range bits = Footprints[i].Mapped_Bits();
        if (!bits.Empty() && bits.First <= cell.Last && bits.Last >= cell.First)
            rows.push_back(i);
    }
    return rows;
}
