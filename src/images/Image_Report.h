// The reports of inspect and diff as text lines or JSON: every record with
// its fields, or every change, and a summary line last.
#pragma once
#include <string>
#include <vector>

#include "images/Image_Diff.h"
#include "images/Image_Listing.h"
#include "images/Image_Source.h"

std::string Inspect_Text(const Image_Source& source, const std::vector<Listed_Record>& records);
std::string Inspect_Json(const Image_Source& source, const std::vector<Listed_Record>& records);

// "12 changes" / "no changes".
std::string Change_Count_Text(std::size_t count);

// The images of both sources are byte for byte the same.
bool Same_Images(const Image_Source& a, const Image_Source& b);

std::string Diff_Text(const Image_Source& a, const Image_Source& b, const std::vector<Image_Change>& changes);
std::string Diff_Json(const Image_Source& a, const Image_Source& b, const std::vector<Image_Change>& changes);
