// SPDX-License-Identifier: MIT
// The view: an empty client area between the bars.
#pragma once

#include "platform/app/doc_view.h"

class CDialog01View : public CView
{
    Q_OBJECT

public:
    DECLARE_MESSAGE_MAP()
};
