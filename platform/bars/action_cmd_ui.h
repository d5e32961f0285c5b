// SPDX-License-Identifier: MIT
// The update state of a menu item or toolbar button, written into its QAction.
#pragma once

#include "platform/commands/cmd_target.h"
#include "platform/kernel/display_text.h"

#include <QAction>

class CActionCmdUI final : public CCmdUI
{
public:
    explicit CActionCmdUI(QAction& action)
        : CCmdUI(action.data().toUInt()), m_action(action)
    {
    }

    void Enable(bool bOn) override { m_action.setEnabled(bOn); }

    void SetCheck(int nCheck) override
    {
        m_action.setCheckable(true);
        m_action.setChecked(nCheck != 0);
    }

    void SetText(const std::string& text) override
    {
        m_action.setText(AnsiToQString(text));
    }

private:
    QAction& m_action;
};
