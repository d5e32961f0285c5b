// SPDX-License-Identifier: MIT
// The dockable toolbar: one button per command of toolbar resource 128.
#pragma once

#include <QToolBar>

#include <vector>

class CCmdTarget;
class CWnd;

class CToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit CToolBar(QWidget* pParent);

    // Adds the buttons of the toolbar table; each sends its command to pOwner.
    bool LoadToolBar(CWnd& owner);
    // Enables and checks each button from its command's update handler.
    void OnUpdateCmdUI(CCmdTarget& target);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct ButtonImage
    {
        QAction* pAction;
        const char* pszName;
    };

    std::vector<ButtonImage> m_images;
};
