// Every way into a project reads it the same way: check, compile, the CANopen EDS writer and
// the update path (step 7) either all refuse a project with the same message, or all accept it.
#include <gtest/gtest.h>

#include <functional>

#include "../compiler/compile_test_util.h"
#include "../support/cli.h"
#include "core/common/file_io.h"
#include "core/common/file_names.h"
#include "core/editors/project_verdict.h"

namespace zvz::test {
namespace {

// What the update window's step 7 does before it starts the updater: the project's verdict,
// then the compile; the message it would show, or empty, and the image compiled.
std::string Step_7_Message(const Temp_Project& p, std::vector<std::uint8_t>& image)
{
    // The verdict comes first. A refused project returns its message without compiling, and
    // `image` is left empty.
    if (const Project_Verdict v = Verdict_Of_Project(p.Dir_Text()); !v.Ok())
        return v.Message;
    auto model = std::make_unique<Compile_Model>();
    const Io_Result r = model->Compile_Project(p.Files());
    // The image is copied even when the compile fails, so the image comparison in the test covers
    // failing compiles too.
    image.assign(model->Image_Bytes().begin(), model->Image_Bytes().end());
    return r.Ok ? std::string() : r.Error;
}

// The same with each file read once for the verdict and the compile.
std::string Read_Once_Message(const Temp_Project& p, std::vector<std::uint8_t>& image)
{
    Project_Documents documents;
    // The four files are read once into `documents`. Both the verdict and the compile judge that
    // one copy, with no second read from disk.
    Read_Project_Documents(p.Dir_Text(), documents);
    if (const Project_Verdict v = Verdict_Of_Project(documents); !v.Ok())
        return v.Message;
    auto model = std::make_unique<Compile_Model>();
    const Io_Result r = model->Compile_Project(documents);
    image.assign(model->Image_Bytes().begin(), model->Image_Bytes().end());
    return r.Ok ? std::string() : r.Error;
}

// DeviceNet sizes of 20 input and 10 output bytes. With 20 input bytes, Address Byte1 may run from
// 0 to 19, which the AddressOutsideDeviceNetSize case relies on.
const std::string Sizes = "<DN_NB_IN>20</DN_NB_IN><DN_NB_OUT>10</DN_NB_OUT>";

// One SDO server row at subindex 0, with its byte count and first address byte. Address bytes 3
// and 4 and the mnemonic are blank.
std::string Server(int index, int nbyte = 1, int address = 0)
{
    return Row({{"Index", std::to_string(index)},
                {"SubIndex", "0"},
                {"NByte", std::to_string(nbyte)},
                {"Address_B1", std::to_string(address)},
                {"Address_B2", "0"},
                {"Address_B3", ""},
                {"Address_B4", ""},
                {"Mnemonic", ""}});
}

// A transmit PDO row carries Send_Time, a receive row TimeOut, each set to 0.
std::string Pdo(const std::string& cob_id, const std::string& dimension = "1", bool transmit = false)
{
    return Row(
        {{"COB-ID", cob_id}, {"Dimension", dimension}, {"Address_B1", "0"}, {transmit ? "Send_Time" : "TimeOut", "0"}});
}

struct Verdict_Case {
    const char* Name;
    const char* File;
    std::string Text;
    // When this is null, every route must accept the project. Otherwise every route must refuse it
    // with a message holding this text.
    const char* Says; // nullptr: the project is accepted; else a part of the one message
};

// Lets GoogleTest print a case by its name instead of its raw bytes.
void PrintTo(const Verdict_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class One_Verdict : public ::testing::TestWithParam<Verdict_Case> {};

TEST_P(One_Verdict, EveryReaderAgrees)
{
    const Verdict_Case& c = GetParam();
    Temp_Project p;
    p.Write(ParGen_File_Name, ParGen_File(Sizes));
    p.Write(SDO_Server_File_Name, SDO_File(Server(0x2000), Server(0x2001)));
    p.Write(SDO_Client_File_Name, SDO_File("", ""));
    p.Write(PDO_File_Name, PDO_File(Pdo("0x181"), Pdo("0x201", "1", true)));
    // The case's file replaces one of the four sound files just written, so at most that one file
    // differs from an accepted project.
    p.Write(c.File, c.Text);
    // The bank is seeded with marker text, so a refused project can be shown to leave the old
    // image untouched.
    Write_Text(p.Bank(), "earlier image");
    const std::string eds = (p.Dir / "out.eds").string();

    const Cli_Run check = Run_Cli("check " + Shell_Quote(p.Dir_Text()));
    const Cli_Run compile = Run_Cli("compile " + Shell_Quote(p.Dir_Text()));
    // A fixed --time keeps the EDS run independent of the clock.
    const Cli_Run canopen =
        Run_Cli("eds canopen " + Shell_Quote(p.Dir_Text()) + " " + Shell_Quote(eds) + " --time 2024-01-02T03:04:05");
    std::vector<std::uint8_t> step_7_image, read_once_image;
    const std::string step_7 = Step_7_Message(p, step_7_image);
    // The route that reads each file once must give the same message and the same image as step 7.
    EXPECT_EQ(Read_Once_Message(p, read_once_image), step_7);
    EXPECT_EQ(read_once_image, step_7_image);

    if (!c.Says) {
        EXPECT_EQ(check.Exit, 0) << check.Err;
        EXPECT_EQ(compile.Exit, 0) << compile.Err;
        EXPECT_EQ(canopen.Exit, 0) << canopen.Err;
        EXPECT_EQ(step_7, "");
        // An accepted project compiles to an image of exactly the bank file's size.
        EXPECT_EQ(step_7_image.size(), Bank_File_Size);
        EXPECT_TRUE(File_Exists(eds));
        return;
    }
    EXPECT_EQ(check.Exit, 1);
    EXPECT_NE(check.Err.find(c.Says), std::string::npos) << check.Err;
    // The message names the full path of the offending file.
    EXPECT_NE(check.Err.find((p.Dir / c.File).string()), std::string::npos) << check.Err;
    EXPECT_EQ(compile.Exit, 1);
    EXPECT_EQ(compile.Err, check.Err);
    EXPECT_EQ(canopen.Exit, 1);
    EXPECT_EQ(canopen.Err, check.Err);
    // The command-line tools print step 7's message followed by a newline, so all four texts match
    // exactly.
    EXPECT_EQ(step_7 + "\n", check.Err);
    // Nothing was written.
    const auto bank = Read_Bytes(p.Bank());
    // Neither the refused compile nor step 7 touched the bank file seeded earlier.
    EXPECT_EQ(std::string(bank.begin(), bank.end()), "earlier image");
    EXPECT_FALSE(File_Exists(eds));
}

// Concatenates make(0) to make(n - 1). For example, Many(2, f) is f(0) + f(1).
std::string Many(int n, const std::function<std::string(int)>& make)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += make(i);
    return s;
}

// Each case is named by its Name field. In Server501Rows, row 501 has index 0x1000, which is also
// out of range, yet the expected message is the row limit. In Client257Rows, 257 rows are one over
// 256. Pdo31Rows builds transmit rows with COB-IDs written in decimal, 384 to 414. In
// RowBelowBlankKey, the blank first COB-ID is reported, not the phantom row after it.
// BareAmpersand inserts "&" at character 5 of an otherwise sound file.
INSTANTIATE_TEST_SUITE_P(
    Projects, One_Verdict,
    ::testing::Values(
        Verdict_Case{"SoundProject", PDO_File_Name, PDO_File(Pdo("0x181"), ""), nullptr},
        // What precedes the root is skipped: the values behind a declaration count.
        Verdict_Case{"DeclarationAheadOfParGen", ParGen_File_Name,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + ParGen_File("<CAN_ID_DEV>0</CAN_ID_DEV>"),
                     "ID Device must be between 1 and 127"},
        Verdict_Case{"DeclarationAheadOfSoundTable", PDO_File_Name,
                     "<?xml version=\"1.0\"?><!-- c --><?pi x?>" + PDO_File(Pdo("0x181"), ""), nullptr},
        Verdict_Case{"DeclarationAheadOfBadTable", PDO_File_Name,
                     "<?xml version=\"1.0\"?>" + PDO_File(Pdo("0x800"), ""), "\"COB-ID\" holds \"0x800\""},
        // Not well-formed.
        Verdict_Case{"BareAmpersand", SDO_Server_File_Name, SDO_File(Server(0x2000), "").insert(5, "&"),
                     "not a valid XML file"},
        Verdict_Case{"DuplicateAttribute", PDO_File_Name,
                     PDO_File("<row COB-ID=\"1\" COB-ID=\"2\" Dimension=\"1\" Address_B1=\"0\" TimeOut=\"0\"/>", ""),
                     "not a valid XML file"},
        Verdict_Case{"TwoRoots", ParGen_File_Name, ParGen_File("") + "<Par_Gen/>", "not a valid XML file"},
        Verdict_Case{"TextAfterRoot", SDO_Client_File_Name, SDO_File("", "") + "x", "not a valid XML file"},
        Verdict_Case{"ReferenceToNul", ParGen_File_Name, ParGen_File("<CAN_ID_DEV>1&#0;</CAN_ID_DEV>"),
                     "not a valid XML file"},
        // Damaged tables: what the editors would show differs from the file.
        Verdict_Case{"MissingContainer", SDO_Server_File_Name,
                     Project_Text(Table_Root, Container("SDO_Read", Server(0x2000))), "container \"SDO_Write\""},
        Verdict_Case{"CommentBetweenRows", PDO_File_Name, PDO_File(Pdo("0x181") + "<!--x-->" + Pdo("0x182"), ""),
                     "row 2: the node is not a \"row\" element"},
        Verdict_Case{"TextBetweenRows", PDO_File_Name, PDO_File(Pdo("0x181") + "x" + Pdo("0x182"), ""),
                     "row 2: the node is not a \"row\" element"},
        Verdict_Case{"CdataBetweenRows", PDO_File_Name, PDO_File(Pdo("0x181") + "<![CDATA[x]]>" + Pdo("0x182"), ""),
                     "row 2: the node is not a \"row\" element"},
        Verdict_Case{"InstructionBetweenRows", PDO_File_Name, PDO_File(Pdo("0x181") + "<?x y?>" + Pdo("0x182"), ""),
                     "row 2: the node is not a \"row\" element"},
        Verdict_Case{"OtherElementAmongRows", PDO_File_Name,
                     PDO_File("<entry COB-ID=\"1\" Dimension=\"1\" Address_B1=\"0\" TimeOut=\"0\"/>", ""),
                     "row 1: the node is not a \"row\" element"},
        // A PDO with a blank COB-ID ends the table: the row after it would be a phantom PDO.
        Verdict_Case{"RowBelowBlankKey", PDO_File_Name, PDO_File(Pdo("") + Pdo("0x182"), ""),
                     "row 1: the attribute \"COB-ID\" is blank"},
        Verdict_Case{"Server501Rows", SDO_Server_File_Name,
                     SDO_File(Many(500, [](int i) { return Server(0x2000 + i); }) + Server(0x1000), ""),
                     "row 501: the table holds at most 500 rows"},
        Verdict_Case{"Client257Rows", SDO_Client_File_Name,
                     SDO_File(Many(257, [](int i) { return Client_Row(i, false); }), ""),
                     "row 257: the table holds at most 256 rows"},
        Verdict_Case{"Pdo31Rows", PDO_File_Name,
                     PDO_File("", Many(31, [](int i) { return Pdo(std::to_string(0x180 + i), "1", true); })),
                     "row 31: the table holds at most 30 rows"},
        // Values the editors refuse.
        Verdict_Case{"AddressOutsideDeviceNetSize", SDO_Server_File_Name, SDO_File(Server(0x2000, 1, 20), ""),
                     "Address Byte1 must be between 0 and 19"},
        Verdict_Case{"NByte3", SDO_Server_File_Name, SDO_File(Server(0x2000, 3), ""), "attribute \"NByte\""},
        Verdict_Case{"CobIdAbove7FF", PDO_File_Name, PDO_File(Pdo("0x800"), ""), "attribute \"COB-ID\""},
        Verdict_Case{"Dimension0", PDO_File_Name, PDO_File("", Pdo("0x181", "0", true)), "attribute \"Dimension\""},
        Verdict_Case{"ServerIndexOutsideRange", SDO_Server_File_Name, SDO_File(Server(0x1000), ""),
                     "attribute \"Index\" holds \"4096\""},
        Verdict_Case{"IndexNotANumber", SDO_Server_File_Name,
                     SDO_File(Row({{"Index", "x"}, {"SubIndex", "0"}, {"NByte", "1"}, {"Address_B1", "0"}}), ""),
                     "attribute \"Index\" holds \"x\""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace zvz::test
