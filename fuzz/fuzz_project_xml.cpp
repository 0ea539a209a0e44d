// The project-file reader on any bytes: it accepts only well-formed documents, and what it
// accepts has exactly one root element and no element with an attribute twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <pugixml.hpp>

#include "core/common/project_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    pugi::xml_document doc;
    if (!zvz::Parse_Project_Xml("input.xml", bytes, doc).Ok)
        return 0;
    int elements = 0;
    for (pugi::xml_node n : doc.children()) {
        if (n.type() == pugi::node_element)
            ++elements;
        if (n.type() == pugi::node_cdata)
            std::abort();
    }
    if (elements != 1 || !zvz::Document_Root(doc))
        std::abort();
    // Every element: no attribute twice.
    struct Walker : pugi::xml_tree_walker {
        bool for_each(pugi::xml_node& n) override
        {
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
                for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute())
                    if (std::strcmp(a.name(), b.name()) == 0)
                        std::abort();
            return true;
        }
    } walker;
    doc.traverse(walker);
    return 0;
}
