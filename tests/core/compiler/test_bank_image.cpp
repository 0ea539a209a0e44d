// bank.bin byte for byte: the empty project, table entries, the parameter record.
#include <gtest/gtest.h>

#include "compile_test_util.h"

namespace zvz::test {
namespace {

std::uint32_t U32_At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // Little-endian read without bounds checks. Callers assert the image size before using it.
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The stored sum must be the byte sum of everything in the block before it.
void Expect_Param_Sum_Holds(const std::vector<std::uint8_t>& b)
{
    // Returns from this helper only, not from the calling test, when the size is wrong.
    ASSERT_EQ(b.size(), Bank_File_Size);
    std::uint32_t sum = 0;
    // Starts where the parameter block starts, 0xE000, and ends just before the stored sum.
    for (std::size_t i = 0xE000; i < Param_Sum_Offset; ++i)
        sum += b[i];
    EXPECT_EQ(U32_At(b, Param_Sum_Offset), sum);
}

TEST(Bank_Image, EmptyProjectIsAllEmptyEntriesAndInitialParameters)
{
    // No project files at all, only the bin folder, so every table is empty and the parameters
    // keep their initial values.
    Temp_Project p;
    auto model = std::make_unique<Compile_Model>();
    Io_Result r = model->Compile_Project(p.Files());
    ASSERT_TRUE(r.Ok) << r.Error;
    ASSERT_TRUE(model->Write_Bank_File(p.Dir_Text()).Ok);
    const std::vector<std::uint8_t> b = Read_Bytes(p.Bank());
    // 0xE000 (57344) bytes hold 1792 entries of 32 bytes each, and the remaining 2048 bytes hold
    // the parameter block.
    ASSERT_EQ(b.size(), 59392u);

    // ASSERT stops at the first bad entry and prints its offset in hex.
    for (std::size_t at = 0; at < 0xE000; at += 32)
        ASSERT_EQ(Hex_At(b, at, 32), Empty_Entry_Hex) << "entry at 0x" << std::hex << at;

    // Every byte of the parameter block: the initial values, the six table addresses, zeros.
    std::vector<std::uint8_t> block(Param_Block_Size, 0);
    // Each pair is an offset inside the block and the little-endian bytes placed there. Every
    // other byte of the block must be zero.
    const std::pair<std::size_t, std::vector<std::uint8_t>> set[] = {
        {0x000, {0x90, 0xD0, 0x03, 0x00, 0x90, 0xD0, 0x03, 0x00}}, // 250000, 250000
        {0x00C, {0x80, 0x25}},                                     // 9600
        {0x014, {0x01}},
        {0x028, {192, 168, 2, 205, 255, 255, 255, 0, 255, 255, 255, 255}},
        {0x034, {0x10, 0x27, 0x11, 0x27, 0x11, 0x27}}, // 10000, 10001, 10001
        {0x03C, {0x80, 0x25}},                         // 9600
        {0x178, {0x00, 0xA0, 0x05, 0x00, 0x00, 0xE0, 0x05, 0x00, 0x00, 0x20, 0x06, 0x00,
                 0x00, 0x40, 0x06, 0x00, 0x00, 0x60, 0x06, 0x00, 0x00, 0x70, 0x06, 0x00}},
        {0x7FC, {0xBA, 0x10, 0x00, 0x00}}, // 4282
    };
    for (const auto& [offset, bytes] : set)
        std::copy(bytes.begin(), bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(offset));
    EXPECT_EQ(Hex_At(b, 0xE000, Param_Block_Size), Hex(block.data(), block.size()));
    // The model's own sum must equal the value stored at block offset 0x7FC.
    EXPECT_EQ(model->Param_Sum(), 4282u);
}

struct Entry_Case {
    const char* Name;
    const char* File;
    std::string Content;
    std::size_t Offset; // of the one loaded entry; the entry after it must be empty
    const char* Expected;
};

void PrintTo(const Entry_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Bank_Entry_Test : public ::testing::TestWithParam<Entry_Case> {};

TEST_P(Bank_Entry_Test, EntryBytes)
{
    // Each case writes one project file and leaves the other files absent.
    const Entry_Case& c = GetParam();
    Temp_Project p;
    p.Write(c.File, c.Content);
    const std::vector<std::uint8_t> b = Compile_Image(p);
    ASSERT_EQ(b.size(), Bank_File_Size);
    EXPECT_EQ(Hex_At(b, c.Offset, 32), c.Expected);
    // The following entry must be empty, so exactly one row was loaded.
    EXPECT_EQ(Hex_At(b, c.Offset + 32, 32), Empty_Entry_Hex);
    Expect_Param_Sum_Holds(b);
}

const std::string No_Rows;

// Table bases in the image: server read 0x0000, server write 0x4000, client read 0x8000, client
// write 0xA000, receive PDO 0xC000, transmit PDO 0xD000. The name generator turns each case's Name
// into the test name, so names must stay unique and contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, Bank_Entry_Test,
    ::testing::Values(
        Entry_Case{"ReceivePdo181", PDO_File_Name,
                   PDO_File(Row({{"COB-ID", "0x181"},
                                 {"Dimension", "2"},
                                 {"Address_B1", "0"},
                                 {"Address_B2", "1"},
                                 {"Address_B3", ""},
                                 {"Address_B4", ""},
                                 {"Address_B5", ""},
                                 {"Address_B6", ""},
                                 {"Address_B7", ""},
                                 {"Address_B8", ""},
                                 {"TimeOut", "0"},
                                 {"Mnemonic", ""}}),
                            No_Rows),
                   0xC000,
                   "81 01 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00"},
        Entry_Case{"ServerWrite2001", SDO_Server_File_Name,
                   SDO_File(No_Rows, Row({{"Index", "0x2001"},
                                          {"SubIndex", "0"},
                                          {"NByte", "2"},
                                          {"Address_B1", "10"},
                                          {"Address_B2", "11"},
                                          {"Address_B3", ""},
                                          {"Address_B4", ""},
                                          {"Mnemonic", ""}})),
                   0x4000,
                   "00 00 00 00 01 20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 0A 00 0B 00 00 00 00 00 02 01 00 00"},
        // Size 3 carries two addresses: the third and fourth are read only from size 4.
        Entry_Case{"ServerReadNByte3", SDO_Server_File_Name,
                   SDO_File(Row({{"Index", "0x3000"},
                                 {"SubIndex", "1"},
                                 {"NByte", "3"},
                                 {"Address_B1", "5"},
                                 {"Address_B2", "6"},
                                 {"Address_B3", "7"},
                                 {"Address_B4", "8"}}),
                            No_Rows),
                   0x0000,
                   "00 00 00 00 00 30 01 00 00 00 00 00 00 00 00 00 00 00 00 00 05 00 06 00 00 00 00 00 03 00 00 00"},
        // An address beyond the size is never read, so its bad text does no harm.
        Entry_Case{"ServerNByte1SkipsBadAddressB2", SDO_Server_File_Name,
                   SDO_File(Row({{"Index", "$1000"},
                                 {"SubIndex", "0"},
                                 {"NByte", "1"},
                                 {"Address_B1", "0x10"},
                                 {"Address_B2", "xyz"}}),
                            No_Rows),
                   0x0000,
                   "00 00 00 00 00 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 10 00 00 00 00 00 00 00 01 00 00 00"},
        Entry_Case{"ClientWriteOnChangeY", SDO_Client_File_Name, SDO_File(No_Rows, Client_Row(0, true)), 0xA000,
                   "00 00 00 00 00 60 01 05 64 00 00 00 00 00 00 00 00 00 00 00 01 00 02 00 03 00 04 00 04 03 00 00"},
        Entry_Case{"ClientWriteOnChangeN", SDO_Client_File_Name,
                   SDO_File(No_Rows, Row({{"Device_ID", "7"},
                                          {"Index", "0x6001"},
                                          {"SubIndex", "0"},
                                          {"NByte", "1"},
                                          {"Poll_Time", "0"},
                                          {"On_Change", "N"},
                                          {"Address_B1", "3"}})),
                   0xA000,
                   "00 00 00 00 01 60 00 07 00 00 00 00 00 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00 01 01 00 00"},
        Entry_Case{"ClientWriteWithoutOnChange", SDO_Client_File_Name,
                   SDO_File(No_Rows, Row({{"Device_ID", "7"},
                                          {"Index", "0x6001"},
                                          {"SubIndex", "0"},
                                          {"NByte", "1"},
                                          {"Poll_Time", "0"},
                                          {"Address_B1", "3"}})),
                   0xA000,
                   "00 00 00 00 01 60 00 07 00 00 00 00 00 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00 01 01 00 00"},
        Entry_Case{"ClientReadIgnoresOnChange", SDO_Client_File_Name, SDO_File(Client_Row(0, true), No_Rows), 0x8000,
                   "00 00 00 00 00 60 01 05 64 00 00 00 00 00 00 00 00 00 00 00 01 00 02 00 03 00 04 00 04 00 00 00"},
        Entry_Case{"TransmitOnChangeYWideTime", PDO_File_Name,
                   PDO_File(No_Rows, Row({{"COB-ID", "0x201"},
                                          {"Dimension", "8"},
                                          {"Address_B1", "1"},
                                          {"Address_B2", "2"},
                                          {"Address_B3", "3"},
                                          {"Address_B4", "4"},
                                          {"Address_B5", "5"},
                                          {"Address_B6", "6"},
                                          {"Address_B7", "7"},
                                          {"Address_B8", "8"},
                                          {"Send_Time", "4000000000"},
                                          {"On_Change", "Y"}})),
                   0xD000,
                   "01 02 00 00 00 00 00 00 00 28 6B EE 01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00 08 03 00 00"},
        Entry_Case{"TransmitOnChangeNDecimalCobId", PDO_File_Name,
                   PDO_File(No_Rows, Row({{"COB-ID", "385"},
                                          {"Dimension", "2"},
                                          {"Address_B1", "4"},
                                          {"Address_B2", "5"},
                                          {"Address_B3", "x"},
                                          {"Send_Time", "100"},
                                          {"On_Change", "N"}})),
                   0xD000,
                   "81 01 00 00 00 00 00 00 64 00 00 00 04 00 05 00 00 00 00 00 00 00 00 00 00 00 00 00 02 01 00 00"},
        // Fields keep the low bits; the size test uses the stored size (257 -> 1).
        Entry_Case{"ReceiveKeepsLowBitsAndIgnoresOnChange", PDO_File_Name,
                   PDO_File(Row({{"COB-ID", "0x1FFFFFFFF"},
                                 {"Dimension", "257"},
                                 {"Address_B1", "-2"},
                                 {"Address_B2", "junk"},
                                 {"TimeOut", "-1"},
                                 {"On_Change", "Y"}}),
                            No_Rows),
                   0xC000,
                   "FF FF FF FF 00 00 00 00 FF FF FF FF FE FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00"}),
    [](const ::testing::TestParamInfo<Entry_Case>& i) { return std::string(i.param.Name); });

TEST(Bank_Image, RowsFillEntriesInFileOrderAndSetCounts)
{
    Temp_Project p;
    // COB-IDs 0x180+0x81+i give 0x201, 0x202 and 0x203. Their low bytes come first in the entries
    // at 0xD000, 0xD020 and 0xD040.
    p.Write(PDO_File_Name, PDO_File(No_Rows, Rows(3, [](int i) { return PDO_Row(0x81 + i, true); })));
    // Two server read rows and five server write rows.
    p.Write(SDO_Server_File_Name, SDO_File(Rows(2, Server_Row), Rows(5, Server_Row)));
    const std::vector<std::uint8_t> b = Compile_Image(p);
    ASSERT_EQ(b.size(), Bank_File_Size);
    EXPECT_EQ(U32_At(b, 0xE0C4), 0u); // receive PDOs
    EXPECT_EQ(U32_At(b, 0xE0CC), 3u); // transmit PDOs
    // The counts for server read, server write, client read and client write, in that order. The
    // client files are absent here, so those counts are 0.
    EXPECT_EQ(Hex_At(b, 0xE168, 16), "02 00 00 00 05 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(Hex_At(b, 0xD000, 4), "01 02 00 00");
    EXPECT_EQ(Hex_At(b, 0xD020, 4), "02 02 00 00");
    EXPECT_EQ(Hex_At(b, 0xD040, 4), "03 02 00 00");
    EXPECT_EQ(Hex_At(b, 0xD060, 32), Empty_Entry_Hex);
    EXPECT_EQ(Hex_At(b, 0xC000, 32), Empty_Entry_Hex);
    // Bytes 4 and 5 of server write entry 4 hold its index, 0x2000+4, low byte first.
    EXPECT_EQ(Hex_At(b, 0x4000 + 4 * 32 + 4, 2), "04 20");
    // Entry 5 of the server write table is the first one past the five rows, so it must be empty.
    EXPECT_EQ(Hex_At(b, 0x4000 + 5 * 32, 32), Empty_Entry_Hex);
}

struct Param_Case {
    const char* Name;
    std::string Elements;
    std::size_t Offset; // in the image
    const char* Expected;
};

void PrintTo(const Param_Case& c, std::ostream* os)
{
    *os << c.Name;
}

class Bank_Param_Test : public ::testing::TestWithParam<Param_Case> {};

// Each case writes a ParGen.xml holding only the given elements. The "Absent" cases therefore test
// an empty file that exists, not a missing file.
TEST_P(Bank_Param_Test, ParGenField)
{
    const Param_Case& c = GetParam();
    Temp_Project p;
    p.Write(ParGen_File_Name, ParGen_File(c.Elements));
    const std::vector<std::uint8_t> b = Compile_Image(p);
    ASSERT_EQ(b.size(), Bank_File_Size);
    // k bytes print as 3k−1 characters, so adding 1 and dividing by 3 recovers k. "00 35 0C 00"
    // has 11 characters, giving 4.
    const std::size_t n = (std::char_traits<char>::length(c.Expected) + 1) / 3;
    EXPECT_EQ(Hex_At(b, c.Offset, n), c.Expected);
    Expect_Param_Sum_Holds(b);
}

// Negative and non-numeric CAN_BAUD texts must give the same bytes as 9. SyncTime 4000000 times
// 1000 is 4000000000, which fits in 32 bits only unsigned. The CAN delay is stored times 1000 (5
// becomes 5000), while the SDO timeout 0x30 is stored as given. In the flag cases, " 1" and "01"
// leave their flags clear. Eth_IP3 300 keeps only its low byte, 44 (0x2C).
INSTANTIATE_TEST_SUITE_P(
    ParGen, Bank_Param_Test,
    ::testing::Values(
        Param_Case{"CanBaud7", "<CAN_BAUD>7</CAN_BAUD>", 0xE004, "00 35 0C 00"},
        Param_Case{"CanBaud9", "<CAN_BAUD>9</CAN_BAUD>", 0xE004, "90 D0 03 00"},
        Param_Case{"CanBaudNegative", "<CAN_BAUD>-1</CAN_BAUD>", 0xE004, "90 D0 03 00"},
        Param_Case{"CanBaudNotANumber", "<CAN_BAUD>abc</CAN_BAUD>", 0xE004, "90 D0 03 00"},
        Param_Case{"CanIdAbsent", "", 0xE09C, "0A 00 00 00"},
        Param_Case{"CanIdHex", "<CAN_ID_DEV>0x20</CAN_ID_DEV>", 0xE09C, "20 00 00 00"},
        Param_Case{"SyncTimeTimes1000Unsigned", "<CANopen_Sync_Time>4000000</CANopen_Sync_Time>", 0xE194,
                   "00 28 6B EE"},
        Param_Case{"SyncTimeNotANumber", "<CANopen_Sync_Time>abc</CANopen_Sync_Time>", 0xE194, "40 42 0F 00"},
        Param_Case{"SyncTimeAbsent", "", 0xE194, "40 42 0F 00"},
        Param_Case{"DelayAndTimeoutDefaults", "", 0xE0A4, "10 27 00 00 10 27 00 00"},
        Param_Case{"DelaySecondsToMs", "<CAN_DELAY>5</CAN_DELAY><CAN_SDO_TIMEOUT>0x30</CAN_SDO_TIMEOUT>", 0xE0A4,
                   "88 13 00 00 30 00 00 00"},
        // Only the exact text "1" sets a flag.
        Param_Case{"FlagsExactOne",
                   "<CAN_SET_OPE>1</CAN_SET_OPE><CAN_NET_OPE> 1</CAN_NET_OPE>"
                   "<CANopen_Enable_Sync>1</CANopen_Enable_Sync>",
                   0xE0A0, "05 00 00 00"},
        Param_Case{"FlagsLeadingZero", "<CAN_NET_OPE>1</CAN_NET_OPE><CANopen_Enable_Sync>01</CANopen_Enable_Sync>",
                   0xE0A0, "02 00 00 00"},
        Param_Case{"DnBaud0", "<DN_Baud>0</DN_Baud>", 0xE000, "48 E8 01 00"},
        Param_Case{"DnBaud1", "<DN_Baud>1</DN_Baud>", 0xE000, "90 D0 03 00"},
        Param_Case{"DnBaud3", "<DN_Baud>3</DN_Baud>", 0xE000, "90 D0 03 00"},
        Param_Case{"DnBaudAbsent", "", 0xE000, "20 A1 07 00"},
        Param_Case{"DnIdAndSizesAbsent", "", 0xE01C, "01 00 00 00"},
        Param_Case{"DnSizesDefault", "", 0xE074, "C7 01 00 00 C7 01 00 00"},
        Param_Case{"DnSizes", "<DN_NB_IN>100</DN_NB_IN><DN_NB_OUT>0x20</DN_NB_OUT>", 0xE074, "64 00 00 00 20 00 00 00"},
        // With the file present the loader's own address defaults apply, not the record's.
        Param_Case{"AddressesAbsent", "", 0xE028, "C0 A8 00 0A FF FF FF 00 FF FF FF FF"},
        Param_Case{"EthIp3LowByte", "<Eth_IP3>300</Eth_IP3>", 0xE028, "C0 A8 2C 0A"},
        Param_Case{"GatewayEnabled",
                   "<Eth_GAT1>10</Eth_GAT1><Eth_GAT2>0</Eth_GAT2><Eth_GAT3>0</Eth_GAT3><Eth_GAT4>1</Eth_GAT4>"
                   "<Eth_EN_GAT>1</Eth_EN_GAT>",
                   0xE030, "0A 00 00 01"},
        Param_Case{"GatewayEmptySwitchCountsAsEnabled",
                   "<Eth_GAT1>10</Eth_GAT1><Eth_GAT2>0</Eth_GAT2><Eth_GAT3>0</Eth_GAT3><Eth_GAT4>1</Eth_GAT4>"
                   "<Eth_EN_GAT/>",
                   0xE030, "0A 00 00 01"},
        Param_Case{"GatewayEnabledDefaults", "<Eth_EN_GAT>1</Eth_EN_GAT>", 0xE030, "C0 A8 00 01"},
        Param_Case{"GatewayDisabled", "<Eth_GAT1>10</Eth_GAT1><Eth_EN_GAT>0</Eth_EN_GAT>", 0xE030, "FF FF FF FF"},
        Param_Case{"GatewaySwitchAbsent", "<Eth_GAT1>10</Eth_GAT1>", 0xE030, "FF FF FF FF"}),
    [](const ::testing::TestParamInfo<Param_Case>& i) { return std::string(i.param.Name); });

TEST(Bank_Image, CompilingTwiceGivesIdenticalFilesAndNothingSurvives)
{
    // Four read and two write server rows, three read and one write client rows, and two rows in
    // each PDO list.
    Temp_Project full;
    full.Write(ParGen_File_Name, ParGen_File("<CAN_ID_DEV>3</CAN_ID_DEV><DN_NB_IN>8</DN_NB_IN>"));
    full.Write(SDO_Server_File_Name, SDO_File(Rows(4, Server_Row), Rows(2, Server_Row)));
    full.Write(SDO_Client_File_Name, SDO_File(Rows(3, [](int i) { return Client_Row(i, false); }),
                                              Rows(1, [](int i) { return Client_Row(i, true); })));
    full.Write(PDO_File_Name, PDO_File(Rows(2, [](int i) { return PDO_Row(i, false); }),
                                       Rows(2, [](int i) { return PDO_Row(i, true); })));
    Temp_Project empty;

    auto model = std::make_unique<Compile_Model>();
    ASSERT_TRUE(model->Compile_Project(full.Files()).Ok);
    ASSERT_TRUE(model->Write_Bank_File(full.Dir_Text()).Ok);
    const std::vector<std::uint8_t> first = Read_Bytes(full.Bank());
    // The same model compiled again on the same files must write the same bytes.
    ASSERT_TRUE(model->Compile_Project(full.Files()).Ok);
    ASSERT_TRUE(model->Write_Bank_File(full.Dir_Text()).Ok);
    EXPECT_EQ(Read_Bytes(full.Bank()), first);

    // The same model on another project must give what a fresh model gives.
    ASSERT_TRUE(model->Compile_Project(empty.Files()).Ok);
    const auto reused = model->Image_Bytes();
    EXPECT_EQ(std::vector<std::uint8_t>(reused.begin(), reused.end()), Compile_Image(empty));

    // Row contents do not enter the sum, only the counts do.
    const std::uint32_t sum = U32_At(first, Param_Sum_Offset);
    // The indices change but the counts stay at four and two, so the image differs while the sum
    // stays the same.
    full.Write(SDO_Server_File_Name, SDO_File(Rows(4, [](int i) { return Server_Row(i + 100); }),
                                              Rows(2, [](int i) { return Server_Row(i + 7); })));
    const std::vector<std::uint8_t> edited = Compile_Image(full);
    EXPECT_NE(edited, first);
    EXPECT_EQ(U32_At(edited, Param_Sum_Offset), sum);
}

TEST(Bank_Image, MaximalEditorProjectFits)
{
    Temp_Project p;
    // 500 server rows per list. The 0x4000-byte server table holds 512 entries of 32 bytes, so
    // entry 500 is the first empty one.
    p.Write(SDO_Server_File_Name, SDO_File(Rows(500, Server_Row), Rows(500, Server_Row)));
    // 256 client rows per list exactly fill the 0x2000-byte client tables of 256 entries.
    p.Write(SDO_Client_File_Name, SDO_File(Rows(256, [](int i) { return Client_Row(i, false); }),
                                           Rows(256, [](int i) { return Client_Row(i, true); })));
    p.Write(PDO_File_Name, PDO_File(Rows(30, [](int i) { return PDO_Row(i, false); }),
                                    Rows(30, [](int i) { return PDO_Row(i, true); })));
    const std::vector<std::uint8_t> b = Compile_Image(p);
    ASSERT_EQ(b.size(), Bank_File_Size);
    // 0x1F4 is 500 and 0x100 is 256.
    EXPECT_EQ(Hex_At(b, 0xE168, 16), "F4 01 00 00 F4 01 00 00 00 01 00 00 00 01 00 00");
    EXPECT_EQ(U32_At(b, 0xE0C4), 30u);
    EXPECT_EQ(U32_At(b, 0xE0CC), 30u);
    EXPECT_EQ(Hex_At(b, 0x4000 + 499 * 32 + 4, 2), "F3 21"); // 0x2000 + 499
    EXPECT_EQ(Hex_At(b, 0x4000 + 500 * 32, 32), Empty_Entry_Hex);
    // The last client write entry, index 255, holds 0x6000+255 = 0x60FF, low byte first.
    EXPECT_EQ(Hex_At(b, 0xA000 + 255 * 32 + 4, 2), "FF 60");
    Expect_Param_Sum_Holds(b);
}

} // namespace
} // namespace zvz::test
