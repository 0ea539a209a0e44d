// zivizazida-cli: the configurator's checks and outputs without a window.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace {

// Printed to standard output with status 0 when asked for, and to stderr with status 2 when no
// command is given or the command is unknown.
const char* const Usage = "Usage: zivizazida-cli COMMAND [ARGUMENTS]\n"
                          "\n"
                          "Commands:\n"
                          "  check PROJECT_DIR\n"
                          "      Validates ParGen.xml, then the SDO server, SDO client and PDO tables, and prints\n"
                          "      the first error exactly as the editor would show it, or \"OK\".\n"
                          "  check --all [--json] PROJECT_DIR\n"
                          "      The whole-project check: every failing row, damaged files, DeviceNet bytes that\n"
                          "      two uses fill, COB-IDs used twice, sub-index 0 beside other sub-indexes and\n"
                          "      objects listed twice. One line each (severity, file, table, row, column,\n"
                          "      message), or one JSON object with --json. Exit 1 when any finding is an error.\n"
                          "  compile PROJECT_DIR [-o FILE]\n"
                          "      Compiles the project into the configuration image (PROJECT_DIR/bin/bank.bin,\n"
                          "      or FILE) and prints the path, the table counts and the parameter sum.\n"
                          "      Runs the checks of check first and stops on the same message.\n"
                          "  eds canopen PROJECT_DIR FILE [--time YYYY-MM-DDTHH:MM:SS]\n"
                          "      Writes the CANopen EDS file of the converter for the project, after the\n"
                          "      checks of check. FILE may not be one of the project's own files.\n"
                          "  eds devicenet FILE [--time YYYY-MM-DDTHH:MM:SS]\n"
                          "      Writes the DeviceNet EDS file of the converter.\n"
                          "      --time replaces the local clock, so that the output is reproducible.\n"
                          "  objects FILE [--node-id N] [--json]\n"
                          "      Lists every object and sub-object of a CANopen device's EDS or DCF file: index,\n"
                          "      sub-index, data type, size in bytes, access, PDO mapping, default value and name.\n"
                          "      --node-id resolves $NODEID in default values (a DCF's own node ID otherwise);\n"
                          "      --json writes {\"file\": ..., \"objects\": [...]} instead.\n"
                          "  report PROJECT_DIR [-o FILE.html]\n"
                          "      Writes the project's commissioning record as one self-contained HTML page:\n"
                          "      communication parameters, the six tables, the configuration image's size,\n"
                          "      Param_Sum and SHA-256, and the update history; to the standard output or FILE.\n"
                          "  decode BANK.bin [--json]\n"
                          "      Prints what a configuration image holds: the parameters by name with value and\n"
                          "      hex, the stored and computed Param_Sum, then each table's entries. Exit status 1\n"
                          "      when the size, the sum or a table count is not that of a compiled image.\n"
                          "  table export PROJECT_DIR TABLE [-o FILE.csv]\n"
                          "      Writes a table as CSV (a header line of attribute names, \",\", CR LF) to the\n"
                          "      standard output or FILE.csv. TABLE: sdo-server-read, sdo-server-write,\n"
                          "      sdo-client-read, sdo-client-write, pdo-receive, pdo-transmit.\n"
                          "  table import PROJECT_DIR TABLE FILE.csv\n"
                          "      Replaces the table with the rows of FILE.csv (\",\" or \";\", UTF-8 or\n"
                          "      Windows-1252) and writes the project file only when every row passes the\n"
                          "      editor's checks.\n"
                          "  strings\n"
                          "      Prints the built-in English texts as a language file (UTF-8, CR LF), a template\n"
                          "      for translators.\n"
                          "  --help      Shows this text.\n"
                          "  --version   Shows the program version.\n"
                          "\n"
                          "Exit status: 0 success, 1 the project or a file has an error (message on stderr),\n"
                          "2 usage error.\n";

} // namespace

int main(int argc, char** argv)
{
    // argv[0], the program path, is dropped; args[0] is the command.
    std::vector<std::string> args(argv + 1, argv + argc);
    // No arguments at all is a usage error: the full text goes to stderr and the status is 2.
    if (args.empty()) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const std::string& cmd = args[0];
    // Help is recognised only as the first argument. "--help" after a command is passed to that
    // command, whose own parser handles it; e.g. decode refuses it as an option it does not have.
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        std::fputs(Usage, stdout);
        return 0;
    }
    // Like help, this is only recognised in the command position.
    if (cmd == "--version") {
        std::printf("zivizazida-cli %s\n", ZVZ_VERSION_TEXT);
        return 0;
    }
    // The command name is dropped so each runner sees only its own arguments; e.g. "decode
    // bank.bin --json" gives Run_Decode {"bank.bin", "--json"}.
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // Names are compared exactly and case-sensitively; the first entry whose Name matches runs,
    // and its return value becomes the process exit status.
    for (const zvz::cli::Command& c : zvz::cli::Commands())
        if (cmd == c.Name)
            return c.Run(rest);
    // An unknown command prints the complaint, a blank line and the whole usage text on stderr,
    // then exits 2 like any other usage error.
    std::fprintf(stderr, "zivizazida-cli: unknown command '%s'\n\n%s", cmd.c_str(), Usage);
    return 2;
}
