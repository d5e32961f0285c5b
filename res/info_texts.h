// SPDX-License-Identifier: MIT
// The two information messages of the Help menu, 8-bit Windows-1252 like every resource
// text.
#pragma once

inline constexpr char kMoreInfoCaption[] = "More Information";
inline constexpr char kMoreInfoText[] =
    "The episode information in this program is current through the end of Season 2 of "
    "Morvane.\n\nI used < Data Not Available > for any unknown or unavailable data fields.\n";

inline constexpr char kDisclaimerCaption[] = "Weasely Disclaimer";
inline constexpr char kDisclaimerText[] =
    "Quenlar: Morvane and its names, characters and places are trademarks of their owners. "
    "This guide is a fan's work, not made, approved or endorsed by them.\n\n"
    "I give it away for free and mean no infringement of anyone's rights.\n";
