// The project-file reader on any bytes: it accepts only well-formed documents, and what it
// accepts has exactly one root element and no element with an attribute twice. What the
// reader kept of each node (its values, whether it repeats the names of the node before) is
// what the document holds.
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
    zvz::Name_Runs runs;
    if (!zvz::Parse_Project_Xml("input.xml", bytes, doc, &runs).Ok)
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
    // Every node from the root on, depth first, as the reader met them.
    const pugi::xml_node root = zvz::Document_Root(doc);
    std::size_t hint = 0;
    pugi::xml_node before;
    for (pugi::xml_node n = root; n;) {
        const zvz::Name_Runs::Node* kept = runs.Find(n, hint);
        if (!kept)
            std::abort();
        const char* const* values = runs.Values(*kept);
        std::uint32_t k = 0;
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute(), ++k)
            if (k >= kept->Count || std::strcmp(values[k], a.value()) != 0)
                std::abort();
        if (k != kept->Count)
            std::abort();
        if (kept->Same_As_Before) {
            pugi::xml_attribute a = n.first_attribute();
            pugi::xml_attribute b = before.first_attribute();
            for (; a && b; a = a.next_attribute(), b = b.next_attribute())
                if (std::strcmp(a.name(), b.name()) != 0)
                    std::abort();
            if (a || b || !before)
                std::abort();
        }
        before = n;
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n != root && !n.next_sibling())
            n = n.parent();
        n = n == root ? pugi::xml_node() : n.next_sibling();
    }
    return 0;
}
