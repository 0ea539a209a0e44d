// zivizazida-cli compile, run as the real program on temporary projects.
#include <sys/wait.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "../support/cli.h"
#include "compile_test_util.h"

namespace zvz::test {
namespace {

// Copies the four project files of the fixture example into the temporary project.
// std::filesystem::copy_file throws if a target already exists, so call this only once for each
// fresh project.
void Copy_Example(const Temp_Project& p)
{
    for (const char* name : {ParGen_File_Name, SDO_Server_File_Name, SDO_Client_File_Name, PDO_File_Name})
        std::filesystem::copy_file(std::filesystem::path(ZVZ_FIXTURES) / "compiler" / "example" / name, p.Dir / name);
}

// Compiles the example twice. Compile_Image gives the expected bank bytes, and a separate
// Compile_Model supplies the Param_Sum for the expected text. The CLI run on the same folder must
// then write identical bytes and print the bank path with its size, the six entry counts of the
// copied files, and the sum line.
TEST(Compile_Cli, WritesBankFileAndPrintsCountsAndSum)
{
    Temp_Project p;
    Copy_Example(p);
    const std::vector<std::uint8_t> expected = Compile_Image(p);
    auto model = std::make_unique<Compile_Model>();
    ASSERT_TRUE(model->Compile_Project(p.Files()).Ok);

    Cli_Run r = Run_Cli("compile " + Shell_Quote(p.Dir_Text()));
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(Read_Bytes(p.Bank()), expected);
    char sum[64];
    // The sum is printed twice, first as a decimal and then as eight uppercase hex digits, to
    // match the CLI's line. An unsigned value takes at most ten decimal digits, so 64 bytes is
    // enough.
    std::snprintf(sum, sizeof sum, "Param_Sum: %u (0x%08X)\n", model->Param_Sum(), model->Param_Sum());
    EXPECT_EQ(r.Out, p.Bank().string() +
                         ": 59392 bytes\n"
                         "SDO server read entries:  2\n"
                         "SDO server write entries: 1\n"
                         "SDO client read entries:  1\n"
                         "SDO client write entries: 1\n"
                         "Receive PDO entries:      1\n"
                         "Transmit PDO entries:     1\n" +
                         std::string(sum));
}

// The -o option redirects the bank to the given path, which must then hold the same image. The
// default bank path must stay absent.
TEST(Compile_Cli, OutputOptionWritesThere)
{
    Temp_Project p;
    Copy_Example(p);
    const auto out = p.Dir / "elsewhere.bin";
    Cli_Run r = Run_Cli("compile " + Shell_Quote(p.Dir_Text()) + " -o " + Shell_Quote(out.string()));
    ASSERT_EQ(r.Exit, 0) << r.Err;
    // rfind starting at position 0 can only match at the start, so this checks that stdout begins
    // with the chosen path and the size.
    EXPECT_EQ(r.Out.rfind(out.string() + ": 59392 bytes\n", 0), 0u) << r.Out;
    EXPECT_EQ(Read_Bytes(out), Compile_Image(p));
    EXPECT_FALSE(std::filesystem::exists(p.Bank()));
}

// No files are copied, so the project is empty. The compile still exits 0 but warns on stderr and
// names the missing ParGen path. It prints the empty project's sum, 4282 (0x10BA), and still
// writes a bank of full Bank_File_Size.
TEST(Compile_Cli, WarnsWhenParametersWereNeverSaved)
{
    Temp_Project p;
    Cli_Run r = Run_Cli("compile " + Shell_Quote(p.Dir_Text()));
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_NE(r.Err.find("warning"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find((p.Dir / ParGen_File_Name).string()), std::string::npos) << r.Err;
    EXPECT_NE(r.Out.find("Param_Sum: 4282 (0x000010BA)\n"), std::string::npos) << r.Out;
    EXPECT_EQ(Read_Bytes(p.Bank()).size(), Bank_File_Size);
}

// The bank already holds a text image. The PDO file gets one transmit row with no Send_Time, and
// its receive container is empty. The CLI must exit 1 with empty stdout, name the PDO path and the
// missing field on stderr, and leave the earlier bank bytes unchanged.
TEST(Compile_Cli, ErrorLeavesTheEarlierBankFile)
{
    Temp_Project p;
    Copy_Example(p);
    Write_Text(p.Bank(), "earlier image");
    p.Write(PDO_File_Name, PDO_File("", Row({{"COB-ID", "0x201"}, {"Dimension", "1"}, {"Address_B1", "0"}})));
    Cli_Run r = Run_Cli("compile " + Shell_Quote(p.Dir_Text()));
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find((p.Dir / PDO_File_Name).string()), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("\"Send_Time\""), std::string::npos) << r.Err;
    const auto after = Read_Bytes(p.Bank());
    EXPECT_EQ(std::string(after.begin(), after.end()), "earlier image");
}

class Compile_Cli_Usage : public ::testing::TestWithParam<const char*> {};

TEST_P(Compile_Cli_Usage, ExitsWithTwo)
{
    Temp_Project p;
    std::string args = GetParam();
    // Replaces each three-letter "DIR" placeholder with the quoted project folder. The search
    // restarts from the beginning after each replacement.
    for (std::size_t at; (at = args.find("DIR")) != std::string::npos;)
        args.replace(at, 3, Shell_Quote(p.Dir_Text()));
    Cli_Run r = Run_Cli("compile " + args);
    EXPECT_EQ(r.Exit, 2) << r.Err;
    // A usage error exits 2 before any bank is written.
    EXPECT_FALSE(std::filesystem::exists(p.Bank()));
}

// The argument lists are: none, two folders, -o without a path, -o without a folder, an unknown
// option, and -o given twice.
INSTANTIATE_TEST_SUITE_P(Args, Compile_Cli_Usage,
                         ::testing::Values("", "DIR DIR", "DIR -o", "-o DIR/x.bin", "DIR --force",
                                           "DIR -o DIR/a.bin -o DIR/b.bin"));

// A project folder that doesn't exist is a run error with exit 1, not a usage error with exit 2.
// The message names the folder.
TEST(Compile_Cli, MissingProjectFolderIsAnError)
{
    Temp_Project p;
    Cli_Run r = Run_Cli("compile " + Shell_Quote((p.Dir / "nothing").string()));
    EXPECT_EQ(r.Exit, 1);
    EXPECT_NE(r.Err.find("nothing"), std::string::npos) << r.Err;
}

} // namespace
} // namespace zvz::test
