// The image decoder against the compiler: what a project compiles to decodes back to the
// project's values, and a damaged image says what is wrong with it.
#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "compile_test_util.h"
#include "core/compiler/bank_decode.h"
#include "core/compiler/bank_fields.h"

namespace zvz::test {
namespace {

// The values one generated row was written from, kept to compare against the decoded entry.
struct Server_Value {
    int Index, Sub, Bytes;
    std::array<int, 4> Address;
};
struct Client_Value {
    int Device, Index, Sub, Bytes, Poll;
    bool On_Change;
    std::array<int, 4> Address;
};
struct PDO_Value {
    int COB_ID, Time, Dimension;
    bool On_Change;
    std::array<int, 8> Address;
};

// A project with random rows that pass the editors' checks, and the values it was made from.
struct Random_Project {
    int Node_ID, DN_In, DN_Out, Sync_ms;
    std::array<int, 4> IP;
    // Index 0 holds the read lists and index 1 the write lists; for PDOs, 0 is receive and 1 is
    // transmit.
    std::array<std::vector<Server_Value>, 2> Server;
    std::array<std::vector<Client_Value>, 2> Client;
    std::array<std::vector<PDO_Value>, 2> PDO;

    explicit Random_Project(unsigned seed)
    {
        // Seeded, so each seed rebuilds the same project. The order of the pick calls fixes every
        // value, so adding or moving a call changes all later values for that seed.
        std::mt19937 g(seed);
        auto pick = [&g](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
        // One of the data sizes 1, 2 or 4.
        auto bytes = [&] { return std::array<int, 3>{1, 2, 4}[pick(0, 2)]; };
        Node_ID = pick(1, 127);
        // DN_In and DN_Out bound the addresses: read rows pick from 0 to DN_In-1, write rows from
        // 0 to DN_Out-1.
        DN_In = pick(8, 455);
        DN_Out = pick(8, 455);
        Sync_ms = pick(1, 1000);
        IP = {pick(1, 223), pick(0, 255), pick(0, 255), pick(1, 254)};
        for (int list = 0; list < 2; ++list) {
            const int area = list == 0 ? DN_In : DN_Out;
            // Up to 40 server rows per list. Braced initialiser clauses are evaluated left to
            // right, so the field order inside the braces is the draw order.
            for (int n = pick(0, 40); n > 0; --n)
                Server[list].push_back({pick(0x2000, 0x6FFF),
                                        pick(0, 255),
                                        bytes(),
                                        {pick(0, area - 1), pick(0, area - 1), pick(0, area - 1), pick(0, area - 1)}});
            for (int n = pick(0, 30); n > 0; --n)
                Client[list].push_back({pick(1, 127),
                                        pick(0x1000, 0xFFFF),
                                        pick(0, 255),
                                        bytes(),
                                        pick(0, 60000),
                                        pick(0, 1) == 1,
                                        {pick(0, area - 1), pick(0, area - 1), pick(0, area - 1), pick(0, area - 1)}});
            for (int n = pick(0, 30); n > 0; --n) {
                // Time becomes TimeOut on receive rows and Send_Time on transmit rows. On_Change
                // is written only for transmit rows.
                PDO_Value p{pick(0x181, 0x7FF), pick(0, 10000), pick(1, 8), pick(0, 1) == 1, {}};
                for (int& a : p.Address)
                    a = pick(0, area - 1);
                PDO[list].push_back(p);
            }
        }
    }

    // Writes all four project files from the drawn values, including a ParGen.xml with the node
    // ID, DN sizes, sync time and IP address.
    void Write(const Temp_Project& p) const
    {
        auto el = [](const char* name, int v) {
            return std::string("<") + name + ">" + std::to_string(v) + "</" + name + ">";
        };
        p.Write(ParGen_File_Name,
                ParGen_File(el("CAN_ID_DEV", Node_ID) + el("DN_NB_IN", DN_In) + el("DN_NB_OUT", DN_Out) +
                            el("CANopen_Sync_Time", Sync_ms) + el("Eth_IP1", IP[0]) + el("Eth_IP2", IP[1]) +
                            el("Eth_IP3", IP[2]) + el("Eth_IP4", IP[3])));
        std::array<std::string, 2> server, client, pdo;
        for (int list = 0; list < 2; ++list) {
            for (const Server_Value& v : Server[list])
                server[list] += Row({{"Index", std::to_string(v.Index)},
                                     {"SubIndex", std::to_string(v.Sub)},
                                     {"NByte", std::to_string(v.Bytes)},
                                     {"Address_B1", std::to_string(v.Address[0])},
                                     {"Address_B2", std::to_string(v.Address[1])},
                                     {"Address_B3", std::to_string(v.Address[2])},
                                     {"Address_B4", std::to_string(v.Address[3])},
                                     {"Mnemonic", "m"}});
            for (const Client_Value& v : Client[list])
                client[list] += Row({{"Device_ID", std::to_string(v.Device)},
                                     {"Index", std::to_string(v.Index)},
                                     {"SubIndex", std::to_string(v.Sub)},
                                     {"NByte", std::to_string(v.Bytes)},
                                     {"Poll_Time", std::to_string(v.Poll)},
                                     {"On_Change", v.On_Change ? "Y" : "N"},
                                     {"Address_B1", std::to_string(v.Address[0])},
                                     {"Address_B2", std::to_string(v.Address[1])},
                                     {"Address_B3", std::to_string(v.Address[2])},
                                     {"Address_B4", std::to_string(v.Address[3])},
                                     {"Mnemonic", ""}});
            for (const PDO_Value& v : PDO[list]) {
                // Built by hand so that all eight addresses are written even beyond Dimension; the
                // decoded check at 561 expects those extra slots to be zero.
                std::string row = "<row COB-ID=\"" + std::to_string(v.COB_ID) + "\" Dimension=\"" +
                                  std::to_string(v.Dimension) + "\"";
                for (int k = 0; k < 8; ++k)
                    row += " Address_B" + std::to_string(k + 1) + "=\"" + std::to_string(v.Address[k]) + "\"";
                // List 1 is the transmit list.
                row += list == 1 ? " Send_Time=\"" + std::to_string(v.Time) + "\" On_Change=\"" +
                                       (v.On_Change ? "Y" : "N") + "\""
                                 : " TimeOut=\"" + std::to_string(v.Time) + "\"";
                pdo[list] += row + " Mnemonic=\"\"/>";
            }
        }
        p.Write(SDO_Server_File_Name, SDO_File(server[0], server[1]));
        p.Write(SDO_Client_File_Name, SDO_File(client[0], client[1]));
        p.Write(PDO_File_Name, PDO_File(pdo[0], pdo[1]));
    }
};

// Wraps the vector as a pointer and length for Decode_Bank.
Decoded_Bank Decode(const std::vector<std::uint8_t>& image)
{
    return Decode_Bank({image.data(), image.size()});
}

// An SDO row's addresses sit in slots 4 to 7: the first always, the second from 2 bytes, all
// from 4; slots a row does not use hold 0.
void Expect_SDO_Addresses(const TBankEntry& e, const std::array<int, 4>& address, int bytes)
{
    // Slot k is used once the size reaches needs[k]. Size 1 fills slot 4 only, size 2 fills slots
    // 4 and 5, and size 4 fills slots 4 to 7. Slots 0 to 3 must be 0 in every case.
    static constexpr int needs[] = {0, 2, 4, 4};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(e.DN_Address[k], 0) << "slot " << k;
        EXPECT_EQ(e.DN_Address[4 + k], bytes >= needs[k] ? address[k] : 0) << "slot " << 4 + k;
    }
}

TEST(Bank_Decode, Generated_Projects_Decode_To_Their_Values)
{
    // Forty reproducible projects. SCOPED_TRACE tags each failure with its seed.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Random_Project values(seed);
        Temp_Project p;
        values.Write(p);
        auto model = std::make_unique<Compile_Model>();
        ASSERT_TRUE(model->Compile_Project(p.Files()).Ok);
        const auto bytes = model->Image_Bytes();
        const Decoded_Bank d = Decode_Bank(bytes);

        ASSERT_TRUE(d.Sound());
        EXPECT_EQ(d.Stored_Sum, model->Param_Sum());
        EXPECT_EQ(d.Params.CAN_Device_ID, static_cast<std::uint32_t>(values.Node_ID));
        EXPECT_EQ(d.Params.DN_In_Size, static_cast<std::uint32_t>(values.DN_In));
        EXPECT_EQ(d.Params.DN_Out_Size, static_cast<std::uint32_t>(values.DN_Out));
        // The sync time goes in as milliseconds and is stored times 1000.
        EXPECT_EQ(d.Params.Sync_Period, static_cast<std::uint32_t>(values.Sync_ms) * 1000u);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d.Params.IP_Address[i], values.IP[i]);

