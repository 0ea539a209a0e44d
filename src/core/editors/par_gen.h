#pragma once
// ParGen.xml: the converter's communication parameters. Edits are kept as typed, boxes as
// flags and drop-down lists as item indexes, exactly as the window holds them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/common/file_io.h"
#include "core/editors/check_result.h"

namespace zvz {

inline constexpr const char* Par_Gen_Root = "Par_Gen";

inline constexpr std::array<const char*, 9> CANopen_Baud_Items = {"10K",  "20K",  "50K",  "100K", "125K",
                                                                  "250K", "500K", "800K", "1000K"};
inline constexpr std::array<const char*, 3> DNET_Slave_Baud_Items = {"125K", "250K", "500K"};

// One member per control of the window; the defaults are those of a new project.
struct Par_Gen {
    std::string ID_CANopen = "1";
    int Baud_CANopen = 5;
    bool Set_Ope_CANopen = false;
    bool Net_Ope_CANopen = false;
    std::string NO_Delay_CANopen = "10";
    std::string SDO_TO_CANopen = "10000";
    bool CANopen_En_Sync = false;
    std::string CANopen_Sync_Time = "1000";
    std::string ID_DNET_Slave = "1";
    int Baud_DNET_Slave = 2;
    std::string NB_IN_DNET_Slave = "455";
    std::string NB_OUT_DNET_Slave = "455";
    std::string Eth_IP1 = "192", Eth_IP2 = "168", Eth_IP3 = "0", Eth_IP4 = "10";
    std::string Eth_SM1 = "255", Eth_SM2 = "255", Eth_SM3 = "255", Eth_SM4 = "0";
    std::string Eth_GAT1 = "192", Eth_GAT2 = "168", Eth_GAT3 = "0", Eth_GAT4 = "1";
    bool Eth_EN_GAT = false;

    bool operator==(const Par_Gen&) const = default;
};

// The element of ParGen.xml that holds a member, for readers with defaults of their own (the
// compiler): the element names are spelled in the element table of the editor only.
const char* Par_Gen_Element_Name(std::string Par_Gen::*edit);
const char* Par_Gen_Element_Name(int Par_Gen::*list);
const char* Par_Gen_Element_Name(bool Par_Gen::*box);

// The values a file holds, element by element; a missing element keeps its default, and a
// list index that is not a number or lies outside its list gives the list's default item.
Par_Gen Par_Gen_From_Xml(pugi::xml_node root);

// Loads ParGen.xml. A missing file gives every default; a malformed one gives every default
// and an error naming the file.
Io_Result Load_Par_Gen(const std::string& path, Par_Gen& out);

// Rebuilds the document whole: the root, the version comment and the 25 elements in order.
void Build_Par_Gen_Xml(const Par_Gen& p, pugi::xml_document& doc);

Io_Result Save_Par_Gen(const std::string& path, const Par_Gen& p);

// The text of the edit that the file's element `name` fills; empty for a list, a box or an unknown name.
std::string Par_Gen_Text(const Par_Gen& p, const char* name);

// The checks of OK in their order; the first failure's string, with an empty suffix and the
// element's name as its attribute.
Check_Result Check_Par_Gen(const Par_Gen& p);

// Every failing check of OK, in its order: the message's string and the element checked.
struct Par_Gen_Fault {
    Text_Id String_Index;
    const char* Element;
};
std::vector<Par_Gen_Fault> Par_Gen_Faults(const Par_Gen& p);

// The DeviceNet data sizes that bound the address columns of the table editors.
inline constexpr std::int32_t Default_DeviceNet_Size = 455;

struct DeviceNet_Sizes {
    std::int32_t NB_IN = Default_DeviceNet_Size;  // DN_NB_IN
    std::int32_t NB_OUT = Default_DeviceNet_Size; // DN_NB_OUT
};

// DN_NB_IN and DN_NB_OUT as numbers, each 455 when it is not a number.
DeviceNet_Sizes DeviceNet_Sizes_Of(const Par_Gen& p);

// The same from a ParGen.xml root; a missing element also gives 455.
DeviceNet_Sizes DeviceNet_Sizes_From_Xml(pugi::xml_node root);

// The same from the file: 455 for both when the file is missing; a malformed file also gives
// 455 for both, with an error naming it.
Io_Result Read_DeviceNet_Sizes(const std::string& path, DeviceNet_Sizes& out);

} // namespace zvz
