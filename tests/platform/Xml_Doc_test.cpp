// XML access: the first top-level node, the key lookup and raw saving.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/Xml_Doc.h"
#include "support/Temp_Folder.h"

TEST(Xml_Doc, FirstNodeIsWhateverComesFirst)
{
    pugi::xml_document doc;
    // First_Node takes the document's first child of any type, so a declaration or a comment wins
    // over the root element. Anything after the first node, such as the trailing comment, changes
    // nothing.
    ASSERT_TRUE(Load_Xml_Text(doc, "<?xml version=\"1.0\"?><Root/>").ok());
    EXPECT_EQ(First_Node(doc).type(), pugi::node_declaration);
    ASSERT_TRUE(Load_Xml_Text(doc, "<!-- c --><Root/>").ok());
    EXPECT_EQ(First_Node(doc).type(), pugi::node_comment);
    ASSERT_TRUE(Load_Xml_Text(doc, "<Other><a>1</a></Other><!--SW_VERSION = 1.003-->").ok());
    EXPECT_STREQ(First_Node(doc).name(), "Other");
}

TEST(Xml_Doc, KeyTextTakesTheFirstElementWithText)
{
    pugi::xml_document doc;
    ASSERT_TRUE(Load_Xml_Text(doc, "<R><A>1</A><A>2</A><B><x/></B><C></C><D> </D><E>line1\nline2</E>"
                                   "<F>a&amp;b</F><a>case</a></R>").ok());
    pugi::xml_node root = First_Node(doc);
    const Xml_Keys keys(root);   // the one-pass lookup answers as the search does
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"A", "1"}, {"B", std::nullopt} /* holds elements, not text */, {"C", ""}, {"D", " "},
        {"E", "line1\nline2"}, {"F", "a&b"}, {"Missing", std::nullopt}, {"a", "case"}, {"", std::nullopt}};
    // For every name, including the empty and the missing one, the search and the one-pass table
    // must agree. An empty element gives "" and a blank stays a blank. Entities come back decoded,
    // and names are matched case by case, so "a" finds only the lower-case element.
    for (const auto& [name, text] : cases) {
        EXPECT_EQ(Key_Text(root, name), text) << name;
        EXPECT_EQ(keys.Text(name), text) << name;
    }
}

TEST(Xml_Doc, KeyLookupKeepsTheFirstOfEachNameAmongOthers)
{
    pugi::xml_document doc;
    // Bare text, a comment and repeated names sit among the children to show they do not disturb
    // the lookup. AB must not be matched by the shorter name A.
    ASSERT_TRUE(Load_Xml_Text(doc, "<R><B><x/></B>text<Z>z</Z><!--c--><B>later</B><A>a1</A><A>a2</A><AB>ab</AB></R>")
                    .ok());
    const Xml_Keys keys(First_Node(doc));
    EXPECT_EQ(keys.Text("B"), std::nullopt);   // the first B holds elements: no later B is taken
    EXPECT_EQ(keys.Text("A"), "a1");
    EXPECT_EQ(keys.Text("AB"), "ab");
    EXPECT_EQ(keys.Text("Z"), "z");
    // A bare text node has no element name, so the word "text" finds nothing.
    EXPECT_EQ(keys.Text("text"), std::nullopt);
    // A null node must give an empty table that answers nothing, not a failure.
    EXPECT_EQ(Xml_Keys(pugi::xml_node()).Text("A"), std::nullopt);
}

TEST(Xml_Doc, ReportsMissingAndMalformedFiles)
{
    Temp_Folder folder;
    pugi::xml_document doc;
    // Each failure has its own status: a missing path, a parse error that comes with a message,
    // and a folder in the file's place.
    EXPECT_EQ(Load_Xml_File(doc, folder / "none.xml").status, Xml_Load_Status::Missing);
    Xml_Load_Result broken = Load_Xml_File(doc, folder.Write("bad.xml", "<a><b></a>"));
    EXPECT_EQ(broken.status, Xml_Load_Status::Not_Well_Formed);
    EXPECT_FALSE(broken.reason.empty());
    std::filesystem::create_directory(folder / "dir.xml");
    Xml_Load_Result folder_in_place = Load_Xml_File(doc, folder / "dir.xml");
    EXPECT_EQ(folder_in_place.status, Xml_Load_Status::Not_Readable);
    // The reason is the system's text for EISDIR, the error for a folder where a file was
    // expected.
    EXPECT_EQ(folder_in_place.reason, std::strerror(EISDIR));
    Xml_Load_Result empty = Load_Xml_File(doc, folder.Write("empty.xml", ""));
    // An empty file has no root element, so it counts as not well formed rather than missing.
    EXPECT_EQ(empty.status, Xml_Load_Status::Not_Well_Formed);
    ASSERT_TRUE(Load_Xml_File(doc, folder.Write("good.xml", "<a x=\"1\"/><!--c-->")).ok());
    EXPECT_STREQ(First_Node(doc).attribute("x").value(), "1");
    EXPECT_EQ(First_Node(doc).next_sibling().type(), pugi::node_comment);
}

