/*
 * Tests the settings file in three ways: seven values written and read back, the exact element
 * layout the writer produces, and how the reader treats files found on disk. Those files range
 * from complete, indented or prefixed ones to malformed, empty or binary ones. Each value falls
 * back to its default when it is not found where expected. Settings_Values is compared whole, and
 * the PrintTo in zvz makes a failed comparison readable. Values builds one from its seven fields
 * in declaration order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/app/settings.h"
#include "../support/temp_folder.h"

using zvz::Settings_Values;

namespace zvz {
// Found by argument lookup, so failures show the values instead of bytes.
void PrintTo(const Settings_Values& v, std::ostream* os)
{
    *os << '{' << v.Project_Name << '|' << v.Last_IP_Address << '|' << v.Language << '|' << v.Enable_Internet
        << v.Enable_Update << v.Enable_Jump_Field_Tables << v.Double_Click_Auto_Size << '}';
}
} // namespace zvz

namespace {

// Arguments follow field order: the three texts, then internet, update, jump and auto-size.
Settings_Values Values(std::string project, std::string ip, std::string language, bool internet, bool update, bool jump,
                       bool auto_size)
{
    Settings_Values v;
    v.Project_Name = std::move(project);
    v.Last_IP_Address = std::move(ip);
    v.Language = std::move(language);
    v.Enable_Internet = internet;
    v.Enable_Update = update;
    v.Enable_Jump_Field_Tables = jump;
    v.Double_Click_Auto_Size = auto_size;
    return v;
}

// ---- written and read back -------------------------------------------------------------

class Settings_Round_Trip : public ::testing::TestWithParam<Settings_Values> {};

// Each case is written to a fresh file and read back. All seven fields must compare equal.
TEST_P(Settings_Round_Trip, GivesTheSameSevenValues)
{
    zvz::test::Temp_Folder dir;
    std::string path = dir.Path("Zivizazida.xml");
    zvz::Io_Result r = zvz::Write_Settings(path, GetParam());
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(zvz::Read_Settings(path), GetParam());
}

// Cases include the defaults, all flags on, a mix, empty texts, blanks and XML special characters
// that must be escaped and unescaped, and non-ASCII bytes.
INSTANTIATE_TEST_SUITE_P(Values, Settings_Round_Trip,
                         ::testing::Values(Settings_Values{},
                                           Values("Plant A", "10.0.0.7", "Italiano", true, true, true, true),
                                           Values("Line1", "192.168.2.10", "Deutsch", true, false, false, true),
                                           Values("", "", "", false, true, true, false),
                                           Values(" ", " 10.0.0.1 ", "<&>\"'", false, false, true, false),
                                           Values("Anlage \xC3\x9C", "192.168.2.205",
                                                  "Fran\xC3\xA7"
                                                  "ais",
                                                  false, false, false, false)));

TEST(Settings_File, HasTheRootGroupsAndFlagsInOrderWithoutDeclaration)
{
    std::string text = zvz::Settings_Text(Values("P", "1.2.3.4", "English", true, false, true, false));
    // The writer emits no XML declaration, so the root element is the first thing in the text.
    EXPECT_EQ(text.find("<?xml"), std::string::npos);
    pugi::xml_document doc;
    // parse_full keeps comments, declarations and processing instructions as nodes. The
    // first_child and next_sibling checks then catch any extra node around the root.
    ASSERT_TRUE(doc.load_string(text.c_str(), pugi::parse_full));
    pugi::xml_node root = doc.first_child();
    ASSERT_EQ(root.type(), pugi::node_element);
    EXPECT_STREQ(root.name(), "Conf_Settings");
    EXPECT_FALSE(root.next_sibling());

    std::vector<std::string> groups;
    for (pugi::xml_node g : root.children())
        groups.push_back(g.name());
    EXPECT_EQ(groups, (std::vector<std::string>{"lastproj", "lastipadd", "lastlang", "lastinternet"}));
    EXPECT_STREQ(root.child("lastproj").child_value("projectname"), "P");
    EXPECT_STREQ(root.child("lastipadd").child_value("ipaddress"), "1.2.3.4");
    EXPECT_STREQ(root.child("lastlang").child_value("language"), "English");

    std::vector<std::string> flags;
    for (pugi::xml_node f : root.child("lastinternet").children())
        flags.push_back(std::string(f.name()) + "=" + f.child_value());
    // Flags are written as 1 or 0, in exactly this order, the last name keeping its capitals.
    EXPECT_EQ(flags, (std::vector<std::string>{"enable_internet=1", "enable_update=0", "enable_jump_field_tables=1",
                                               "Double_Click_Auto_Size=0"}));
}

// ---- files as found on disk ------------------------------------------------------------

struct File_Case {
    const char* Name;
    std::string Content;
    Settings_Values Expected;
};

void PrintTo(const File_Case& c, std::ostream* os)
{
    *os << c.Name;
}

std::string Body(const std::string& inner)
{
    return "<Conf_Settings>" + inner + "</Conf_Settings>";
}

// Every value here differs from its default, so a value silently taking its default would fail the
// comparison.
const std::string Full_Inner = "<lastproj><projectname>Line1</projectname></lastproj>"
                               "<lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd>"
                               "<lastlang><language>Italiano</language></lastlang>"
                               "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
                               "<enable_jump_field_tables>1</enable_jump_field_tables>"
                               "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet>";
const std::string Full_Body = Body(Full_Inner);

// Builds the flag group from four raw texts, so the tests can probe what the reader accepts as
// true.
std::string Flags(const char* internet, const char* update, const char* jump, const char* auto_size)
{
    return std::string("<lastinternet><enable_internet>") + internet + "</enable_internet><enable_update>" + update +
           "</enable_update><enable_jump_field_tables>" + jump + "</enable_jump_field_tables><Double_Click_Auto_Size>" +
           auto_size + "</Double_Click_Auto_Size></lastinternet>";
}

// The root's name is not checked, and whitespace between elements is ignored. A missing group
// leaves its values at their defaults. A flag is true only when its text is exactly 1, so true,
// 01, padded 1, empty, yes and +1 all stay false. An element holding a child element, instead of
// text, gives the default.
std::vector<File_Case> File_Cases()
{
    // A file that is not well formed gives every default, even for values placed before the break.
    // Empty files and binary ones do the same.
    const Settings_Values defaults;
    // Only the first group, and the first value within it, of a given name counts. Names are
    // case-sensitive, and a value outside its own group is not found. Entities are decoded, and
    // CDATA content is taken as text.
    return {
        {"AllValues", Full_Body, Values("Line1", "10.1.2.3", "Italiano", true, true, true, true)},
        {"RootOfAnyName", "<Other>" + Full_Inner + "</Other>",
         Values("Line1", "10.1.2.3", "Italiano", true, true, true, true)},
        {"IndentedWithCrLf",
         "<Conf_Settings>\r\n  <lastproj>\r\n    <projectname>Line1</projectname>\r\n  </lastproj>\r\n"
         "  <lastinternet>\r\n    <enable_update>1</enable_update>\r\n  </lastinternet>\r\n</Conf_Settings>\r\n",
         Values("Line1", "192.168.2.205", "English", false, true, false, false)},
        {"LastInternetMissing",
         Body("<lastproj><projectname>Line1</projectname></lastproj><lastipadd><ipaddress>10.1.2.3</ipaddress>"
              "</lastipadd><lastlang><language>Italiano</language></lastlang>"),
         Values("Line1", "10.1.2.3", "Italiano", false, false, false, false)},
        {"InternetOnUpdateOff", Body(Flags("1", "0", "0", "0")),
         Values("", "192.168.2.205", "English", true, false, false, false)},
        {"FlagsOnlyExactlyOne", Body(Flags("true", "01", " 1", "")), defaults},
        {"FlagsOnlyExactlyOneOtherWay", Body(Flags("1 ", "yes", "+1", "1")),
         Values("", "192.168.2.205", "English", false, false, false, true)},
        {"DeclarationAheadOfRoot", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + Full_Body,
         Values("Line1", "10.1.2.3", "Italiano", true, true, true, true)},
        {"CommentAheadOfRoot", "<!-- settings -->" + Full_Body,
         Values("Line1", "10.1.2.3", "Italiano", true, true, true, true)},
        {"ProcessingInstructionAheadOfRoot", "<?style x?>" + Full_Body,
         Values("Line1", "10.1.2.3", "Italiano", true, true, true, true)},
        {"EmptyElementsGiveEmptyTexts",
         Body("<lastproj><projectname/></lastproj><lastipadd><ipaddress></ipaddress></lastipadd>"
              "<lastlang><language/></lastlang>"),
         Values("", "", "", false, false, false, false)},
        {"ValueHoldingElementsTakesItsDefault",
         Body("<lastipadd><ipaddress><a>1.2.3.4</a></ipaddress></lastipadd><lastlang><language>Deutsch</language>"
              "</lastlang>"),
         Values("", "192.168.2.205", "Deutsch", false, false, false, false)},
        {"ValueOutsideItsGroupIsNotFound",
         Body("<projectname>Line1</projectname><lastipadd><language>Deutsch</language></lastipadd>"), defaults},
        {"NamesAreCaseSensitive",
         Body("<LastProj><projectname>Line1</projectname></LastProj><lastlang><Language>Deutsch</Language>"
              "</lastlang><lastInternet><enable_internet>1</enable_internet></lastInternet>"
              "<lastinternet><Enable_Update>1</Enable_Update></lastinternet>"),
         defaults},
        {"FirstGroupAndValueOfTheirNameCount",
         Body("<lastlang><language>First</language><language>Second</language></lastlang>"
              "<lastlang><language>Third</language></lastlang>"),
         Values("", "192.168.2.205", "First", false, false, false, false)},
        {"EscapedTextAndCData",
         Body("<lastproj><projectname>A &amp; B</projectname></lastproj>"
              "<lastlang><language><![CDATA[<x>]]></language></lastlang>"),
         Values("A & B", "192.168.2.205", "<x>", false, false, false, false)},
        {"NotWellFormed", Full_Body.substr(0, Full_Body.size() - 5), defaults},
        {"MismatchedTags", "<Conf_Settings><lastproj></lastlang></Conf_Settings>", defaults},
        {"EmptyFile", "", defaults},
        {"BinaryJunk", std::string("\x00\xFF\xFE<\x01\x9D", 6), defaults},
    };
}

class Settings_Reader : public ::testing::TestWithParam<File_Case> {};

// The file is written as raw bytes, so malformed content reaches the reader unchanged.
TEST_P(Settings_Reader, TakesEachValueOrItsDefault)
{
    zvz::test::Temp_Folder dir;
    std::string path = dir.Write("Zivizazida.xml", GetParam().Content);
    EXPECT_EQ(zvz::Read_Settings(path), GetParam().Expected);
}

// Test names come from Name, so each must stay a valid identifier.
INSTANTIATE_TEST_SUITE_P(Files, Settings_Reader, ::testing::ValuesIn(File_Cases()),
                         [](const ::testing::TestParamInfo<File_Case>& info) { return info.param.Name; });

TEST(Settings_Reader, MissingFileGivesEveryDefault)
{
    zvz::test::Temp_Folder dir;
    Settings_Values v = zvz::Read_Settings(dir.Path("Zivizazida.xml"));
    // A missing file yields a default-constructed Settings_Values. The two checks after it pin the
    // non-empty default texts.
    EXPECT_EQ(v, Settings_Values{});
    EXPECT_EQ(v.Last_IP_Address, "192.168.2.205");
    EXPECT_EQ(v.Language, "English");
}

TEST(Settings_Writer, UnwritablePathFailsWithAMessageAndLeavesNoFile)
{
    zvz::test::Temp_Folder dir;
    // A folder path through a plain file cannot be written, even with every privilege.
    std::string blocker = dir.Write("file", "x");
    // Creating this path needs a folder where a plain file already sits, so the write must fail.
    std::string path = blocker + "/Zivizazida.xml";
    zvz::Io_Result r = zvz::Write_Settings(path, Settings_Values{});
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find("Zivizazida.xml"), std::string::npos) << r.Error;
    // A failed write must leave no file, not even an empty or partial one.
    EXPECT_FALSE(zvz::File_Exists(path));
}

} // namespace
