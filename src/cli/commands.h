#pragma once
// The commands of zivizazida-cli. Each returns the exit status: 0 success, 1 an error
// in the project or a file (message on stderr), 2 a usage error.
#include <optional>
#include <string>
#include <vector>

namespace zvz::cli {

struct Command {
    const char* Name;
    int (*Run)(const std::vector<std::string>& args);
};

const std::vector<Command>& Commands();

int Usage_Error(const char* message);

// The arguments "PROJECT_DIR [-o FILE]" of a command. Returns 0, or the exit status of a usage
// error (already reported) or of a project folder that does not exist.
int Project_And_Output(const char* command, const std::vector<std::string>& args, std::string& project_dir,
                       std::optional<std::string>& out_file);

// The status of a command whose report went to standard output: 1 with a message when that
// output could not be written whole (a full disk, a closed pipe), else 0.
int Output_Status();

int Run_Strings(const std::vector<std::string>& args);
int Run_Check(const std::vector<std::string>& args);
int Run_Compile(const std::vector<std::string>& args);
int Run_Eds(const std::vector<std::string>& args);
int Run_Objects(const std::vector<std::string>& args);
int Run_Decode(const std::vector<std::string>& args);
int Run_Report(const std::vector<std::string>& args);
int Run_Table(const std::vector<std::string>& args);

} // namespace zvz::cli
