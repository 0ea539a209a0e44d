#pragma once
// The compile model: six tables of 32-byte entries and the parameter record, turned into
// the 59392-byte configuration image (bank.bin) that the updater places at device
// address 0x5A000. Every number in the image is little-endian, written byte by byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/common/file_io.h"
#include "core/common/file_names.h"

namespace zvz {

inline constexpr std::size_t Image_Buffer_Size = 262144;
inline constexpr std::size_t Bank_Entry_Size = 32;
inline constexpr std::size_t Bank_Params_Size = 416;
inline constexpr std::size_t Tables_End = 0xE000;     // first byte after the six tables
inline constexpr std::size_t Param_Block_Size = 2048; // record, zero words, sum
inline constexpr std::size_t Param_Sum_Offset = 0xE7FC;
inline constexpr std::size_t Bank_File_Size = 0xE800; // 59392
inline constexpr std::uint32_t Device_Image_Address = 0x5A000;

// Every address slot of an entry that holds no row.
inline constexpr std::uint16_t No_Address = 0xFFFF;

struct TBankEntry {
    std::uint32_t COB_ID = 0;
    std::uint16_t Obj_Index = 0;
    std::uint8_t Obj_SubIndex = 0;
    std::uint8_t Node_ID = 0;
    std::uint32_t Time_Value = 0;
    std::array<std::uint16_t, 8> DN_Address{};
    std::uint8_t Data_Len = 0;
    std::uint8_t Mode = 0;
    std::uint16_t Spare = 0;
};

inline constexpr TBankEntry Empty_Bank_Entry()
{
    TBankEntry e;
    e.DN_Address.fill(No_Address);
    return e;
}

// Member initialisers are the initial values of every compile; the fields named Fixed_<offset>
// never take a project value.
struct TBankParams {
    std::uint32_t DN_Bit_Rate = 250000;
    std::uint32_t CAN_Bit_Rate = 250000;
    std::uint32_t Fixed_008 = 0;
    std::uint32_t Fixed_00C = 9600;
    std::uint16_t Fixed_010 = 0;
    std::uint16_t Fixed_012 = 0;
    std::uint32_t Fixed_014 = 1;
    std::uint32_t Fixed_018 = 0;
    std::uint32_t DN_Device_ID = 0;
    std::uint32_t Fixed_020 = 0;
    std::uint32_t Fixed_024 = 0;
    std::array<std::uint8_t, 4> IP_Address{192, 168, 2, 205};
    std::array<std::uint8_t, 4> Subnet_Mask{255, 255, 255, 0};
    std::array<std::uint8_t, 4> Gateway{255, 255, 255, 255};
    std::uint16_t Fixed_034 = 10000;
    std::uint16_t Fixed_036 = 10001;
    std::uint16_t Fixed_038 = 10001;
    std::uint16_t Fixed_03A = 0;
    std::uint32_t Fixed_03C = 9600;
    std::uint16_t Fixed_040 = 0;
    std::uint16_t Fixed_042 = 0;
    std::array<std::uint32_t, 3> Fixed_044{};
    std::array<std::uint8_t, 16> Fixed_050{};
    std::array<std::uint8_t, 4> Fixed_060{};
    std::array<std::uint8_t, 4> Fixed_064{};
    std::uint16_t Fixed_068 = 0;
    std::uint16_t Fixed_06A = 0;
    std::array<std::uint32_t, 2> Fixed_06C{};
    std::uint32_t DN_In_Size = 0;
    std::uint32_t DN_Out_Size = 0;
    std::uint32_t Fixed_07C = 0;
    std::array<std::uint8_t, 4> Fixed_080{};
    std::array<std::uint32_t, 6> Fixed_084{};
    std::uint32_t CAN_Device_ID = 0;
    std::uint32_t CAN_Flags = 0;          // bit 0 start operational, bit 1 network operational, bit 2 send SYNC
    std::uint32_t CAN_Start_Delay = 0;    // ms
    std::uint32_t SDO_Client_Timeout = 0; // tenths of a ms
    std::array<std::uint32_t, 6> Fixed_0AC{};
    std::uint32_t RX_PDO_Count = 0;
    std::uint32_t Fixed_0C8 = 0;
    std::uint32_t TX_PDO_Count = 0;
    std::array<std::uint32_t, 38> Fixed_0D0{};
    std::uint32_t SDO_Srv_Read_Count = 0;
    std::uint32_t SDO_Srv_Write_Count = 0;
    std::uint32_t SDO_Cli_Read_Count = 0;
    std::uint32_t SDO_Cli_Write_Count = 0;
    std::array<std::uint32_t, 6> Table_Address{};
    std::uint32_t Fixed_190 = 0;
    std::uint32_t Sync_Period = 0; // us
    std::array<std::uint32_t, 2> Fixed_198{};
};

inline constexpr std::uint32_t CAN_Flag_Set_Operational = 1u << 0;
inline constexpr std::uint32_t CAN_Flag_Net_Operational = 1u << 1;
inline constexpr std::uint32_t CAN_Flag_Sync = 1u << 2;

// The six tables in image order.
enum class Table_Id { SDO_Srv_Read, SDO_Srv_Write, SDO_Cli_Read, SDO_Cli_Write, RX_PDO, TX_PDO };
inline constexpr std::size_t Table_Count = 6;
inline constexpr std::array<Table_Id, Table_Count> All_Tables = {Table_Id::SDO_Srv_Read, Table_Id::SDO_Srv_Write,
                                                                 Table_Id::SDO_Cli_Read, Table_Id::SDO_Cli_Write,
                                                                 Table_Id::RX_PDO,       Table_Id::TX_PDO};
inline constexpr std::array<std::size_t, Table_Count> Table_Capacity = {512, 512, 256, 256, 128, 128};
inline constexpr std::array<std::size_t, Table_Count> Table_Offset = {0x0000, 0x4000, 0x8000, 0xA000, 0xC000, 0xD000};

inline constexpr std::size_t Table_Index(Table_Id t)
{
    return static_cast<std::size_t>(t);
}

// The count field of a table in the parameter record.
std::uint32_t& Table_Count_Field(TBankParams& p, Table_Id t);
std::uint32_t Table_Count_Field(const TBankParams& p, Table_Id t);

// The project files a compile reads; a path whose file does not exist is no error.
struct Project_Files {
    std::string ParGen;
    std::string SDO_Server;
    std::string SDO_Client;
    std::string PDO;
};

Project_Files Project_Files_In(const std::string& project_dir);

// Project_Dir/bin/bank.bin
std::string Bank_File_Path(const std::string& project_dir);

struct Project_Xml_File;
struct Project_Documents;

// Large (about 320 KB): make it with std::make_unique or use Program_Compile_Model(), never on the stack.
struct Compile_Model {
    std::array<TBankEntry, 512> SDO_Srv_Read_Table;
    std::array<TBankEntry, 512> SDO_Srv_Write_Table;
    std::array<TBankEntry, 256> SDO_Cli_Read_Table;
    std::array<TBankEntry, 256> SDO_Cli_Write_Table;
    std::array<TBankEntry, 128> RX_PDO_Table;
    std::array<TBankEntry, 128> TX_PDO_Table;
    TBankParams Params;
    std::array<std::uint8_t, Image_Buffer_Size> Image{};
    std::size_t Used_Length = 0; // 0 until a compile succeeds, and again after one fails