TEST(Xml_Doc, SavesRawWithoutDeclarationAndKeepsAttributeLineBreaks)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("T");
    root.append_child("row").append_attribute("Cert").set_value("line1\nline2\r\n");
    // The version comment is appended at document level after the root, so it is saved as a
    // sibling of <T>.
    doc.append_child(pugi::node_comment).set_value(std::string(Sw_Version_Comment).c_str());
    Temp_Folder folder;
    // Saved raw, with no declaration, so the file must start with the root tag. XML attribute
    // normalisation turns a literal line break into a blank on reading, so the reread value proves
    // the breaks were written in a form that survives.
    ASSERT_TRUE(Save_Xml_File(doc, folder / "t.xml").ok);
    std::string text = Temp_Folder::Read(folder / "t.xml");
    EXPECT_EQ(text.find("<?xml"), std::string::npos);
    EXPECT_EQ(text.substr(0, 3), "<T>");
    pugi::xml_document reread;
    ASSERT_TRUE(Load_Xml_File(reread, folder / "t.xml").ok());
    EXPECT_STREQ(First_Node(reread).child("row").attribute("Cert").value(), "line1\nline2\r\n");
}

// What the parser alone would let through, and its well-formed neighbours.
TEST(Xml_Doc, RefusesEveryDocumentThatIsNotWellFormed)
{
    struct Case {
        const char* text;
        bool well_formed;
    };
    const Case cases[] = {
        {"<a/><b/>", false},                                                   // two top-level elements
        {"<a/>\n<<<<<<< HEAD\n", false},
        {"<a/>\n=======\n<b/>\n>>>>>>> branch\n", false},                      // merge-conflict tail
        {"<a/>\n=======\n", false},
        {"<a/>text<!--c-->", false},
        {"<a/><!--c-->text", false},
        {"<a/>\n>>>>>>> branch>", false},
        {"text<a/>", false},                                                  // text before the root
        {"<?xml version=\"1.0\"?>junk<a/>", false},
        {"<a/><?xml version=\"1.0\"?>", false},                                // declaration not first
        {"<a x=\"&#&#48;\"/>", false},                                        // broken character reference
        {"<a>&#&#48;</a>", false},
        {"<a>&#0;</a>", false},
        {"<a>&#xD800;</a>", false},
        {"<a>&#1114112;</a>", false},
        {"<a>&nbsp;</a>", false},                                              // no such entity declared
        {"<a>& b</a>", false},
        {"<a x='&amp' />", false},
        {"<a x=\"1\" x=\"2\"/>", false},                                      // the same attribute twice
        {"<a><row Port=\"1\" PollTime=\"2\" Position=\"3\" Port=\"4\"/></a>", false},
        {"<a><b><c k=\"1\" k=\"1\"/></b></a>", false},
        {"<!-- c --><a/>", true},                                              // a comment first: still fine
        {"<?pi x?><a/>", true},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE a>\n<a/>\n<!--SW_VERSION = 1.003-->\n", true},
        {"\xEF\xBB\xBF<a></a >", true},
        {"<a x=\"&amp;&lt;&gt;&quot;&apos;&#48;&#x30;\">&amp;<![CDATA[& <]]><!-- & --><?p & ?></a>", true},
        {"<a><row Port=\"1\" PollTime=\"2\" Position=\"3\" Swap=\"Y\" SwapWord=\"Y\"/></a><?pi ?>", true},
    };
    Temp_Folder folder;
    for (const Case& c : cases) {
        pugi::xml_document doc;
        Xml_Load_Result from_text = Load_Xml_Text(doc, c.text);
        // Loading from text and loading from a file must refuse exactly the same documents. The
        // file load must report Not_Well_Formed for them and give the same reason text.
        EXPECT_EQ(from_text.ok(), c.well_formed) << c.text << ": " << from_text.reason;
        Xml_Load_Result from_file = Load_Xml_File(doc, folder.Write("t.xml", c.text));
        EXPECT_EQ(from_file.status, c.well_formed ? Xml_Load_Status::Ok : Xml_Load_Status::Not_Well_Formed) << c.text;
        EXPECT_EQ(from_file.reason, from_text.reason) << c.text;
    }
}

