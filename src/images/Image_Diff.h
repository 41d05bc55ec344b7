// Comparing two decoded configurations in the device's terms: one change per
// field that differs, records matched by their place in their group (the
// device knows them by it), added and removed records on the count's line.
// Derived fields (addresses, counts, the checksum) follow from others and
// are left out.
#pragma once
#include <string>
#include <vector>

#include "images/Image_Listing.h"

struct Image_Change {
    std::string record;   // "read rule 12 (Flow)", "read rules" for a count
    std::string field;    // "PollTime"; empty for a count
    std::string from;
    std::string to;
    std::string Line() const;   // "read rule 12 (Flow): PollTime 1000 -> 500"
};

std::vector<Image_Change> Diff_Images(const std::vector<Listed_Record>& a, const std::vector<Listed_Record>& b);
