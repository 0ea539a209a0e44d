#pragma once
// The commissioning record of a project as one self-contained HTML page: communication
// parameters, the six tables, the image the project compiles to and the update history.
#include <ctime>
#include <string>

namespace zvz {

struct Report_Subject {
    std::string Project_Name;
    std::string Project_Dir;
    std::time_t Time = 0; // when the report is made
};

// The page, in the program's current language. Files that are missing or damaged are said so
// in their section; the page is made whatever the project holds.
std::string Project_Report_Html(const Report_Subject& subject);

} // namespace zvz
