// The update history file: records appended without touching what is there, read back, and
// the fingerprint of the image an update sent.
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <regex>

#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "../compiler/compile_test_util.h"
#include "core/update/update_history.h"

namespace zvz::test {
namespace {

// Reads the whole file in binary mode, so "\r\n" line ends come back unchanged. A file that cannot
// be opened reads as an empty string.
std::string Read_Text(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Every record built here differs only in its outcome. The options text comes from option 0 with
// read back on, which the read-back loop expects as "Firmware + Configuration; read back".
Update_Record Record(const std::string& outcome)
{
    return {"2026-12-13T14:05:00+01:00", "127.0.0.1", Update_Options_Text(0, true),
            SHA256_Hex("bank"),          "4073",      outcome};
}

TEST(Update_History, Records_Append_And_Read_Back_Oldest_First)
{
    Temp_Folder dir;
    const std::string path = dir.Path(Update_History_File_Name);
    // Outcomes with a comma, a quote and a line break in a platform message.
    const std::vector<Update_Record> records = {
        Record(Outcome_Device_Not_Found()), Record(Outcome_Exit_Code(0)), Record(Outcome_Exit_Code(-3)),
        Record(Outcome_Still_Running()), Record(Outcome_Cannot_Start("No such file, \"Ethernet_Update\"\r\nor so"))};
    // Holds the file's text after the previous append; it is empty before the first append.
    std::string before;
    for (const Update_Record& r : records) {
        ASSERT_TRUE(Append_Update_Record(dir.Dir(), r).Ok);
        const std::string after = Read_Text(path);
        // Each append must leave the earlier bytes as an exact prefix of the new text. Rewriting
        // the file, even to the same records, would not pass this.
        ASSERT_EQ(after.substr(0, before.size()), before) << "earlier lines changed";
        before = after;
    }
    // The first line, up to its "\r\n", is the column header that comes with the first record.
    EXPECT_EQ(before.substr(0, before.find("\r\n")), "Time,IP_Address,Options,Bank_SHA256,Param_Sum,Outcome");

    std::vector<Update_Record> back;
    ASSERT_TRUE(Read_Update_History(dir.Dir(), back).Ok);
    // One record comes back per append, oldest first. This includes the outcome whose message
    // holds a comma, a quote and a line break, so quoting survives the round trip.
    ASSERT_EQ(back.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(back[i].Outcome, records[i].Outcome);
        EXPECT_EQ(back[i].Options, "Firmware + Configuration; read back");
        EXPECT_EQ(back[i].Bank_SHA256, records[i].Bank_SHA256);
    }
}

TEST(Update_History, Lines_It_Cannot_Read_Are_Kept_And_Passed_Over)
{
    Temp_Folder dir;
    // Three lines the reader cannot use: free text, a header of two columns, and a row of seven
    // fields where records have six.
    const std::string damaged = "written by hand\r\nTime,IP_Address\r\n1,2,3,4,5,6,7";
    const std::string path = dir.Write(Update_History_File_Name, damaged);
    ASSERT_TRUE(Append_Update_Record(dir.Dir(), Record(Outcome_Exit_Code(1))).Ok);
    const std::string text = Read_Text(path);
    // The damaged text is kept byte for byte, and the append ends its unterminated last line with
    // "\r\n" before the new record.
    EXPECT_EQ(text.substr(0, damaged.size() + 2), damaged + "\r\n");

    std::vector<Update_Record> back;
    ASSERT_TRUE(Read_Update_History(dir.Dir(), back).Ok);
    // Only the appended record is returned. Lines that cannot be read are passed over rather than
    // failing the whole read.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].Outcome, "updater exit code 1");

    // A folder with no history file reads as success with no records. The vector left over from
    // the read above is emptied.
    Temp_Folder empty;
    EXPECT_TRUE(Read_Update_History(empty.Dir(), back).Ok);
    EXPECT_TRUE(back.empty());
}

TEST(Update_History, Local_Time_Carries_Its_Offset)
{
    const char* old = std::getenv("TZ");
    // The current TZ is saved so the loop's changes can be undone. If TZ was never set, it is
    // unset again afterwards.
    const std::string saved = old ? old : "";
    struct Case {
        const char* Zone;
        const char* Text;
    };
    // POSIX zones count west of Greenwich as positive.
    for (Case c : {Case{"UTC0", "2026-12-13T04:20:00+00:00"}, Case{"CET-1", "2026-12-13T05:20:00+01:00"},
                   Case{"XST+3:30", "2026-12-13T00:50:00-03:30"}}) {
        ::setenv("TZ", c.Zone, 1);
        ::tzset();
        // The same instant is 04:20 in UTC0 and an hour later in CET-1. In XST+3:30 it is three
        // and a half hours earlier, so 04:20 minus 3:30 gives 00:50, and the offset is written
        // -03:30.
        EXPECT_EQ(Local_Time_Text(1797135600), c.Text) << c.Zone;
    }
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(Update_History, Fingerprint_Is_The_Images_Hash_And_Sum)
{
    // Two known digests check SHA256_Hex itself before it serves as the yardstick for the bank's
    // fingerprint.
    EXPECT_EQ(SHA256_Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(SHA256_Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

    Temp_Project p;
    for (const char* name : {ParGen_File_Name, SDO_Server_File_Name, SDO_Client_File_Name, PDO_File_Name})
        std::filesystem::copy_file(std::filesystem::path(ZVZ_FIXTURES) / "compiler" / "example" / name, p.Dir / name);
    auto model = std::make_unique<Compile_Model>();
    ASSERT_TRUE(model->Compile_Project(p.Files()).Ok);
    ASSERT_TRUE(model->Write_Bank_File(p.Dir_Text()).Ok);
    const std::vector<std::uint8_t> bytes = Read_Bytes(p.Bank());

    const Bank_Fingerprint f = Fingerprint_Of_Bank(p.Bank().string());
    // The fingerprint is the hash of the bank file's bytes as written, and the model's parameter
    // sum as decimal text.
    EXPECT_EQ(f.SHA256, SHA256_Hex(std::string(bytes.begin(), bytes.end())));
    EXPECT_EQ(f.Param_Sum, std::to_string(model->Param_Sum()));

    // A bank file that does not exist gives both fields empty rather than an error.
    const Bank_Fingerprint none = Fingerprint_Of_Bank((p.Dir / "missing.bin").string());
    EXPECT_TRUE(none.SHA256.empty());
    EXPECT_TRUE(none.Param_Sum.empty());
}

} // namespace
} // namespace zvz::test
