// SPDX-License-Identifier: MIT
// The document: it holds nothing and is never modified, so it never asks to be saved.
#pragma once

#include "platform/app/doc_view.h"

class CDialog01Doc : public CDocument
{
    DECLARE_MESSAGE_MAP()
};
