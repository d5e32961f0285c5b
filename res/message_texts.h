// SPDX-License-Identifier: MIT
// The texts of the program's own message boxes that the string table does not hold, 8-bit
// Windows-1252 like every resource text.
#pragma once

// The question before the main window closes.
inline constexpr char kExitQuestionText[] = "Exit the Fablor?";
inline constexpr char kExitQuestionCaption[] = "Exit the F.B.L.?";

// A record file that cannot be read: this text, a backslash and the file's path.
inline constexpr char kFileReadErrorText[] = "File Read Error! Couldn't read file ";
inline constexpr char kFileReadErrorCaption[] = "File Read Error!";