    std::span<TBankEntry> Table(Table_Id t);
    std::span<const TBankEntry> Table(Table_Id t) const;
    std::uint32_t& Count(Table_Id t);
    std::uint32_t Count(Table_Id t) const;

    // The compiled image, empty when there is none.
    std::span<const std::uint8_t> Image_Bytes() const { return {Image.data(), Used_Length}; }
    std::uint32_t Param_Sum() const;

    // The steps of Compile_Project, each usable on its own.
    void Init_Params();
    void Clear_Tables();
    // Sets the table addresses, then reads the communication parameters when the file exists.
    // Fails only when the file exists but cannot be read or is not well-formed XML.
    Io_Result Load_ParGen(const std::string& path);
    Io_Result Load_ParGen(const Project_Xml_File& file);
    // Fills the six tables and their counts; fails on malformed XML, a missing container,
    // a missing or non-numeric attribute that a row's rules read, or too many rows.
    Io_Result Load_Tables(const Project_Files& files);
    Io_Result Load_Tables(const Project_Documents& documents);
    // Both writers take the image position to start at and return the position after their
    // last byte; they throw std::out_of_range if the region would not fit the buffer.
    std::size_t Write_Tables(std::size_t pos);
    std::size_t Write_Param_Block(std::size_t pos);

    // Builds the image from the project files. On failure the message names the file (and
    // container, row and attribute where there are some) and no image is left to write.
    Io_Result Compile_Project(const Project_Files& files);
    // The same from the files as read for their verdict (Read_Project_Documents): each file
    // is read and parsed once for both.
    Io_Result Compile_Project(const Project_Documents& documents);
    // What both do: the parameters, then the tables, each read by the step given; then the image.
    Io_Result Compile_Steps(const std::function<Io_Result()>& load_par_gen,
                            const std::function<Io_Result()>& load_tables);

    // Writes the compiled image to Project_Dir/bin/bank.bin, creating the bin folder when
    // it is missing. Refuses when no compile has succeeded since the last failure.
    Io_Result Write_Bank_File(const std::string& project_dir) const;
    // The same to any path; the folder must exist.
    Io_Result Write_Image_File(const std::string& path) const;
};

// The one model of the program, in static storage.
Compile_Model& Program_Compile_Model();

} // namespace zvz
