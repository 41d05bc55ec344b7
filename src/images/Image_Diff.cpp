// Records are grouped, matched by number within their group, and compared
// field by field; a group whose size changed gets one count line that names
// the records added or removed.
#include "images/Image_Diff.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

using Record_Key = std::pair<std::string, std::size_t>;

// Groups in the order they first appear in either listing.
std::vector<std::string> Group_Order(const std::vector<Listed_Record>& a, const std::vector<Listed_Record>& b)
{
    // Groups of `a` come first in their order, then those only `b` has; the linear search keeps
    // each group once.
    std::vector<std::string> order;
    for (const auto* list : {&a, &b})
        for (const Listed_Record& record : *list)
            if (std::find(order.begin(), order.end(), record.group) == order.end())
                order.push_back(record.group);
    return order;
}

std::map<std::size_t, const Listed_Record*> Group_Records(const std::vector<Listed_Record>& list,
                                                          const std::string& group)
{
    // Records are keyed by number, so they come out in ascending number order; if two records of a
    // group share a number, the later one wins. The pointers refer into `list` and must not
    // outlive it.
    std::map<std::size_t, const Listed_Record*> records;
    for (const Listed_Record& record : list)
        if (record.group == group)
            records[record.number] = &record;
    return records;
}

std::string Shown(const Listed_Field& field)
{
    return field.text ? Quoted_Text(field.shown) : field.shown;
}

void Diff_Fields(const Listed_Record& a, const Listed_Record& b, std::vector<Image_Change>& changes)
{
    // The title comes from `b`, so a changed label shows in its new form.
    const std::string title = b.Title();
    for (const Listed_Field& to : b.fields) {
        if (to.derived)
            continue;
        for (const Listed_Field& from : a.fields) {
            // Fields pair by key and differ by their compare text, so a secret or a summarised
            // text that changed is still caught even when its shown text stays the same. A key
            // missing from `a` yields no change.
            if (from.key != to.key || from.compare == to.compare)
                continue;
            std::string before = Shown(from), after = Shown(to);
            if (before == after)   // a secret, or a long text that changed past its summary
                after += " (other content)";
            changes.push_back({title, to.name, before, after});
        }
    }
}

std::string Names_Of(const std::map<std::size_t, const Listed_Record*>& side,
                     const std::map<std::size_t, const Listed_Record*>& other)
{
    std::string names;
    // With `side` holding 1, 2 and 3 labelled Flow, and `other` holding 1 and 2, the result is 3:
    // Flow.
    for (const auto& [number, record] : side) {
        if (other.count(number))
            continue;
        names += (names.empty() ? "" : ", ") + std::to_string(number);
        if (!record->label.empty())
            names += ": " + record->label;
    }
    return names;
}

void Diff_Group(const std::string& group, const std::vector<Listed_Record>& a, const std::vector<Listed_Record>& b,
                std::vector<Image_Change>& changes)
{
    const auto in_a = Group_Records(a, group);
    const auto in_b = Group_Records(b, group);
    const std::string added = Names_Of(in_b, in_a);
    const std::string removed = Names_Of(in_a, in_b);
    // If `a` has read rules 1 to 3 and `b` has 1 to 4, this adds one change whose Line() reads
    // read rules: 3 -> 4 (added 4).
    if (!added.empty() || !removed.empty()) {
        std::string note = added.empty() ? "" : "added " + added;
        if (!removed.empty())
            note += (note.empty() ? "" : "; ") + ("removed " + removed);
        changes.push_back({group, "", std::to_string(in_a.size()),
                           std::to_string(in_b.size()) + (note.empty() ? "" : " (" + note + ")")});
    }
    // Only numbers present on both sides are compared field by field; added and removed records
    // appear solely in the count line above.
    for (const auto& [number, record] : in_b)
        if (auto found = in_a.find(number); found != in_a.end())
            Diff_Fields(*found->second, *record, changes);
}

} // namespace

std::string Image_Change::Line() const
{
    return record + ": " + (field.empty() ? "" : field + " ") + from + " -> " + to;
}

std::vector<Image_Change> Diff_Images(const std::vector<Listed_Record>& a, const std::vector<Listed_Record>& b)
{
    std::vector<Image_Change> changes;
    for (const std::string& group : Group_Order(a, b))
        Diff_Group(group, a, b, changes);
    return changes;
}
