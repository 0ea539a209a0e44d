// zivizazida-cli check: the checks every editor's OK runs, over the four project files.
#include <cstdio>

#include "cli/commands.h"
#include "core/app/app_state.h"
#include "core/editors/par_gen.h"
#include "core/editors/table_file.h"

namespace zvz::cli {
namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

} // namespace

int Run_Check(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return Usage_Error("check takes one argument, the project folder");
    const std::string& dir = args[0];
    if (!Dir_Exists(dir))
        return Fail("zivizazida-cli: the project folder " + dir + " does not exist");

    // The table editors take their sizes from the same ParGen.xml, so it is read once.
    const std::string par_gen_path = Path_Join(dir, ParGen_File_Name);
    Par_Gen par_gen;
    if (Io_Result r = Load_Par_Gen(par_gen_path, par_gen); !r.Ok)
        return Fail(r.Error);
    if (Check_Result c = Check_Par_Gen(par_gen); !c.Ok())
        return Fail(c.Message());
    const DeviceNet_Sizes sizes = DeviceNet_Sizes_Of(par_gen);

    for (const Table_File_Schema* schema : {&SDO_Server_Schema(), &SDO_Client_Schema(), &PDO_Schema()}) {
        const std::string path = Path_Join(dir, schema->File_Name);
        Table_Pair tables;
        const Table_Load_Result loaded = Load_Table_File(*schema, path, tables);
        if (!loaded.Io.Ok)
            return Fail(loaded.Io.Error);
        if (Row_Check_Result c = Check_Tables(*schema, tables, sizes); !c.Ok())
            return Fail(c.Message());
    }
    std::puts("OK");
    return 0;
}

} // namespace zvz::cli
