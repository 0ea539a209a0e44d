// zivizazida-cli compile PROJECT_DIR [-o FILE]: the configuration image without a window.
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "core/common/file_io.h"
#include "core/compiler/bank.h"
#include "core/editors/project_verdict.h"

namespace zvz::cli {

namespace {

int Error(const std::string& message)
{
    std::fprintf(stderr, "zivizazida-cli: %s\n", message.c_str());
    return 1;
}

} // namespace

int Run_Compile(const std::vector<std::string>& args)
{
    std::string dir;
    std::optional<std::string> out_file;
    if (int status = Project_And_Output("compile", args, dir, out_file); status != 0)
        return status;

    const Project_Files files = Project_Files_In(dir);
    // Without the file the image carries the record's initial values (node ID 0, data sizes 0),
    // not what the communication parameters window shows for a new project.
    if (!File_Exists(files.ParGen))
        std::fprintf(stderr,
                     "zivizazida-cli: warning: %s does not exist: the communication parameters were never "
                     "saved (Step 2), so the image holds the initial values (CANopen node ID 0, DeviceNet "
                     "data sizes 0 / 0)\n",
                     files.ParGen.c_str());

    // What the editors would refuse never reaches the device: the same verdict as check.
    Project_Documents documents; // each file read once, for the verdict and the compile
    Read_Project_Documents(dir, documents);
    if (const Project_Verdict v = Verdict_Of_Project(documents); !v.Ok()) {
        std::fprintf(stderr, "%s\n", v.Message.c_str());
        return 1;
    }
    const std::string path = out_file ? *out_file : Bank_File_Path(dir);
    if (out_file)
        if (const std::string fault = Project_Output_Fault(dir, path); !fault.empty())
            return Error(fault);

    Compile_Model& model = Program_Compile_Model();
    if (Io_Result r = model.Compile_Project(documents); !r.Ok)
        return Error(r.Error);
    if (Io_Result r = out_file ? model.Write_Image_File(path) : model.Write_Bank_File(dir); !r.Ok)
        return Error(r.Error);

    const TBankParams& p = model.Params;
    std::printf("%s: %zu bytes\n", path.c_str(), model.Used_Length);
    std::printf("SDO server read entries:  %" PRIu32 "\n", p.SDO_Srv_Read_Count);
    std::printf("SDO server write entries: %" PRIu32 "\n", p.SDO_Srv_Write_Count);
    std::printf("SDO client read entries:  %" PRIu32 "\n", p.SDO_Cli_Read_Count);
    std::printf("SDO client write entries: %" PRIu32 "\n", p.SDO_Cli_Write_Count);
    std::printf("Receive PDO entries:      %" PRIu32 "\n", p.RX_PDO_Count);
    std::printf("Transmit PDO entries:     %" PRIu32 "\n", p.TX_PDO_Count);
    std::printf("Param_Sum: %" PRIu32 " (0x%08" PRIX32 ")\n", model.Param_Sum(), model.Param_Sum());
    return Output_Status();
}

} // namespace zvz::cli
