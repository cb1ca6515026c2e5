// Writes the SQL of the yearly database of a tax year from 1999 to 2003 (the
// files under data/multiyear_frame are made with it).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "multiyear/frame/YearSchema.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: yaldor_schema YEAR\n");
        return 2;
    }
    const int year = std::atoi(argv[1]);
    if (year < 1999 || year > 2003) {
        std::fprintf(stderr, "yaldor_schema: the year must be 1999 to 2003\n");
        return 2;
    }
    std::fputs(multiyear::yearSchemaSql(year).c_str(), stdout);
    return 0;
}
