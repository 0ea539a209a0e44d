// The project-file reader refuses what is not well-formed XML, also where the parser alone
// would let it pass, and skips what precedes the root.
#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "core/common/project_xml.h"

namespace zvz::test {
namespace {

struct Read_Case {
    const char* Name;
    std::string Bytes;
    bool Sound;
};

void PrintTo(const Read_Case& c, std::ostream* os)
{
    *os << c.Name;
}

// " n0=\"0\" n1=\"1\" ...": an element with more names than a row has.
std::string Many_Names(int count)
{
    std::string s;
    for (int k = 0; k < count; ++k)
        s += " n" + std::to_string(k) + "=\"" + std::to_string(k) + "\"";
    return s;
}

class Strict_Reader : public ::testing::TestWithParam<Read_Case> {};

TEST_P(Strict_Reader, RefusesWhatIsNotWellFormed)
{
    const Read_Case& c = GetParam();
    Temp_Folder dir;
    const std::string path = dir.Write("ParGen.xml", c.Bytes);
    Project_Xml xml;
    const Io_Result r = Load_Project_Xml(path, xml);
    EXPECT_EQ(r.Ok, c.Sound) << r.Error;
    if (c.Sound) {
        EXPECT_STREQ(xml.Root().name(), "Par_Gen");
    } else {
        EXPECT_EQ(r.Error.rfind("The file " + path + " is not a valid XML file: ", 0), 0u) << r.Error;
        EXPECT_FALSE(xml.Root());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Strict_Reader,
    ::testing::Values(
        Read_Case{"Plain", "<Par_Gen><A>1</A></Par_Gen><!--SW_VERSION = 2.002-->", true},
        Read_Case{"DeclarationCommentInstructionAhead",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c -->\n<?pi x?>\n<Par_Gen/>\n", true},
        Read_Case{"DocumentTypeAhead", "<!DOCTYPE Par_Gen [<!ENTITY a \"&#38;\">]><Par_Gen/>", true},
        Read_Case{"References", "<Par_Gen a=\"&lt;&amp;&#x41;&#65;\">&gt;&quot;&apos;&#x10FFFF;</Par_Gen>", true},
        Read_Case{"AmpersandInCommentCdataInstruction",
                  "<!-- & --><Par_Gen><![CDATA[ & &#0; ]]><?pi & ?></Par_Gen><!-- &#0; -->", true},
        Read_Case{"BareAmpersandInText", "<Par_Gen>a & b</Par_Gen>", false},
        Read_Case{"BareAmpersandInAttribute", "<Par_Gen a=\"R&D\"/>", false},
        Read_Case{"UnknownEntity", "<Par_Gen>&nbsp;</Par_Gen>", false},
        Read_Case{"AmpersandAtEnd", "<Par_Gen/>&", false},
        Read_Case{"ReferenceToNul", "<Par_Gen>&#0;</Par_Gen>", false},
        Read_Case{"HexReferenceToNul", "<Par_Gen a=\"&#x0;\"/>", false},
        Read_Case{"ReferenceToControl", "<Par_Gen>&#1;</Par_Gen>", false},
        Read_Case{"ReferenceBeyondUnicode", "<Par_Gen>&#x110000;</Par_Gen>", false},
        Read_Case{"DuplicateAttribute", "<Par_Gen><row a=\"1\" b=\"2\" a=\"3\"/></Par_Gen>", false},
        // The rows before an element show names it may repeat, but never let a repeat pass.
        Read_Case{"AlikeRows", "<Par_Gen><row a=\"1\" b=\"2\"/><row a=\"3\" b=\"4\"/><row b=\"5\" a=\"6\"/></Par_Gen>",
                  true},
        Read_Case{"DuplicateAfterAlikeRow",
                  "<Par_Gen><row a=\"1\" b=\"2\" c=\"3\"/><row a=\"1\" b=\"2\" a=\"3\"/></Par_Gen>", false},
        Read_Case{"DuplicateBeyondAlikeNames",
                  "<Par_Gen><row a=\"1\" b=\"2\"/><row a=\"1\" b=\"2\" a=\"3\"/></Par_Gen>", false},
        Read_Case{"DuplicateInFewerNames", "<Par_Gen><row a=\"1\" b=\"2\" c=\"3\"/><row a=\"1\" a=\"2\"/></Par_Gen>",
                  false},
        Read_Case{"DuplicateAfterEmptyElement", "<Par_Gen><row/><row a=\"1\" a=\"2\"/></Par_Gen>", false},
        Read_Case{"DuplicateAfterManyNames",
                  "<Par_Gen><row" + Many_Names(40) + "/><row" + Many_Names(40) + " n7=\"x\"/></Par_Gen>", false},
        Read_Case{"ManyNames", "<Par_Gen><row" + Many_Names(40) + "/><row" + Many_Names(40) + "/></Par_Gen>", true},
        Read_Case{"DuplicateAttributeInDeclaration", "<?xml version=\"1.0\" a=\"1\" a=\"2\"?><Par_Gen/>", false},
        Read_Case{"TwoRoots", "<Par_Gen/><Par_Gen/>", false}, Read_Case{"TextAfterRoot", "<Par_Gen/>x", false},
        Read_Case{"TextBeforeRoot", "x<Par_Gen/>", false},
        Read_Case{"CdataAfterRoot", "<Par_Gen/><![CDATA[x]]>", false},
        Read_Case{"DeclarationAfterRoot", "<Par_Gen/><?xml version=\"1.0\"?>", false},
        Read_Case{"OnlyAComment", "<!-- nothing -->", false}, Read_Case{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace zvz::test

namespace zvz::test {
namespace {

// An element repeats the names of the one before only when each name is the same whole name:
// one that differs in its first or last byte, stops a byte short or runs a byte on is new,
// whatever the names' length (they are compared a word at a time).
TEST(Strict_Reader_Names, SameOnlyWhenEveryNameIsTheSame)
{
    for (std::size_t length = 1; length <= 20; ++length) {
        std::string name;
        for (std::size_t k = 0; k < length; ++k)
            name += static_cast<char>('a' + k % 26);
        std::string last_changed = name;
        last_changed.back() = 'Z';
        std::string first_changed = name;
        first_changed.front() = 'Z';
        const std::string shorter = length > 1 ? name.substr(0, length - 1) : "Z";
        const std::string variants[] = {name, last_changed, name, first_changed, name, shorter, name, name + "z", name};
        // Each name twice in a row: the second element repeats the first, the first is new.
        std::string bytes = "<Par_Gen>";
        for (const std::string& v : variants)
            bytes += "<e " + v + "=\"1\" tail=\"2\"/><e " + v + "=\"3\" tail=\"4\"/>";
        bytes += "</Par_Gen>";
        pugi::xml_document doc;
        Name_Runs runs;
        ASSERT_TRUE(Parse_Project_Xml("ParGen.xml", bytes, doc, &runs).Ok) << length;
        std::size_t k = 0;
        for (pugi::xml_node e = Document_Root(doc).first_child(); e; e = e.next_sibling(), ++k) {
            std::size_t hint = 0;
            const Name_Runs::Node* kept = runs.Find(e, hint);
            ASSERT_NE(kept, nullptr) << "length " << length << ", element " << k + 1;
            EXPECT_EQ(kept->Same_As_Before, k % 2 == 1) << "length " << length << ", element " << k + 1;
        }
        EXPECT_EQ(k, 2 * std::size(variants));
    }
}

} // namespace
} // namespace zvz::test
