// SPDX-License-Identifier: MIT
// Hands the program's resources to the platform: its tables and its pictures.
#pragma once

void UseProgramResources();
