// zivizazida-cli decode BANK.bin [--json]: what a configuration image holds, by name.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "core/compiler/bank_decode.h"

namespace zvz::cli {

namespace {

// The faults of a readable image, one message each.
std::vector<std::string> Image_Faults(const std::string& path, const Decoded_Bank& d)
{
    // A size fault is returned on its own, so no sum or count fault is reported for an image of
    // the wrong length.
    std::vector<std::string> faults;
    if (!d.Size_Ok) {
        faults.push_back(path + " holds " + std::to_string(d.Size) + " bytes; a configuration image holds " +
                         std::to_string(Bank_File_Size));
        return faults;
    }
    if (!d.Sum_Ok())
        faults.push_back(path + ": the stored Param_Sum " + std::to_string(d.Stored_Sum) +
                         " differs from the sum of the parameter block, " + std::to_string(d.Computed_Sum));
    // One message per table whose stored count exceeds its capacity; e.g. a count field of 70
    // against a capacity of 64 gives "…is 70, more than the table's 64 entries". The count is read
    // again from Params for the message.
    for (Table_Id t : d.Counts_Too_Large)
        faults.push_back(path + ": the count of " + Table_Key(t) + " is " +
                         std::to_string(Table_Count_Field(d.Params, t)) + ", more than the table's " +
                         std::to_string(Table_Capacity[Table_Index(t)]) + " entries");
    return faults;
}

} // namespace

// Arguments may come in any order: "--json" anywhere and exactly one path. A lone "-" counts as a
// path, since only arguments longer than one character that start with '-' are refused as options.
int Run_Decode(const std::vector<std::string>& args)
{
    std::optional<std::string> path;
    bool json = false;
    for (const std::string& a : args) {
        if (a == "--json")
            json = true;
        else if (a.size() > 1 && a[0] == '-')
            return Usage_Error(("decode has no option " + a).c_str());
        else if (!path)
            path = a;
        else
            return Usage_Error("decode takes one image file");
    }
    if (!path)
        return Usage_Error("decode needs an image file (bank.bin)");

    Decoded_Bank d;
    // A file that cannot be read or decoded exits 1 before anything is printed on standard output.
    if (Io_Result r = Decode_Bank_File(*path, d); !r.Ok) {
        std::fprintf(stderr, "zivizazida-cli: %s\n", r.Error.c_str());
        return 1;
    }
    // The listing is printed even for a faulty image, so the contents of a damaged image can still
    // be inspected.
    const std::string text = json ? Decoded_Bank_Json(d).dump() + "\n" : Decoded_Bank_Text(d);
    // Output is written and flushed before the faults go to stderr, so the listing is complete
    // before any fault message appears.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "zivizazida-cli: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    const std::vector<std::string> faults = Image_Faults(*path, d);
    for (const std::string& f : faults)
        std::fprintf(stderr, "zivizazida-cli: %s\n", f.c_str());
    // Exit 0 only when no size, sum or count fault was found; the listing itself does not affect
    // the status.
    return faults.empty() ? 0 : 1;
}

} // namespace zvz::cli
