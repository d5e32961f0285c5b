// SPDX-License-Identifier: MIT
#include "res/program_tables.h"

// Creates the one table object on the first call and returns that same object afterwards.
const CProgramTables& ProgramTables()
{
    static const CProgramTables s_tables;
    return s_tables;
}