        // Every field of every record, reserved ones too, as the compiler held it.
        For_Each_Param_Field(d.Params, [&](std::string_view name, const auto& field) {
            // Walks the model's fields for the one with the same name and the same type. The if
            // constexpr keeps fields of other types from being compared at all. If no field
            // matches, same stays empty, so the check fails on a missing field as well as on a
            // different value.
            std::optional<bool> same;
            For_Each_Param_Field(model->Params, [&](std::string_view n, const auto& f) {
                if constexpr (std::is_same_v<decltype(f), decltype(field)>)
                    if (n == name)
                        same = f == field;
            });
            EXPECT_EQ(same, true) << name;
        });
        for (Table_Id t : All_Tables) {
            const auto& entries = d.Tables[Table_Index(t)];
            // Counts must match, and each entry must match the compiler's bytes exactly.
            ASSERT_EQ(entries.size(), model->Count(t));
            for (std::size_t i = 0; i < entries.size(); ++i)
                EXPECT_EQ(std::memcmp(&entries[i], &model->Table(t)[i], sizeof(TBankEntry)), 0) << Table_Key(t) << i;
        }

        for (int list = 0; list < 2; ++list) {
            const Table_Id server = list == 0 ? Table_Id::SDO_Srv_Read : Table_Id::SDO_Srv_Write;
            const Table_Id client = list == 0 ? Table_Id::SDO_Cli_Read : Table_Id::SDO_Cli_Write;
            const Table_Id pdo = list == 0 ? Table_Id::RX_PDO : Table_Id::TX_PDO;
            ASSERT_EQ(d.Tables[Table_Index(server)].size(), values.Server[list].size());
            for (std::size_t i = 0; i < values.Server[list].size(); ++i) {
                const Server_Value& v = values.Server[list][i];
                const TBankEntry& e = d.Tables[Table_Index(server)][i];
                EXPECT_EQ(e.Obj_Index, v.Index);
                EXPECT_EQ(e.Obj_SubIndex, v.Sub);
                EXPECT_EQ(e.Data_Len, v.Bytes);
                // For server rows, Mode is the list number: 0 for read, 1 for write.
                EXPECT_EQ(e.Mode, list);
                Expect_SDO_Addresses(e, v.Address, v.Bytes);
            }
            ASSERT_EQ(d.Tables[Table_Index(client)].size(), values.Client[list].size());
            for (std::size_t i = 0; i < values.Client[list].size(); ++i) {
                const Client_Value& v = values.Client[list][i];
                const TBankEntry& e = d.Tables[Table_Index(client)][i];
                EXPECT_EQ(e.Node_ID, v.Device);
                EXPECT_EQ(e.Obj_Index, v.Index);
                EXPECT_EQ(e.Obj_SubIndex, v.Sub);
                EXPECT_EQ(e.Data_Len, v.Bytes);
                EXPECT_EQ(e.Time_Value, static_cast<std::uint32_t>(v.Poll));
                // Read rows have Mode 0; write rows have 3 with On_Change and 1 without. PDOs
                // follow the same rule at 559.
                EXPECT_EQ(e.Mode, list == 0 ? 0 : (v.On_Change ? 3 : 1));
                Expect_SDO_Addresses(e, v.Address, v.Bytes);
            }
            ASSERT_EQ(d.Tables[Table_Index(pdo)].size(), values.PDO[list].size());
            for (std::size_t i = 0; i < values.PDO[list].size(); ++i) {
                const PDO_Value& v = values.PDO[list][i];
                const TBankEntry& e = d.Tables[Table_Index(pdo)][i];
                EXPECT_EQ(e.COB_ID, static_cast<std::uint32_t>(v.COB_ID));
                EXPECT_EQ(e.Time_Value, static_cast<std::uint32_t>(v.Time));
                EXPECT_EQ(e.Data_Len, v.Dimension);
                EXPECT_EQ(e.Mode, list == 0 ? 0 : (v.On_Change ? 3 : 1));
                for (int k = 0; k < 8; ++k)
                    EXPECT_EQ(e.DN_Address[k], k < v.Dimension ? v.Address[k] : 0) << "slot " << k;
            }
        }
    }
}