// A reader that checks its rows itself: only those rows are left out of
// the check of repeated attributes, every other element keeps it.
TEST(Xml_Doc, RowsCheckedByTheirReaderAreLeftOutOfTheAttributeCheck)
{
    struct Case {
        const char* text;
        bool with_sections;
        bool loads;
    };
    const Case cases[] = {
        {"<T><row a=\"1\" a=\"2\"/></T>", false, true},
        {"<T><row a=\"1\"><x b=\"1\" b=\"2\"/></row></T>", false, false},   // below a row
        {"<T a=\"1\" a=\"2\"><row/></T>", false, false},                     // the table itself
        {"<T><S><row a=\"1\" a=\"2\"/></S><U><row a=\"1\"/></U></T>", true, true},
        {"<T><S/><S><row a=\"1\" a=\"2\"/></S></T>", true, false},           // a second section
        {"<T><V><row a=\"1\" a=\"2\"/></V></T>", true, false},               // no section of the reader
        {"<T><row a=\"1\" a=\"2\"/></T>", true, false},
        {"<!-- c --><T><row a=\"1\" a=\"2\"/></T>", false, false},           // the table is not the first node
    };
    std::string deep;   // nested far deeper than any stack of calls would hold
    for (int i = 0; i < 200000; ++i)
        deep += "<e>";
    deep += "<row k=\"1\" k=\"2\"/>";
    for (int i = 0; i < 200000; ++i)
        deep += "</e>";
    pugi::xml_document nested;
    // The repeated attribute lies 200000 levels down with no exemption for rows, so the check must
    // reach the bottom without exhausting the stack and must name the element in its reason.
    EXPECT_EQ(Load_Xml_Text(nested, deep).reason, "an attribute twice in <row>");
    const char* const sections[] = {"S", "U"};
    Temp_Folder folder;
    for (const Case& c : cases) {
        pugi::xml_document doc;
        // Without sections, rows directly under the first node are exempt from the
        // repeated-attribute check. With S and U, only rows directly inside the first S or U child
        // are exempt. Rows under the table itself, under a second S or under another element are
        // checked, as are elements below a row and the table's own attributes.
        const Rows_Checked_By_Reader rows{c.with_sections ? std::span<const char* const>(sections)
                                                          : std::span<const char* const>()};
        EXPECT_EQ(Load_Xml_File(doc, folder.Write("t.xml", c.text), rows).ok(), c.loads) << c.text;
        // Each case holds a repeated attribute somewhere, so the same file loaded without the
        // exemption is refused every time.
        EXPECT_FALSE(Load_Xml_File(doc, folder / "t.xml").ok()) << c.text;
    }
}

TEST(Xml_Doc, ReadsUtf16Files)
{
    Temp_Folder folder;
    // 22 bytes: a little-endian UTF-16 byte-order mark followed by ten two-byte units.
    const std::string utf16le("\xFF\xFE<\0a\0 \0x\0=\0\"\0\xE9\0\"\0/\0>\0", 22);
    pugi::xml_document doc;
    ASSERT_TRUE(Load_Xml_File(doc, folder.Write("w.xml", utf16le)).ok());
    // The one non-ASCII unit must come back as its UTF-8 form, since node values are read as
    // UTF-8.
    EXPECT_STREQ(First_Node(doc).attribute("x").value(), "\xC3\xA9");
    // Without the mark, the file must still be read as UTF-16. Appending another unit after the
    // root leaves stray text at top level, which is refused like the other trailing text above.
    ASSERT_TRUE(Load_Xml_File(doc, folder.Write("w2.xml", utf16le.substr(2))).ok());
    EXPECT_FALSE(Load_Xml_File(doc, folder.Write("w3.xml", utf16le + std::string("x\0", 2))).ok());
}
