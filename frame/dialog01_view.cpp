// SPDX-License-Identifier: MIT
#include "frame/dialog01_view.h"

// Gives the view a message map with no handlers in it.
IMPLEMENT_EMPTY_MESSAGE_MAP(CDialog01View, CView)
