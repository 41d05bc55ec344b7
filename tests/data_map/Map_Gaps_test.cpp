// What a partly covered variable misses: gaps before, between and after
// the rules that cover it, in bytes and in bits, and nothing for the other
// kinds of finding.
#include <gtest/gtest.h>

#include <algorithm>

#include "Map_Fixture.h"
#include "data_map/Map_Gaps.h"

namespace {

const std::string HR = "Holding Register";
const std::string CS = "Coil Status";

// Missing_Text lists the parts of a partly covered variable that no rule covers, each as its own
// range.
TEST(Map_Gaps, NameTheBytesNoRuleCovers)
{
    struct Case {
        const char* what;
        Map_Configuration configuration;
        const char* missing;
    };
    // Worked case: rules at bytes 3-4 and 4-5 against a variable at 2-9 leave byte 2 and bytes
    // 6-9; the shared byte 4 counts once. Coils from bit 2 with 3 points cover bits 2-4 of byte 0,
    // leaving 0-1 and 5-7.
    const Case cases[] = {
        {"after the rule", {{{HR, "2", "1", "", "r"}}, {}, {{"Int", "4", "2", "", "v"}}}, "missing: bytes 4-5"},
        {"before the rule", {{{HR, "4", "1", "", "r"}}, {}, {{"Int", "4", "2", "", "v"}}}, "missing: bytes 2-3"},
        {"between two rules",
         {{{HR, "0", "1", "", "a"}, {HR, "6", "1", "", "b"}}, {}, {{"Float", "8", "0", "", "v"}}},
         "missing: bytes 2-5"},
        {"on both sides, overlapping rules counted once",
         {{{HR, "3", "1", "", "a"}, {HR, "4", "1", "", "b"}}, {}, {{"Float", "8", "2", "", "v"}}},
         "missing: byte 2, bytes 6-9"},
        {"bits", {{{CS, "0", "3", "2", "r"}}, {}, {{"Int", "1", "0", "", "v"}}},
         "missing: bits 0-1 of byte 0, bits 5-7 of byte 0"},
        {"drained in part", {{}, {{HR, "2", "1", "", "w"}}, {{"Int", "4", "2", "", "v"}}}, "missing: bytes 4-5"},
    };
    const Text_Table texts = English();
    for (const Case& c : cases) {
        Map_Sources sources;
        Fill_Sources(sources, c.configuration);
        const Data_Array_Map map = Map_Of(sources);
        // Takes the first Partly_Covered finding; each case is built to have one.
        const auto partly = std::find_if(map.Findings.begin(), map.Findings.end(), [](const Map_Finding& finding) {
            return finding.Kind == Finding_Kind::Partly_Covered;
        });
        // ASSERT stops the case before *partly is dereferenced at end().
        ASSERT_NE(partly, map.Findings.end()) << c.what;
        EXPECT_EQ(Missing_Text(map, *partly, texts), c.missing) << c.what;
    }
}

TEST(Map_Gaps, OtherFindingsMissNothing)
{
    Map_Sources sources;
    // Two rules over bytes 0-1 and an unconnected variable at 40 give findings, but none of kind
    // Partly_Covered.
    Fill_Sources(sources, {{{HR, "0", "1", "", "a"}, {HR, "0", "1", "", "b"}}, {}, {{"Int", "2", "40", "", "v"}}});
    const Data_Array_Map map = Map_Of(sources);
    ASSERT_FALSE(map.Findings.empty());
    for (const Map_Finding& finding : map.Findings) {
        // For every finding kind other than Partly_Covered, the gap list is empty and the missing
        // text is the empty string.
        EXPECT_TRUE(Uncovered_Bits(map, finding).empty());
        EXPECT_EQ(Missing_Text(map, finding, English()), "");
    }
}

}   // namespace
