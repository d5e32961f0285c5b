// SPDX-License-Identifier: MIT
#include "frame/dialog01_doc.h"

// Gives the document a message map with no handlers in it.
IMPLEMENT_EMPTY_MESSAGE_MAP(CDialog01Doc, CDocument)
