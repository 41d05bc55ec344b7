// The image reader over arbitrary bytes: the input's first two bytes give
// the length of bank1.bin (little-endian), the bytes after them are bank1.bin
// and then bank2.bin. A bank 1 of exactly 2048 bytes gets its checksum set,
// so that inputs reach past it into the fields and bank 2. Whatever decodes
// is also listed and compared: with itself, which must find no change, and
// with a copy in which one field (picked by the input's last byte) holds
// other content, which must find exactly that change.
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "compiler/Le_Bytes.h"
#include "compiler/Par_Block.h"
#include "images/Bank_Reader.h"
#include "images/Image_Diff.h"
#include "images/Image_Listing.h"

namespace {

struct Field_Place {
    std::size_t record = 0;
    std::size_t field = 0;
};

// The compared fields (not derived) of the listing, in order.
std::vector<Field_Place> Compared_Fields(const std::vector<Listed_Record>& listing)
{
    std::vector<Field_Place> places;
    for (std::size_t r = 0; r < listing.size(); ++r)
        for (std::size_t f = 0; f < listing[r].fields.size(); ++f)
            if (!listing[r].fields[f].derived)
                places.push_back({r, f});
    return places;
}

// One field given other content must come out as one change, named by its
// record and field.
void Check_One_Planted_Change(const std::vector<Listed_Record>& listing, std::uint8_t pick)
{
    const std::vector<Field_Place> places = Compared_Fields(listing);
    if (places.empty())
        return;
    const Field_Place place = places[pick % places.size()];
    std::vector<Listed_Record> changed = listing;
    Listed_Field& field = changed[place.record].fields[place.field];
    field.compare += '\x01';
    const std::vector<Image_Change> changes = Diff_Images(listing, changed);
    if (changes.size() != 1 || changes[0].record != changed[place.record].Title() || changes[0].field != field.name)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t bank1_length = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    std::vector<std::uint8_t> bank1(data + 2, data + 2 + bank1_length);
    std::span<const std::uint8_t> bank2(data + 2 + bank1_length, size - 2 - bank1_length);
    if (bank1.size() == Par_Block_Size) {
        Par_Block block;
        std::copy(bank1.begin(), bank1.end(), block.Bytes.begin());
        Put_U32(bank1, Par_Offset::Checksum, Par_Block_Checksum(block));
    }
    Bank_Read_Result read = Read_Bank_Images(bank1, bank2);
    if (!read)
        return 0;
    const auto listing = List_Images(read.records, {});
    if (!Diff_Images(listing, listing).empty())
        std::abort();
    Check_One_Planted_Change(listing, data[size - 1]);
    return 0;
}
