// Project files that end a compile: the message says where, and no image is left to write.
#include <gtest/gtest.h>

#include "compile_test_util.h"

namespace zvz::test {
namespace {

// Written into the bank before the compile and read back byte for byte afterwards, to show that a
// failed compile leaves the file untouched.
const std::string Old_Bank = "the bank.bin of an earlier compile";
// Empty text passed where a container's rows go, which gives a container with no rows.
const std::string No_Rows;

// One broken project file. Name labels the test. File is overwritten with Content. Expected holds
// the substrings the error must contain.
struct Error_Case {
    const char* Name;
    const char* File;
    std::string Content;
    std::vector<std::string> Expected; // parts the message must hold, besides the file's path
};

// Lets gtest print a case by its name instead of dumping its members.
void PrintTo(const Error_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Compile_Error_Test : public ::testing::TestWithParam<Error_Case> {};

// The same model first compiles a good project, so it holds an image. The broken compile must then
// fail and name the file's full path and each expected part. It must also empty the image, so that
// Write_Bank_File fails and the old bank survives.
TEST_P(Compile_Error_Test, NamesThePlaceAndWritesNothing)
{
    const Error_Case& c = GetParam();
    Temp_Project p;
    Write_Text(p.Bank(), Old_Bank);
    p.Write(c.File, c.Content);

    auto model = std::make_unique<Compile_Model>();
    // A good compile first, so that a stale image would be there to write.
    Temp_Project good;
    ASSERT_TRUE(model->Compile_Project(good.Files()).Ok);

    Io_Result r = model->Compile_Project(p.Files());
    ASSERT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find((p.Dir / c.File).string()), std::string::npos) << r.Error;
    for (const std::string& part : c.Expected)
        EXPECT_NE(r.Error.find(part), std::string::npos) << "'" << part << "' not in: " << r.Error;

    // The image is empty even though the earlier compile succeeded, so a failure discards the
    // previous image rather than keeping it.
    EXPECT_TRUE(model->Image_Bytes().empty());
    EXPECT_FALSE(model->Write_Bank_File(p.Dir_Text()).Ok);
    const std::vector<std::uint8_t> after = Read_Bytes(p.Bank());
    EXPECT_EQ(std::string(after.begin(), after.end()), Old_Bank);
}

// Builds a server row with every attribute except the one named. NByte gets "2" and the others get
// "1". For example, skipping "NByte" gives <row Index="1" SubIndex="1" Address_B1="1"
// Address_B2="1"/>.
std::string Server_Row_Without(const char* skipped)
{
    std::string s = "<row";
    for (const char* name : {"Index", "SubIndex", "NByte", "Address_B1", "Address_B2"})
        if (std::string(name) != skipped)
            s += std::string(" ") + name + "=\"" + (std::string(name) == "NByte" ? "2" : "1") + "\"";
    return s + "/>";
}

// Rows are counted from 1 within their container. In ServerRowNByte2BadAddressB2, Server_Row(0)
// comes first, so the bad row is "row 2". Values are quoted in the message, so an empty Index
// shows as "".
INSTANTIATE_TEST_SUITE_P(
    Files, Compile_Error_Test,
    ::testing::Values(
        Error_Case{"ParGenMalformed", ParGen_File_Name, "<Par_Gen><CAN_ID_DEV>1</Par_Gen>", {"not a valid XML"}},
        Error_Case{"TableMalformed", PDO_File_Name, "<DeviceNet_Master_to_PDO><Receive_PDO>", {"not a valid XML"}},
        Error_Case{"NoWriteContainer",
                   SDO_Server_File_Name,
                   Project_Text(Table_Root, Container("SDO_Read", No_Rows)),
                   {"container \"SDO_Write\""}},
        Error_Case{"NoTransmitContainer",
                   PDO_File_Name,
                   Project_Text(PDO_Root, Container("Receive_PDO", No_Rows)),
                   {"container \"Transmit_PDO\""}},
        // The document's first element is the root: a comment in front is skipped.
        Error_Case{"CommentBeforeRoot",
                   SDO_Client_File_Name,
                   "<!--x-->" + Project_Text(Table_Root, Container("SDO_Write", No_Rows)),
                   {"container \"SDO_Read\""}},
        Error_Case{"PdoRowWithoutTimeOut",
                   PDO_File_Name,
                   PDO_File(Row({{"COB-ID", "0x181"}, {"Dimension", "1"}, {"Address_B1", "0"}}), No_Rows),
                   {"container \"Receive_PDO\"", "row 1", "\"TimeOut\"", "missing"}},
        Error_Case{"ServerRowNByte2BadAddressB2",
                   SDO_Server_File_Name,
                   SDO_File(No_Rows, Server_Row(0) + Row({{"Index", "0x2001"},
                                                          {"SubIndex", "0"},
                                                          {"NByte", "2"},
                                                          {"Address_B1", "1"},
                                                          {"Address_B2", "xyz"}})),
                   {"container \"SDO_Write\"", "row 2", "\"Address_B2\"", "\"xyz\""}},
        Error_Case{"ServerRowWithoutNByte",
                   SDO_Server_File_Name,
                   SDO_File(Server_Row_Without("NByte"), No_Rows),
                   {"container \"SDO_Read\"", "row 1", "\"NByte\"", "missing"}},
        Error_Case{"EmptyIndex",
                   SDO_Server_File_Name,
                   SDO_File(Row({{"Index", ""}, {"SubIndex", "0"}, {"NByte", "1"}, {"Address_B1", "1"}}), No_Rows),
                   {"row 1", "\"Index\"", "\"\""}},
        Error_Case{"FractionPollTime",
                   SDO_Client_File_Name,
                   SDO_File(Row({{"Device_ID", "2"},
                                 {"Index", "0x6000"},
                                 {"SubIndex", "0"},
                                 {"Poll_Time", "1.5"},
                                 {"NByte", "1"},
                                 {"Address_B1", "0"}}),
                            No_Rows),
                   {"container \"SDO_Read\"", "row 1", "\"Poll_Time\"", "\"1.5\""}},
        // Narrow fields take signed 32-bit text only, wide ones signed 64-bit.
        Error_Case{
            "SubIndexBeyond32Bits",
            SDO_Server_File_Name,
            SDO_File(Row({{"Index", "1"}, {"SubIndex", "4294967296"}, {"NByte", "1"}, {"Address_B1", "0"}}), No_Rows),
            {"\"SubIndex\""}},
        // Every child node of a container is a row, a comment too.
        Error_Case{"CommentRow",
                   PDO_File_Name,
                   PDO_File(No_Rows, "<!--spare-->"),
                   {"container \"Transmit_PDO\"", "row 1", "\"COB-ID\""}}),
    [](const ::testing::TestParamInfo<Error_Case>& i) { return std::string(i.param.Name); });

// A huge value is cut short, so the message box stays readable.
TEST(Compile_Error, HugeValueMessageStaysShort)
{
    // A COB-ID of 100000 nines must be reported with an ellipsis before the closing quote, and the
    // whole message must stay under 400 characters.
    Temp_Project p;
    p.Write(PDO_File_Name, PDO_File(No_Rows, Row({{"COB-ID", std::string(100000, '9')}})));
    auto model = std::make_unique<Compile_Model>();
    Io_Result r = model->Compile_Project(p.Files());
    ASSERT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find("...\""), std::string::npos) << r.Error;
    EXPECT_LT(r.Error.size(), 400u);
}

// Make returns the whole file with n rows in the named container and none in the other one.
struct Capacity_Case {
    const char* File;
    const char* Container;
    int Capacity;
    std::string (*Make)(int n); // the file with n rows in that container
};

void PrintTo(const Capacity_Case& c, std::ostream* os)
{
    *os << c.File << ' ' << c.Container;
}

class Table_Capacity_Test : public ::testing::TestWithParam<Capacity_Case> {};

// The same model loads exactly Capacity rows, then fails at Capacity + 1. For the server SDO_Read
// case, the error must name the file, container "SDO_Read", "row 513" and the limit 512.
TEST_P(Table_Capacity_Test, FullTableLoadsOneMoreRowIsAnError)
{
    const Capacity_Case& c = GetParam();
    Temp_Project p;
    p.Write(c.File, c.Make(c.Capacity));
    auto model = std::make_unique<Compile_Model>();
    Io_Result full = model->Compile_Project(p.Files());
    ASSERT_TRUE(full.Ok) << full.Error;

    p.Write(c.File, c.Make(c.Capacity + 1));
    Io_Result over = model->Compile_Project(p.Files());
    ASSERT_FALSE(over.Ok);
    for (const std::string& part : {(p.Dir / c.File).string(), std::string("container \"") + c.Container + "\"",
                                    "row " + std::to_string(c.Capacity + 1), std::to_string(c.Capacity)})
        EXPECT_NE(over.Error.find(part), std::string::npos) << "'" << part << "' not in: " << over.Error;
}

// The limits are 512 for each server container, 256 for each client container and 128 for each PDO
// container. The boolean passed to Client_Row and PDO_Row picks the write or transmit variant of
// the row.
INSTANTIATE_TEST_SUITE_P(
    Tables, Table_Capacity_Test,
    ::testing::Values(
        Capacity_Case{SDO_Server_File_Name, "SDO_Read", 512,
                      [](int n) { return SDO_File(Rows(n, Server_Row), No_Rows); }},
        Capacity_Case{SDO_Server_File_Name, "SDO_Write", 512,
                      [](int n) { return SDO_File(No_Rows, Rows(n, Server_Row)); }},
        Capacity_Case{SDO_Client_File_Name, "SDO_Read", 256,
                      [](int n) { return SDO_File(Rows(n, [](int i) { return Client_Row(i, false); }), No_Rows); }},
        Capacity_Case{SDO_Client_File_Name, "SDO_Write", 256,
                      [](int n) { return SDO_File(No_Rows, Rows(n, [](int i) { return Client_Row(i, true); })); }},
        Capacity_Case{PDO_File_Name, "Receive_PDO", 128,
                      [](int n) { return PDO_File(Rows(n, [](int i) { return PDO_Row(i, false); }), No_Rows); }},
        Capacity_Case{PDO_File_Name, "Transmit_PDO", 128,
                      [](int n) { return PDO_File(No_Rows, Rows(n, [](int i) { return PDO_Row(i, true); })); }}));

// With the project's bin folder removed, Write_Bank_File still succeeds, so it creates the folder
// before writing a bank of full size.
TEST(Bank_File, CreatesTheBinFolder)
{
    Temp_Project p;
    std::filesystem::remove(p.Dir / "bin");
    auto model = std::make_unique<Compile_Model>();
    ASSERT_TRUE(model->Compile_Project(p.Files()).Ok);
    Io_Result w = model->Write_Bank_File(p.Dir_Text());
    ASSERT_TRUE(w.Ok) << w.Error;
    EXPECT_EQ(Read_Bytes(p.Bank()).size(), Bank_File_Size);
}

// A regular file named bin stands where the folder goes. The write fails and the error names the
// bank path.
TEST(Bank_File, ReportsAFileThatCannotBeWritten)
{
    Temp_Project p;
    std::filesystem::remove(p.Dir / "bin");
    Write_Text(p.Dir / "bin", "a file where the folder should be");
    auto model = std::make_unique<Compile_Model>();
    ASSERT_TRUE(model->Compile_Project(p.Files()).Ok);
    Io_Result w = model->Write_Bank_File(p.Dir_Text());
    ASSERT_FALSE(w.Ok);
    EXPECT_NE(w.Error.find(p.Bank().string()), std::string::npos) << w.Error;
}

// A fresh model has no image, so writing fails and creates no bank file.
TEST(Bank_File, NothingToWriteBeforeTheFirstCompile)
{
    Temp_Project p;
    auto model = std::make_unique<Compile_Model>();
    EXPECT_FALSE(model->Write_Bank_File(p.Dir_Text()).Ok);
    EXPECT_FALSE(std::filesystem::exists(p.Bank()));
}

} // namespace
} // namespace zvz::test
