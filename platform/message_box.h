// SPDX-License-Identifier: MIT
// Modal message boxes with the platform's type values and results.
#pragma once

#include "afx_types.h"

#include <QString>

#include <functional>

class QWidget;

struct MessageBoxRequest
{
    QWidget* pOwner;
    QString text;
    QString caption;
    UINT nType;
};

// Shows the box and waits for the answer: IDOK, IDYES or IDNO (closing a Yes/No box
// without choosing counts as No).
int AfxShowMessageBox(const MessageBoxRequest& request);

// A box captioned with the application's title, owned by the main window.
int AfxMessageBox(const QString& text, UINT nType = MB_OK);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK);

// Where boxes go instead of the screen, for tests that answer them; an empty function
// restores the real boxes.
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxHook(MessageBoxHook hook);
