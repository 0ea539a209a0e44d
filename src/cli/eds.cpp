// zivizazida-cli eds canopen PROJECT_DIR FILE [--time T] / eds devicenet FILE [--time T]
#include <cstdio>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "core/common/file_io.h"
#include "core/eds/canopen_eds.h"
#include "core/eds/devicenet_eds.h"
#include "core/editors/project_verdict.h"

namespace zvz::cli {

int Run_Eds(const std::vector<std::string>& args)
{
    if (args.empty())
        return Usage_Error("eds needs canopen or devicenet");
    const std::string& kind = args[0];
    // The number of positional arguments the kind needs: 2 for canopen (PROJECT_DIR and FILE), 1
    // for devicenet (FILE); 0 marks an unknown kind.
    const std::size_t paths = kind == "canopen" ? 2 : kind == "devicenet" ? 1 : 0;
    if (paths == 0)
        return Usage_Error("eds needs canopen or devicenet");

    std::vector<std::string> positional;
    std::optional<Eds_Time> time;
    // Options and positional arguments may interleave after the kind. --time may appear only once,
    // and its value is consumed by advancing i past it.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--time") {
            if (time || i + 1 >= args.size())
                return Usage_Error("--time needs one value YYYY-MM-DDTHH:MM:SS");
            time = Parse_Eds_Time(args[++i]);
            if (!time)
                return Usage_Error("--time must be a real date and time written YYYY-MM-DDTHH:MM:SS");
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return Usage_Error(("unknown option " + args[i]).c_str());
        } else {
            positional.push_back(args[i]);
        }
    }
    // The count must match exactly; e.g. "eds devicenet DIR FILE" is refused, because devicenet
    // takes FILE alone.
    if (positional.size() != paths)
        return Usage_Error(paths == 2 ? "eds canopen needs PROJECT_DIR and FILE" : "eds devicenet needs FILE");
    // Without --time the current clock goes into the file; a fixed --time makes repeated runs give
    // the same output.
    const Eds_Time when = time ? *time : Eds_Time_Now();

    Io_Result r;
    if (paths == 2) {
        // A mistyped folder would otherwise give an empty file without a word.
        if (!Dir_Exists(positional[0])) {
            std::fprintf(stderr, "zivizazida-cli: the project folder %s does not exist\n", positional[0].c_str());
            return 1;
        }
        // The same verdict as check and compile, before anything is written.
        if (const Project_Verdict v = Verdict_Of_Project(positional[0]); !v.Ok()) {
            std::fprintf(stderr, "%s\n", v.Message.c_str());
            return 1;
        }
        // A non-empty text means the output path is refused; it is checked after the verdict and
        // before any write, so a refused path leaves no file behind.
        if (const std::string fault = Project_Output_Fault(positional[0], positional[1]); !fault.empty()) {
            std::fprintf(stderr, "zivizazida-cli: %s\n", fault.c_str());
            return 1;
        }
        // Only the CANopen file draws on the project; the DeviceNet file needs no project folder.
        r = Write_CANopen_EDS(positional[1], CANopen_Eds_Sources_Of(positional[0]), when);
    } else {
        r = Write_DeviceNet_EDS(positional[0], when);
    }
    if (!r.Ok) {
        std::fprintf(stderr, "zivizazida-cli: %s\n", r.Error.c_str());
        return 1;
    }
    // positional[paths - 1] is FILE in both cases: index 1 for canopen and index 0 for devicenet.
    std::printf("%s\n", positional[paths - 1].c_str());
    // The exit status comes from Output_Status rather than a fixed 0.
    return Output_Status();
}

} // namespace zvz::cli
