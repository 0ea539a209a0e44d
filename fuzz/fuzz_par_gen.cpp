// ParGen.xml: the editor's loader, its checks, the DeviceNet sizes the tables read from it,
// and the document the editor would save.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include <pugixml.hpp>

#include "core/editors/par_gen.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string path = zvz::fuzz::Put_File("ParGen.xml", {reinterpret_cast<const char*>(data), size});
    zvz::Par_Gen p;
    zvz::Io_Result r = zvz::Load_Par_Gen(path, p);
    (void)r;
    zvz::Check_Result check = zvz::Check_Par_Gen(p);
    (void)check.Message();
    (void)zvz::DeviceNet_Sizes_Of(p);
    zvz::DeviceNet_Sizes sizes;
    (void)zvz::Read_DeviceNet_Sizes(path, sizes);

    pugi::xml_document doc;
    zvz::Build_Par_Gen_Xml(p, doc);
    std::ostringstream out;
    doc.save(out);
    return 0;
}
