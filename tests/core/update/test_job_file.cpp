/*
 * Tests Compile_XML_Parameter, which writes the updater job file Ethernet_Update.xml into
 * State.Exe_Dir. The fixture builds an App_State under a temporary folder whose name is not ASCII
 * and holds the expected element lists per operation. Load and Children read the file back with
 * pugixml. They require a single root, elements in a fixed order, and children that carry text
 * only. The option picks firmware, configuration or both operations, and the read-back flag is
 * copied into each. Unknown options and a missing folder must fail without leaving a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "../support/temp_folder.h"
#include "core/common/file_io.h"
#include "core/update/job_file.h"

using namespace zvz;
namespace fs = std::filesystem;

namespace {

using Elements = std::vector<std::pair<std::string, std::string>>;

class Job_File_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder name outside ASCII must reach the updater intact.
        State.Exe_Dir = Dir.Path("Konfigurator \xC3\xA4");
        // Only Exe_Dir is created. Master_Dir and Project_Dir are just joined paths, because the
        // operations merely name files inside them.
        fs::create_directories(Fs_Path(State.Exe_Dir));
        State.Master_Dir = Path_Join(State.Exe_Dir, "MASTER");
        State.Project_Dir = Path_Join(Path_Join(State.Exe_Dir, "PROJECTS"), "Line 4");
    }

    std::string Firmware_File() const { return Path_Join(State.Master_Dir, "Sim40925K.sim"); }
    std::string Bank_File() const { return Path_Join(Path_Join(State.Project_Dir, "bin"), "bank.bin"); }

    // The 16 elements of a firmware operation in document order. Only the read-back flag and the
    // go-to-application flag vary.
    Elements Firmware_Operation(const char* read_back, const char* go_to_app) const
    {
        return {{"Ope_Protection_Enabled", ""},
                {"Ope_GoToBoot_Before", "0"},
                {"Ope_GoToApp_Before", "0"},
                {"Ope_IP_Address", ""},
                {"Ope_Port", "2008"},
                {"Ope_Port_Sec", "2007"},
                {"Ope_Erase_Memory", "0"},
                {"Ope_FileName", Firmware_File()},
                {"Ope_Start_Address", "0x8000"},
                {"Ope_Memory_Type", "0"},
                {"Ope_Bank_Type", "1"},
                {"Ope_Read_Back", read_back},
                {"Ope_Write_CSS", "1"},
                {"Ope_Address_CSS", "0x78100"},
                {"Ope_Command_CSS", "0x0B"},
                {"Ope_GoToApp_After", go_to_app}};
    }

    // Same element names as the firmware operation, but with the bank file, its own start and CSS
    // addresses, bank type 2, Write_CSS 0, and GoToApp_After always "1".
    Elements Configuration_Operation(const char* read_back) const
    {
        return {{"Ope_Protection_Enabled", ""}, {"Ope_GoToBoot_Before", "0"},   {"Ope_GoToApp_Before", "0"},
                {"Ope_IP_Address", ""},         {"Ope_Port", "2008"},           {"Ope_Port_Sec", "2007"},
                {"Ope_Erase_Memory", "0"},      {"Ope_FileName", Bank_File()},  {"Ope_Start_Address", "0x5A000"},
                {"Ope_Memory_Type", "0"},       {"Ope_Bank_Type", "2"},         {"Ope_Read_Back", read_back},
                {"Ope_Write_CSS", "0"},         {"Ope_Address_CSS", "0x50100"}, {"Ope_Command_CSS", "0x0B"},
                {"Ope_GoToApp_After", "1"}};
    }

    test::Temp_Folder Dir;
    App_State State;
};

// The children of an element as (name, text) in document order; every child must be an element
// without attributes holding text only.
Elements Children(pugi::xml_node parent)
{
    Elements out;
    for (pugi::xml_node c : parent.children()) {
        EXPECT_EQ(c.type(), pugi::node_element) << "under " << parent.name();
        EXPECT_FALSE(c.first_attribute()) << c.name();
        std::string text;
        for (pugi::xml_node t : c.children()) {
            if (t.type() == pugi::node_pcdata)
                text += t.value();
        }
        out.emplace_back(c.name(), text);
    }
    return out;
}

pugi::xml_node Load(pugi::xml_document& doc, const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(Read_File(path, bytes).Ok);
    // parse_full keeps declarations, comments and doctype as nodes, and parse_ws_pcdata keeps
    // whitespace-only text. So the one-child check and the Children checks fail if the file
    // carries any of them or indentation between elements.
    EXPECT_TRUE(doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_full | pugi::parse_ws_pcdata));
    EXPECT_EQ(std::distance(doc.children().begin(), doc.children().end()), 1) << "one root and nothing else";
    return doc.first_child();
}

struct Shape_Case {
    const char* Name;
    int Option;
    bool Read_Back;
};

void PrintTo(const Shape_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Job_File_Shape_Test : public Job_File_Test, public ::testing::WithParamInterface<Shape_Case> {};

TEST_P(Job_File_Shape_Test, MatchesTheUpdaterFormat)
{
    const Shape_Case& c = GetParam();
    const char* rb = c.Read_Back ? "1" : "0";
    std::vector<Elements> expected_operations;
    // With both updates, firmware comes first with GoToApp_After "0" and configuration follows
    // with "1". Firmware alone has "1". Only the final operation goes to the application
    // afterwards.
    if (c.Option == Update_Firmware_And_Configuration)
        expected_operations = {Firmware_Operation(rb, "0"), Configuration_Operation(rb)};
    else if (c.Option == Update_Firmware)
        expected_operations = {Firmware_Operation(rb, "1")};
    else
        expected_operations = {Configuration_Operation(rb)};

    Io_Result r = Compile_XML_Parameter(State, "192.168.2.205", c.Option, c.Read_Back);
    ASSERT_TRUE(r.Ok) << r.Error;
    const std::string path = Path_Join(State.Exe_Dir, "Ethernet_Update.xml");
    // Job_File_Path must name the same file the writer used, since the later tests rely on it.
    EXPECT_EQ(Job_File_Path(State), path);

    pugi::xml_document doc;
    pugi::xml_node root = Load(doc, path);
    EXPECT_STREQ(root.name(), "Ethernet_Update");
    const Elements expected_top = {{"Version", "1000"},
                                   {"Title", "Zelmor - SW40925 Ethernet Update"},
                                   {"IP_Address_Dev", "192.168.2.205"},
                                   {"Application_Port", "10000"},
                                   {"Boot_Port", "2008"},
                                   {"Boot_Port_Sec", "2007"},
                                   {"Address_Protection", "0x78000"},
                                   {"Protections", ""},
                                   {"Operations", ""}};
    EXPECT_EQ(Children(root), expected_top);
    // Protections must hold exactly one Protection element.
    EXPECT_EQ(Children(root.child("Protections")), (Elements{{"Protection", "0x1B0"}}));

    std::vector<Elements> operations;
    for (pugi::xml_node op : root.child("Operations").children()) {
        EXPECT_STREQ(op.name(), "Operation");
        operations.push_back(Children(op));
    }
    // ASSERT guards the indexed comparison below against differing counts.
    ASSERT_EQ(operations.size(), expected_operations.size());
    for (std::size_t i = 0; i < operations.size(); ++i)
        EXPECT_EQ(operations[i], expected_operations[i]) << "operation " << i;
}

INSTANTIATE_TEST_SUITE_P(Options, Job_File_Shape_Test,
                         ::testing::Values(Shape_Case{"BothWithReadBack", Update_Firmware_And_Configuration, true},
                                           Shape_Case{"BothWithoutReadBack", Update_Firmware_And_Configuration, false},
                                           Shape_Case{"FirmwareOnly", Update_Firmware, true},
                                           Shape_Case{"ConfigurationWithoutReadBack", Update_Configuration, false}),
                         [](const ::testing::TestParamInfo<Shape_Case>& info) { return std::string(info.param.Name); });

TEST_F(Job_File_Test, ReplacesThePreviousJobAndKeepsTheAddressAsTyped)
{
    // The second call must replace the file rather than add to it. Afterwards only its address and
    // its single configuration operation remain.
    ASSERT_TRUE(Compile_XML_Parameter(State, "10.0.0.1", Update_Firmware_And_Configuration, true).Ok);
    ASSERT_TRUE(Compile_XML_Parameter(State, "192.168.2.10", Update_Configuration, false).Ok);
    pugi::xml_document doc;
    pugi::xml_node root = Load(doc, Job_File_Path(State));
    EXPECT_STREQ(root.child_value("IP_Address_Dev"), "192.168.2.10");
    EXPECT_EQ(Children(root.child("Operations")).size(), 1u);
}

TEST_F(Job_File_Test, UnknownOptionWritesNothing)
{
    // -1 and 3 lie outside the option constants. Each error names the job file path, and the check
    // after the loop shows neither call created the file.
    for (int option : {-1, 3}) {
        Io_Result r = Compile_XML_Parameter(State, "192.168.2.205", option, true);
        EXPECT_FALSE(r.Ok) << option;
        EXPECT_NE(r.Error.find(Job_File_Path(State)), std::string::npos) << r.Error;
    }
    EXPECT_FALSE(File_Exists(Job_File_Path(State)));
}

TEST_F(Job_File_Test, UnwritableFolderIsReported)
{
    // Points Exe_Dir at a folder that was never created, so writing the job file there must fail.
    State.Exe_Dir = Path_Join(State.Exe_Dir, "missing");
    Io_Result r = Compile_XML_Parameter(State, "192.168.2.205", Update_Firmware, true);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find("Ethernet_Update.xml"), std::string::npos) << r.Error;
    EXPECT_FALSE(File_Exists(Job_File_Path(State)));
}

} // namespace
