/*
 * Builds the text of the four project files with the most rows the editors allow: 500 server rows,
 * 256 client rows and 30 PDO rows in each of the two containers of their file. Maximal_Project
 * writes them once per process into a fixed temporary folder and returns that folder's
 * Project_Files. Every address wraps modulo 455, the DN_NB_IN and DN_NB_OUT sizes ParGen sets. The
 * folder is not removed, so the next process writes over it.
 */
#pragma once
// The largest project the editors can write, shared by the benchmarks that read it.
//
// The project is written to <temp>/zvz_bench_maximal_project and left there, so that the
// command-line program can be timed on the same files:
//   /usr/bin/time -v build/zivizazida-cli compile /tmp/zvz_bench_maximal_project
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "core/common/file_names.h"
#include "core/compiler/bank.h"

namespace bench {

namespace fs = std::filesystem;

// Writes Address_B1 to Address_B<count> with (first + k) % 455: with count 4 and first 453, the
// values are 454, 0, 1 and 2.
inline std::string Address_Attributes(int count, int first)
{
    std::string s;
    for (int k = 1; k <= count; ++k)
        s += " Address_B" + std::to_string(k) + "=\"" + std::to_string((first + k) % 455) + "\"";
    return s;
}

// "0x" is followed by decimal digits, so row 0 gives "0x2000" and row 499 gives "0x2499". SubIndex
// wraps at 256.
inline std::string Server_File()
{
    std::string s = "<DeviceNet_Master_to_SDO_CANopen>";
    for (const char* container : {"SDO_Read", "SDO_Write"}) {
        s += std::string("<") + container + ">";
        for (int i = 0; i < 500; ++i)
            s += "<row Index=\"0x" + std::to_string(2000 + i) + "\" SubIndex=\"" + std::to_string(i % 256) +
                 "\" NByte=\"4\"" + Address_Attributes(4, i) + " Mnemonic=\"Server object " + std::to_string(i) +
                 "\"/>";
        s += std::string("</") + container + ">";
    }
    return s + "</DeviceNet_Master_to_SDO_CANopen><!--SW_VERSION = 2.002-->";
}

// Device_ID stays within 1 to 127, the index runs from "0x6100" to "0x6355", and only the write
// container gets On_Change.
inline std::string Client_File()
{
    std::string s = "<DeviceNet_Master_to_SDO_CANopen>";
    for (const char* container : {"SDO_Read", "SDO_Write"}) {
        const bool write = std::string(container) == "SDO_Write";
        s += std::string("<") + container + ">";
        for (int i = 0; i < 256; ++i)
            s += "<row Device_ID=\"" + std::to_string(1 + i % 127) + "\" Index=\"0x6" + std::to_string(100 + i) +
                 "\" SubIndex=\"0\" NByte=\"4\" Poll_Time=\"100\"" + (write ? " On_Change=\"Y\"" : "") +
                 Address_Attributes(4, i) + " Mnemonic=\"Client object " + std::to_string(i) + "\"/>";
        s += std::string("</") + container + ">";
    }
    return s + "</DeviceNet_Master_to_SDO_CANopen><!--SW_VERSION = 2.002-->";
}

// Row i takes the eight bytes i*8+1 to i*8+8, so 30 rows reach byte 240. COB-IDs run from "0x180"
// to "0x209". Transmit rows carry Send_Time and On_Change, receive rows TimeOut.
inline std::string PDO_File()
{
    std::string s = "<DeviceNet_Master_to_PDO>";
    for (const char* container : {"Receive_PDO", "Transmit_PDO"}) {
        const bool transmit = std::string(container) == "Transmit_PDO";
        s += std::string("<") + container + ">";
        for (int i = 0; i < 30; ++i)
            s += "<row COB-ID=\"0x" + std::to_string(180 + i) + "\" Dimension=\"8\"" + Address_Attributes(8, i * 8) +
                 (transmit ? " Send_Time=\"100\" On_Change=\"N\"" : " TimeOut=\"500\"") + " Mnemonic=\"PDO " +
                 std::to_string(i) + "\"/>";
        s += std::string("</") + container + ">";
    }
    return s + "</DeviceNet_Master_to_PDO><!--SW_VERSION = 2.002-->";
}

inline std::string ParGen_File()
{
    return "<Par_Gen><CAN_ID_DEV>1</CAN_ID_DEV><CAN_BAUD>5</CAN_BAUD><CAN_SET_OPE>1</CAN_SET_OPE>"
           "<CAN_NET_OPE>1</CAN_NET_OPE><CAN_DELAY>10</CAN_DELAY><CAN_SDO_TIMEOUT>10000</CAN_SDO_TIMEOUT>"
           "<CANopen_Enable_Sync>1</CANopen_Enable_Sync><CANopen_Sync_Time>1000</CANopen_Sync_Time>"
           "<DN_ID>1</DN_ID><DN_Baud>2</DN_Baud><DN_NB_IN>455</DN_NB_IN><DN_NB_OUT>455</DN_NB_OUT>"
           "<Eth_IP1>192</Eth_IP1><Eth_IP2>168</Eth_IP2><Eth_IP3>0</Eth_IP3><Eth_IP4>10</Eth_IP4>"
           "<Eth_SUB1>255</Eth_SUB1><Eth_SUB2>255</Eth_SUB2><Eth_SUB3>255</Eth_SUB3><Eth_SUB4>0</Eth_SUB4>"
           "<Eth_GAT1>192</Eth_GAT1><Eth_GAT2>168</Eth_GAT2><Eth_GAT3>0</Eth_GAT3><Eth_GAT4>1</Eth_GAT4>"
           "<Eth_EN_GAT>1</Eth_EN_GAT></Par_Gen><!--SW_VERSION = 2.002-->";
}

inline const zvz::Project_Files& Maximal_Project()
{
    // A function-local static is built only once, on the first call, and that build is
    // thread-safe.
    static const zvz::Project_Files files = [] {
        const fs::path dir = fs::temp_directory_path() / "zvz_bench_maximal_project";
        fs::create_directories(dir / "bin");
        const std::pair<const char*, std::string> contents[] = {
            {zvz::ParGen_File_Name, ParGen_File()},
            {zvz::SDO_Server_File_Name, Server_File()},
            {zvz::SDO_Client_File_Name, Client_File()},
            {zvz::PDO_File_Name, PDO_File()},
        };
        for (const auto& [name, text] : contents)
            std::ofstream(dir / name, std::ios::binary) << text;
        return zvz::Project_Files_In(dir.string());
    }();
    return files;
}

} // namespace bench
