/*
 * Maps the parameter file's elements to Par_Gen members and back, and range-checks the edit
 * values. The Elements table pairs each element name with one member pointer, of edit, list or box
 * kind. Reading, writing and name lookup all walk this table, so elements are written in table
 * order. Par_Gen_From_Xml keeps a member's default when its element is missing, and also when a
 * list index is out of range. Par_Gen_Faults walks Checks, skipping a check whose box is clear,
 * and Check_Par_Gen reports only the first fault it finds.
 */
#include "core/editors/par_gen.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "core/common/int_text.h"
#include "core/common/project_xml.h"

namespace zvz {
namespace {

// One element of the file and the member it fills: an edit, a list or a box.
struct Par_Gen_Element {
    const char* Name;
    // Each entry sets one of Edit, List or Box, and its kind is chosen by testing them in that
    // order.
    std::string Par_Gen::*Edit = nullptr;
    int Par_Gen::*List = nullptr;
    // Valid list indices run from 0 to List_Size - 1.
    int List_Size = 0;
    bool Par_Gen::*Box = nullptr;
};

// The file's elements in the order they are written.
const Par_Gen_Element Elements[] = {
    {"CAN_ID_DEV", &Par_Gen::ID_CANopen},
    {.Name = "CAN_BAUD", .List = &Par_Gen::Baud_CANopen, .List_Size = int(CANopen_Baud_Items.size())},
    {.Name = "CAN_SET_OPE", .Box = &Par_Gen::Set_Ope_CANopen},
    {.Name = "CAN_NET_OPE", .Box = &Par_Gen::Net_Ope_CANopen},
    {"CAN_DELAY", &Par_Gen::NO_Delay_CANopen},
    {"CAN_SDO_TIMEOUT", &Par_Gen::SDO_TO_CANopen},
    {.Name = "CANopen_Enable_Sync", .Box = &Par_Gen::CANopen_En_Sync},
    {"CANopen_Sync_Time", &Par_Gen::CANopen_Sync_Time},
    {"DN_ID", &Par_Gen::ID_DNET_Slave},
    {.Name = "DN_Baud", .List = &Par_Gen::Baud_DNET_Slave, .List_Size = int(DNET_Slave_Baud_Items.size())},
    {"DN_NB_IN", &Par_Gen::NB_IN_DNET_Slave},
    {"DN_NB_OUT", &Par_Gen::NB_OUT_DNET_Slave},
    {"Eth_IP1", &Par_Gen::Eth_IP1},
    {"Eth_IP2", &Par_Gen::Eth_IP2},
    {"Eth_IP3", &Par_Gen::Eth_IP3},
    {"Eth_IP4", &Par_Gen::Eth_IP4},
    {"Eth_SUB1", &Par_Gen::Eth_SM1},
    {"Eth_SUB2", &Par_Gen::Eth_SM2},
    {"Eth_SUB3", &Par_Gen::Eth_SM3},
    {"Eth_SUB4", &Par_Gen::Eth_SM4},
    {"Eth_GAT1", &Par_Gen::Eth_GAT1},
    {"Eth_GAT2", &Par_Gen::Eth_GAT2},
    {"Eth_GAT3", &Par_Gen::Eth_GAT3},
    {"Eth_GAT4", &Par_Gen::Eth_GAT4},
    {.Name = "Eth_EN_GAT", .Box = &Par_Gen::Eth_EN_GAT},
};
// Adding or removing an element means updating this count.
static_assert(std::size(Elements) == 25);

// An edit checked against a range, only while its box is ticked when it has one.
struct Par_Gen_Check {
    std::string Par_Gen::*Edit;
    // nullptr: the check always applies.
    bool Par_Gen::*Only_If;
    std::int32_t Min;
    std::int32_t Max;
    Text_Id String_Index;
};

// The checks of OK, in the order the user is told about them.
const Par_Gen_Check Checks[] = {
    {&Par_Gen::ID_CANopen, nullptr, 1, 127, Text_Id::CANopen_Node_ID_Range},
    {&Par_Gen::NO_Delay_CANopen, &Par_Gen::Net_Ope_CANopen, 0, 255, Text_Id::CANopen_Start_Delay_Range},
    {&Par_Gen::SDO_TO_CANopen, nullptr, 1, 100000000, Text_Id::CANopen_SDO_Timeout_Range},
    {&Par_Gen::CANopen_Sync_Time, &Par_Gen::CANopen_En_Sync, 0, 4000000, Text_Id::CANopen_Sync_Time_Range},
    {&Par_Gen::ID_DNET_Slave, nullptr, 0, 63, Text_Id::DeviceNet_MAC_ID_Range},
    {&Par_Gen::NB_IN_DNET_Slave, nullptr, 0, 455, Text_Id::DeviceNet_In_Size_Range},
    {&Par_Gen::NB_OUT_DNET_Slave, nullptr, 0, 455, Text_Id::DeviceNet_Out_Size_Range},
    {&Par_Gen::Eth_IP1, nullptr, 0, 255, Text_Id::IP_Byte_1_Range},
    {&Par_Gen::Eth_IP2, nullptr, 0, 255, Text_Id::IP_Byte_2_Range},
    {&Par_Gen::Eth_IP3, nullptr, 0, 255, Text_Id::IP_Byte_3_Range},
    {&Par_Gen::Eth_IP4, nullptr, 0, 255, Text_Id::IP_Byte_4_Range},
    {&Par_Gen::Eth_SM1, nullptr, 0, 255, Text_Id::Subnet_Byte_1_Range},
    {&Par_Gen::Eth_SM2, nullptr, 0, 255, Text_Id::Subnet_Byte_2_Range},
    {&Par_Gen::Eth_SM3, nullptr, 0, 255, Text_Id::Subnet_Byte_3_Range},
    {&Par_Gen::Eth_SM4, nullptr, 0, 255, Text_Id::Subnet_Byte_4_Range},
    {&Par_Gen::Eth_GAT1, &Par_Gen::Eth_EN_GAT, 0, 255, Text_Id::Gateway_Byte_1_Range},
    {&Par_Gen::Eth_GAT2, &Par_Gen::Eth_EN_GAT, 0, 255, Text_Id::Gateway_Byte_2_Range},
    {&Par_Gen::Eth_GAT3, &Par_Gen::Eth_EN_GAT, 0, 255, Text_Id::Gateway_Byte_3_Range},
    {&Par_Gen::Eth_GAT4, &Par_Gen::Eth_EN_GAT, 0, 255, Text_Id::Gateway_Byte_4_Range},
};

// The member is compared through the chosen kind's pointer; a null member matches the first
// element whose pointer of that kind is null.
template <class Member> const char* Name_Of(Member Par_Gen_Element::*kind, Member member)
{
    for (const Par_Gen_Element& e : Elements)
        if (e.*kind == member)
            return e.Name;
    return nullptr; // every member of Par_Gen has its element
}

} // namespace

const char* Par_Gen_Element_Name(std::string Par_Gen::*edit)
{
    return Name_Of(&Par_Gen_Element::Edit, edit);
}

const char* Par_Gen_Element_Name(int Par_Gen::*list)
{
    return Name_Of(&Par_Gen_Element::List, list);
}

const char* Par_Gen_Element_Name(bool Par_Gen::*box)
{
    return Name_Of(&Par_Gen_Element::Box, box);
}

Par_Gen Par_Gen_From_Xml(pugi::xml_node root)
{
    Par_Gen p;
    for (const Par_Gen_Element& e : Elements) {
        const auto text = Element_Text(root, e.Name);
        // A missing element leaves the member at its Par_Gen default.
        if (!text)
            continue;
        if (e.Edit) {
            // Edit text is copied as it stands; ranges are checked only by Par_Gen_Faults.
            p.*e.Edit = *text;
        } else if (e.List) {
            // A number outside the list would select no item; the default item is shown
            // instead, and OK then writes its index.
            const auto index = Int_Text(*text);
            if (index && *index >= 0 && *index < e.List_Size)
                p.*e.List = *index;
        } else {
            // Only the exact text "1" ticks a box; "true" or " 1" leaves it clear.
            p.*e.Box = *text == "1";
        }
    }
    return p;
}

Io_Result Load_Par_Gen(const std::string& path, Par_Gen& out)
{
    Project_Xml xml;
    Io_Result r = Load_Project_Xml(path, xml);
    // The record is filled even when loading fails, and the caller gets both the record and the
    // failure.
    out = Par_Gen_From_Xml(xml.Root());
    return r;
}

void Build_Par_Gen_Xml(const Par_Gen& p, pugi::xml_document& doc)
{
    pugi::xml_node root = Start_Project_Xml(doc, Par_Gen_Root);
    for (const Par_Gen_Element& e : Elements) {
        pugi::xml_node element = root.append_child(e.Name);
        if (e.Edit) {
            // An empty edit still writes its element, just without text, so every element is
            // written.
            if (!(p.*e.Edit).empty())
                element.text().set((p.*e.Edit).c_str());
        } else if (e.List) {
            element.text().set(p.*e.List);
        } else {
            // Written as "1" or "0" to match the reader's test for "1".
            element.text().set(p.*e.Box ? "1" : "0");
        }
    }
}

Io_Result Save_Par_Gen(const std::string& path, const Par_Gen& p)
{
    pugi::xml_document doc;
    Build_Par_Gen_Xml(p, doc);
    return Save_Project_Xml(doc, path);
}

std::string Par_Gen_Text(const Par_Gen& p, const char* name)
{
    for (const Par_Gen_Element& e : Elements)
        if (e.Edit && name && std::string_view(e.Name) == name)
            return p.*e.Edit;
    return {};
}

Check_Result Check_Par_Gen(const Par_Gen& p)
{
    const std::vector<Par_Gen_Fault> faults = Par_Gen_Faults(p);
    // Column stays 0 because these values are not table cells.
    return faults.empty() ? Check_Result{} : Check_Result{faults.front().String_Index, {}, 0, faults.front().Element};
}

std::vector<Par_Gen_Fault> Par_Gen_Faults(const Par_Gen& p)
{
    std::vector<Par_Gen_Fault> faults;
    for (const Par_Gen_Check& c : Checks) {
        // A value behind a clear box is not checked at all.
        if (c.Only_If && !(p.*c.Only_If))
            continue;
        // Text that is not a number reads as -1, below every Min here, so it is reported; "abc" in
        // Eth_IP1 gives IP_Byte_1_Range.
        const std::int32_t v = Int_Text_Or(p.*c.Edit, -1);
        if (v >= c.Min && v <= c.Max)
            continue;
        // Each checked edit has an entry in Elements, so the search finds one before the end.
        const auto element = std::find_if(std::begin(Elements), std::end(Elements),
                                          [&c](const Par_Gen_Element& e) { return e.Edit == c.Edit; });
        faults.push_back({c.String_Index, element->Name});
    }
    return faults;
}

DeviceNet_Sizes DeviceNet_Sizes_Of(const Par_Gen& p)
{
    // A size that is not a number falls back to Default_DeviceNet_Size.
    return {Int_Text_Or(p.NB_IN_DNET_Slave, Default_DeviceNet_Size),
            Int_Text_Or(p.NB_OUT_DNET_Slave, Default_DeviceNet_Size)};
}

// A missing element leaves the edit at its default "455", so both readings agree.
DeviceNet_Sizes DeviceNet_Sizes_From_Xml(pugi::xml_node root)
{
    return DeviceNet_Sizes_Of(Par_Gen_From_Xml(root));
}

Io_Result Read_DeviceNet_Sizes(const std::string& path, DeviceNet_Sizes& out)
{
    Project_Xml xml;
    Io_Result r = Load_Project_Xml(path, xml);
    // As in Load_Par_Gen, out is set even when loading fails.
    out = DeviceNet_Sizes_From_Xml(xml.Root());
    return r;
}

} // namespace zvz
