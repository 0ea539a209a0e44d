#pragma once
// One verdict for a project: the editors' reading and checks of its four files, which every
// command and window that compiles the project or describes it runs before it writes anything.
#include <string>

#include "core/editors/par_gen.h"
#include "core/editors/table_file.h"

namespace zvz {

// The first fault of a project or a file, and where it is. An empty message: no fault.
struct Project_Verdict {
    std::string File;      // the file's path
    std::string Table;     // the container of the rows, or empty
    int Row = 0;           // from 1; 0 when the fault is not in a row
    std::string Attribute; // the attribute (or ParGen.xml element) holding the value, or empty
    std::string Message;   // for the user: what `check` prints and the windows show

    bool Ok() const { return Message.empty(); }
};

// What keeps a loaded table file from being the table the editor shows and saves: the file
// is not well-formed, a container is missing, a node among the rows is not a "row" element,
// a row lies below the first row with a blank key cell, or beyond what the grid holds.
Project_Verdict Table_File_Fault(const Table_File_Schema& schema, const std::string& path,
                                 const Table_Load_Result& loaded, const Table_Pair& tables);

// The verdict of a failing check of the communication window, or of a failing table row: the
// editor's message followed by where the value stands and what it holds.
Project_Verdict Par_Gen_Check_Verdict(const std::string& path, const Par_Gen& par_gen, const Check_Result& check);
Project_Verdict Row_Check_Verdict(const Table_File_Schema& schema, const std::string& path, const Table_Pair& tables,
                                  const Row_Check_Result& check);

// Reads ParGen.xml and runs the communication window's checks; `sizes` gets the DeviceNet
// data sizes that bound the tables. A missing file gives the defaults and passes.
Project_Verdict Check_Par_Gen_File(const std::string& path, DeviceNet_Sizes& sizes);
Project_Verdict Check_Par_Gen_File(const Project_Xml_File& file, DeviceNet_Sizes& sizes);

// Reads a table file and runs its editor's checks. A missing file is two empty tables and passes.
Project_Verdict Check_Table_File(const Table_File_Schema& schema, const std::string& path,
                                 const DeviceNet_Sizes& sizes);
Project_Verdict Check_Table_File(const Table_File_Schema& schema, const Project_Xml_File& file,
                                 const DeviceNet_Sizes& sizes);

// ParGen.xml, then the SDO server, SDO client and PDO tables; the first fault.
Project_Verdict Verdict_Of_Project(const std::string& project_dir);

// The four files of a project folder, each read and parsed once: the verdict and then the
// compile (Compile_Model::Compile_Project) take them as they are, so nothing is read twice.
struct Project_Documents {
    Project_Xml_File ParGen;
    Project_Xml_File SDO_Server;
    Project_Xml_File SDO_Client;
    Project_Xml_File PDO;
};

void Read_Project_Documents(const std::string& project_dir, Project_Documents& out);

// Verdict_Of_Project over the files as read.
Project_Verdict Verdict_Of_Project(const Project_Documents& documents);

// Refuses an output path that names one of the project's own files (also through a link or
// another spelling of the path); the message, or empty when the path is free to write.
std::string Project_Output_Fault(const std::string& project_dir, const std::string& output);

} // namespace zvz
