// zivizazida-cli objects FILE [--node-id N] [--json]: the objects of a device's EDS or DCF.
#include <cstdio>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "core/common/int_text.h"
#include "core/objdict/eds_reader.h"
#include "core/objdict/object_list.h"

namespace zvz::cli {

int Run_Objects(const std::vector<std::string>& args)
{
    std::optional<std::string> file;
    std::optional<int> node_id;
    bool json = false;
    // Options and the file may come in any order; --node-id may be given only once, and its value
    // is consumed by advancing i.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--node-id") {
            if (node_id || i + 1 >= args.size())
                return Usage_Error("--node-id needs one value from 1 to 127");
            // Int_Text yields an empty result for text that is not a number, which is treated the
            // same as a number out of range.
            const auto v = Int_Text(args[++i]);
            // The range is 1 to 127 inclusive; e.g. "0", "128" and "x" all get the same message as
            // a missing value.
            if (!v || *v < 1 || *v > 127)
                return Usage_Error("--node-id needs one value from 1 to 127");
            node_id = *v;
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage_Error(("objects has no option " + a).c_str());
        } else if (!file) {
            file = a;
        } else {
            return Usage_Error("objects takes one file");
        }
    }
    if (!file)
        return Usage_Error("objects needs an EDS or DCF file");

    Object_Dictionary dict;
    // An empty node_id means none was given on the command line; the reader then falls back as the
    // usage text describes.
    const Eds_Read_Result r = Read_Object_Dictionary_File(*file, dict, node_id);
    if (!r.Ok) {
        std::fprintf(stderr, "zivizazida-cli: %s\n", r.Error.c_str());
        return 1;
    }
    // dump(2, ' ', false, replace) indents by two spaces, leaves non-ASCII characters unescaped,
    // and replaces invalid UTF-8 instead of throwing, so a badly encoded name in the file cannot
    // abort the output.
    const std::string out =
        json ? Object_List_Json(dict).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n"
             : Object_List_Text(dict);
    std::fwrite(out.data(), 1, out.size(), stdout);
    // The exit status rests on the flush result.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace zvz::cli
