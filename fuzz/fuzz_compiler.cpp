// The compiler's loaders on a fuzzed project folder: the input is split at the separator
// line into ParGen.xml, SDO_Server_CANopen.xml, SDO_Client_CANopen.xml and PDO_CANopen.xml;
// a file the input does not reach is missing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/compiler/bank.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::array<const char*, 4> names = {"ParGen.xml", "SDO_Server_CANopen.xml", "SDO_Client_CANopen.xml",
                                                     "PDO_CANopen.xml"};
    auto parts = zvz::fuzz::Split_Files(data, size, names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i < parts.size())
            zvz::fuzz::Put_File(names[i], parts[i]);
        else
            zvz::fuzz::Remove_File(names[i]);
    }
    auto model = std::make_unique<zvz::Compile_Model>();
    zvz::Io_Result r = model->Compile_Project(zvz::Project_Files_In(zvz::fuzz::Scratch_Dir().string()));
    if (r.Ok) {
        (void)model->Image_Bytes();
        (void)model->Param_Sum();
    }
    return 0;
}