std::vector<std::uint8_t> Example_Image()
{
    Temp_Project p;
    // The four fixture project files are copied into a fresh project and compiled.
    for (const char* name : {ParGen_File_Name, SDO_Server_File_Name, SDO_Client_File_Name, PDO_File_Name})
        std::filesystem::copy_file(std::filesystem::path(ZVZ_FIXTURES) / "compiler" / "example" / name, p.Dir / name);
    return Compile_Image(p);
}

void Put_U32(std::vector<std::uint8_t>& image, std::size_t at, std::uint32_t v)
{
    // Little-endian: 129 becomes 81 00 00 00.
    for (int k = 0; k < 4; ++k)
        image[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
}

// The record's sum made right again after a change inside it.
void Reseal(std::vector<std::uint8_t>& image)
{
    std::uint32_t sum = 0;
    // The byte sum from Tables_End up to the sum field wraps in 32 bits. It is stored
    // little-endian at Param_Sum_Offset.
    for (std::size_t i = Tables_End; i < Param_Sum_Offset; ++i)
        sum += image[i];
    Put_U32(image, Param_Sum_Offset, sum);
}

TEST(Bank_Decode, Damaged_Images_Say_What_Is_Wrong)
{
    const std::vector<std::uint8_t> good = Example_Image();
    ASSERT_TRUE(Decode(good).Sound());

    // Empty, one byte short, one byte over, and Image_Buffer_Size. Growing the vector pads with
    // zero bytes. Every one of these must be reported as a bad size, with the real size recorded,
    // no valid sum and no tables.
    for (std::size_t size : {std::size_t{0}, Bank_File_Size - 1, Bank_File_Size + 1, Image_Buffer_Size}) {
        std::vector<std::uint8_t> other = good;
        other.resize(size);
        const Decoded_Bank d = Decode(other);
        EXPECT_FALSE(d.Size_Ok) << size;
        EXPECT_EQ(d.Size, size);
        EXPECT_FALSE(d.Sum_Ok());
        for (const auto& table : d.Tables)
            EXPECT_TRUE(table.empty());
    }

    // A changed parameter breaks the sum; the tables are still read.
    std::vector<std::uint8_t> changed = good;
    // Flipping the low bit changes the byte sum by exactly 1.
    changed[Tables_End + 0x9C] ^= 0x01; // CAN_Device_ID
    Decoded_Bank d = Decode(changed);
    EXPECT_TRUE(d.Size_Ok);
    EXPECT_FALSE(d.Sum_Ok());
    // A bit that was 0 raises the sum by 1 and a bit that was 1 lowers it by 1, hence stored + 1 −
    // 2·bit. For example, a bit of 1 gives the stored sum minus 1.
    EXPECT_EQ(d.Computed_Sum, d.Stored_Sum + 1 - 2 * (good[Tables_End + 0x9C] & 1));
    // The tables are still decoded even though the sum is wrong.
    EXPECT_EQ(d.Tables[Table_Index(Table_Id::SDO_Srv_Read)].size(), Decode(good).Tables[0].size());
    EXPECT_FALSE(d.Tables[Table_Index(Table_Id::SDO_Srv_Read)].empty());

    // A count larger than its table is cut to the table and reported.
    std::vector<std::uint8_t> counted = good;
    // 129 entries are claimed; 128 is the most the decoder keeps for this table. Resealing makes
    // the oversized count the only fault, so the sum passes while Sound still fails.
    Put_U32(counted, Tables_End + 0x0C4, 129); // RX_PDO_Count
    Reseal(counted);
    d = Decode(counted);
    EXPECT_TRUE(d.Sum_Ok());
    EXPECT_FALSE(d.Sound());
    ASSERT_EQ(d.Counts_Too_Large.size(), 1u);
    EXPECT_EQ(d.Counts_Too_Large[0], Table_Id::RX_PDO);
    EXPECT_EQ(d.Tables[Table_Index(Table_Id::RX_PDO)].size(), 128u);
}

TEST(Bank_Decode, Json_Names_Every_Named_Field_And_The_Six_Tables)
{
    const std::vector<std::uint8_t> image = Example_Image();
    const Decoded_Bank d = Decode(image);
    // Dumped and parsed again, so the checks see the serialised JSON rather than the object in
    // memory.
    const nlohmann::json j = nlohmann::json::parse(Decoded_Bank_Json(d).dump());

    EXPECT_EQ(j["size"], Bank_File_Size);
    EXPECT_EQ(j["param_sum"]["stored"], d.Stored_Sum);
    EXPECT_EQ(j["param_sum"]["computed"], d.Computed_Sum);
    std::vector<std::string> named;
    // Reserved fields are left out of the JSON. The params object must hold exactly the named
    // fields.
    For_Each_Param_Field(d.Params, [&](std::string_view name, const auto&) {
        if (!Is_Reserved_Field(name))
            named.emplace_back(name);
    });
    ASSERT_EQ(j["params"].size(), named.size());
    for (const std::string& name : named)
        EXPECT_TRUE(j["params"].contains(name)) << name;
    // The IP address comes from the example fixture project and is written as an array of four
    // numbers.
    EXPECT_EQ(j["params"]["IP_Address"], nlohmann::json::array({192, 168, 0, 10}));
    EXPECT_TRUE(j["params"]["Subnet_Mask"].is_array());
    EXPECT_TRUE(j["params"]["CAN_Device_ID"].is_number_unsigned());

    // Indexed by Table_Index, so this order must follow the table index order.
    const char* keys[] = {"sdo_server_read",  "sdo_server_write", "sdo_client_read",
                          "sdo_client_write", "rx_pdo",           "tx_pdo"};
    ASSERT_EQ(j["tables"].size(), 6u);
    for (Table_Id t : All_Tables) {
        const nlohmann::json& list = j["tables"][keys[Table_Index(t)]];
        ASSERT_EQ(list.size(), Table_Count_Field(d.Params, t)) << keys[Table_Index(t)];
        for (const nlohmann::json& e : list) {
            // Each entry object has nine members, and its DN_Address array always has eight.
            EXPECT_EQ(e.size(), 9u);
            EXPECT_EQ(e["DN_Address"].size(), 8u);
        }
    }
    const nlohmann::json& first = j["tables"]["sdo_server_read"][0];
    EXPECT_EQ(first["Obj_Index"], d.Tables[0][0].Obj_Index);
    EXPECT_EQ(first["Data_Len"], d.Tables[0][0].Data_Len);

    // A 3-byte image still reports its size, but its params are null.
    const nlohmann::json bad = nlohmann::json::parse(Decoded_Bank_Json(Decode({1, 2, 3})).dump());
    EXPECT_EQ(bad["size"], 3);
    EXPECT_TRUE(bad["params"].is_null());
}

} // namespace
} // namespace zvz::test
