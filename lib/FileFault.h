// What every program of the family tells of a database file it cannot use:
// the file's name, and what is wrong with it, naming the table or column that
// is missing where one is.
#pragma once

#include <exception>
#include <filesystem>
#include <string>

#include "platform/db/db.h"

namespace lib {

// A table or column of the program's layout that a file lacks, raised as the
// database layer raises it (3078, 3265), for fileFault to name.
plat::db::DbError missingTable(const std::string& table);
plat::db::DbError missingColumn(const std::string& table, const std::string& column);

// What is wrong with the file, in Hebrew: "חסרה הטבלה tblDetails", "חסרה
// העמודה N150 בטבלה tblDetails" (or "חסרה העמודה N150" where the table is not
// known), otherwise the family's description of the error ("מסד הנתונים
// פגום", "הקובץ אינו מסד נתונים תקין").
std::string fileFault(const std::exception& e);

// The file's name and what is wrong with it: "D2019.VLX: חסרה הטבלה tblDetails".
std::string onFileText(const std::filesystem::path& file, const std::exception& e);
std::string onFileText(const std::filesystem::path& file, const std::string& fault);

// The error raised again as a plat::db::DbError of the same number (and the
// same SQLite code), whose description is onFileText. An error that already
// names the file is raised as it stands; a disk without room is told as
// plat::sys::noRoomText, naming its file once.
[[noreturn]] void raiseOnFile(const std::filesystem::path& file, const std::exception& e);

// Where the folder holds the program's file under several spellings of its
// name ("Shevach.VLX" and "shevach.vlx"), the text that names them all and the
// one the program uses; empty when it holds one or none.
std::string spellingsText(const std::filesystem::path& file);
// Tells it, as a warning titled `title`, when there is such a text.
void tellSpellings(const std::filesystem::path& file, const std::string& title);

}  // namespace lib
