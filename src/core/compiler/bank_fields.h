#pragma once
// The fields of the image's records in image order, with their names: the one list that the
// image writer, the image decoder and the decoder's reports walk.
#include <string_view>

#include "core/compiler/bank.h"

namespace zvz {

// Fields whose name starts with this never take a project value; reports leave them out.
inline constexpr std::string_view Reserved_Field_Prefix = "Fixed_";

inline constexpr bool Is_Reserved_Field(std::string_view name)
{
    return name.starts_with(Reserved_Field_Prefix);
}

// Calls f(name, field) for every field of the parameter record, in image order. Params is
// TBankParams or const TBankParams.
template <class Params, class F> void For_Each_Param_Field(Params& p, F&& f)
{
    f("DN_Bit_Rate", p.DN_Bit_Rate);
    f("CAN_Bit_Rate", p.CAN_Bit_Rate);
    f("Fixed_008", p.Fixed_008);
    f("Fixed_00C", p.Fixed_00C);
    f("Fixed_010", p.Fixed_010);
    f("Fixed_012", p.Fixed_012);
    f("Fixed_014", p.Fixed_014);
    f("Fixed_018", p.Fixed_018);
    f("DN_Device_ID", p.DN_Device_ID);
    f("Fixed_020", p.Fixed_020);
    f("Fixed_024", p.Fixed_024);
    f("IP_Address", p.IP_Address);
    f("Subnet_Mask", p.Subnet_Mask);
    f("Gateway", p.Gateway);
    f("Fixed_034", p.Fixed_034);
    f("Fixed_036", p.Fixed_036);
    f("Fixed_038", p.Fixed_038);
    f("Fixed_03A", p.Fixed_03A);
    f("Fixed_03C", p.Fixed_03C);
    f("Fixed_040", p.Fixed_040);
    f("Fixed_042", p.Fixed_042);
    f("Fixed_044", p.Fixed_044);
    f("Fixed_050", p.Fixed_050);
    f("Fixed_060", p.Fixed_060);
    f("Fixed_064", p.Fixed_064);
    f("Fixed_068", p.Fixed_068);
    f("Fixed_06A", p.Fixed_06A);
    f("Fixed_06C", p.Fixed_06C);
    f("DN_In_Size", p.DN_In_Size);
    f("DN_Out_Size", p.DN_Out_Size);
    f("Fixed_07C", p.Fixed_07C);
    f("Fixed_080", p.Fixed_080);
    f("Fixed_084", p.Fixed_084);
    f("CAN_Device_ID", p.CAN_Device_ID);
    f("CAN_Flags", p.CAN_Flags);
    f("CAN_Start_Delay", p.CAN_Start_Delay);
    f("SDO_Client_Timeout", p.SDO_Client_Timeout);
    f("Fixed_0AC", p.Fixed_0AC);
    f("RX_PDO_Count", p.RX_PDO_Count);
    f("Fixed_0C8", p.Fixed_0C8);
    f("TX_PDO_Count", p.TX_PDO_Count);
    f("Fixed_0D0", p.Fixed_0D0);
    f("SDO_Srv_Read_Count", p.SDO_Srv_Read_Count);
    f("SDO_Srv_Write_Count", p.SDO_Srv_Write_Count);
    f("SDO_Cli_Read_Count", p.SDO_Cli_Read_Count);
    f("SDO_Cli_Write_Count", p.SDO_Cli_Write_Count);
    f("Table_Address", p.Table_Address);
    f("Fixed_190", p.Fixed_190);
    f("Sync_Period", p.Sync_Period);
    f("Fixed_198", p.Fixed_198);
}

// The same for a table entry.
template <class Entry, class F> void For_Each_Entry_Field(Entry& e, F&& f)
{
    f("COB_ID", e.COB_ID);
    f("Obj_Index", e.Obj_Index);
    f("Obj_SubIndex", e.Obj_SubIndex);
    f("Node_ID", e.Node_ID);
    f("Time_Value", e.Time_Value);
    f("DN_Address", e.DN_Address);
    f("Data_Len", e.Data_Len);
    f("Mode", e.Mode);
    f("Spare", e.Spare);
}

} // namespace zvz
