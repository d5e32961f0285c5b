// SPDX-License-Identifier: MIT
// Dialogs built from a template in dialog units, run modally (DoModal) or modeless
// (Create), with their controls found by identifier, data exchange between controls and
// members, and the dialog manager's keyboard: Enter presses the default push button (or
// the focused one), Escape and the close box send IDCANCEL, the arrow keys move within
// a group and Tab between tab stops.
#pragma once

#include "platform/dialogs/dialog_units.h"
#include "platform/kernel/wnd.h"
#include "platform/resources/dialog_labels.h"
#include "platform/resources/dialog_template.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <string>
#include <string_view>
#include <vector>

class CDialog;
class QEventLoop;

// One transfer between a dialog's controls and its members.
class CDataExchange
{
public:
    CDataExchange(CDialog* pDlgWnd, bool bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
    {
    }

    bool m_bSaveAndValidate;    // true: controls to members; false: members to controls
    CDialog* m_pDlgWnd;
};

// A check box's state as 0 (clear) or 1 (ticked).
void DDX_Check(CDataExchange* pDX, UINT nIDC, int& value);
// A control's text as 8-bit Windows-1252 text.
void DDX_Text(CDataExchange* pDX, UINT nIDC, std::string& value);

class CDialog : public QDialog, public CWnd
{
    Q_OBJECT

public:
    // A null parent makes the main window the owner, as it is when the window is created.
    explicit CDialog(const DialogTemplate& tmpl, QWidget* pParent = nullptr);

    QWidget* GetWidget() override { return this; }

    // Creates the window and its controls, runs OnInitDialog and the modal loop, and
    // returns the EndDialog result (-1 when the window already exists or the template
    // cannot be built); the window is gone when it returns.
    virtual int DoModal();
    // Creates the window modeless, owned by pOwner (null: the constructor's parent), and
    // shows it; false while a window exists or its destruction is still under way.
    bool Create(QWidget* pOwner = nullptr);
    // Modeless: hides and destroys the window; PostNcDestroy follows from the event loop.
    // Modal: ends the modal loop. False when there is no window.
    bool DestroyWindow();
    // Ends a modal dialog with this result; a modeless one is hidden.
    void EndDialog(int nResult);

    // Whether the window exists: from its creation until it is destroyed.
    bool HasWindow() const { return m_state != State::NoWindow; }
    // The top-level window that owns this one while it exists, or null.
    QWidget* GetOwner() const { return m_pOwner; }
    // A rectangle in this dialog's units, in pixels.
    QRect MapDialogRect(const QRect& rcUnits) const;

    // The control with this identifier (the first for a shared one), null without window.
    QWidget* GetDlgItem(UINT nID) const;
    // Texts are 8-bit Windows-1252; a text ends at its first NUL byte.
    void SetDlgItemText(UINT nID, std::string_view ansiText);
    std::string GetDlgItemText(UINT nID) const;
    void CheckDlgButton(UINT nID, UINT nCheck);
    UINT IsDlgButtonChecked(UINT nID) const;

    // Runs DoDataExchange in one direction; false when there is no window.
    bool UpdateData(bool bSaveAndValidate = true);

    // Which control names which, for a screen reader, while the window exists.
    struct Label
    {
        QWidget* pLabel;
        QWidget* pControl;
        LabelKind kind;
    };
    const std::vector<Label>& ControlLabels() const { return m_labels; }

    // A dialog from a numeric template names that template's help context.
    DWORD OnCommandHelp() override;

    // Escape and the close box arrive here; they send IDCANCEL.
    void reject() override;
    void done(int nResult) override;

    DECLARE_MESSAGE_MAP()

protected:
    // After the controls exist and before the window shows; true gives the focus to the
    // first enabled tab stop. The base fills the controls from the members.
    virtual bool OnInitDialog();
    // IDOK: the base takes the controls' data into the members and ends with IDOK.
    virtual void OnOK();
    // IDCANCEL: the base ends with IDCANCEL.
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    // After a modeless window has been destroyed (also with its owner): the place where
    // an object that belongs to its window deletes itself.
    virtual void PostNcDestroy();
    // From OnInitDialog of a modeless dialog: the window shows only once ShowHeldWindow
    // is called (after a report that must be answered first), not at the end of Create.
    void HoldShow();
    void ShowHeldWindow();

    void keyPressEvent(QKeyEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    enum class State
    {
        NoWindow,
        Modal,
        Modeless,
    };

    struct Control
    {
        const DialogControl* pDef;
        QWidget* pWidget;
    };

    QWidget* ResolveOwner(QWidget* pOwner) const;
    bool CreateFromTemplate(QWidget* pOwner, State state);
    QWidget* CreateControl(const DialogControl& def);
    void PlaceWindow();
    QPoint OwnerClientOrigin() const;
    void CentreOnWorkArea();
    void CentreOverOwner();
    void MoveToOwnersCentre();
    void RunModalLoop();
    void ShowWhenIdle();
    void ShowOverPlacedOwner();
    void SetFocusToFirstTabStop();
    void PressDefaultButton();
    void MoveFocusInGroup(QWidget* pFrom, bool bForward);
    void DeleteControls();
    void DetachFromOwner();
    void FinishDestroy();
    void OnOwnerDestroyed();

    const DialogTemplate* m_pTemplate;
    QPointer<QWidget> m_pParentWnd;
    QPointer<QWidget> m_pOwner;
    QMetaObject::Connection m_ownerConnection;
    DialogBaseUnits m_units;
    std::vector<Control> m_controls;
    std::vector<Label> m_labels;
    State m_state = State::NoWindow;
    bool m_bEnded = false;
    bool m_bDestroyPending = false;
    bool m_bFollowOwner = false;    // re-centred as the owner is placed, until first input
    bool m_bShowHeld = false;
    bool m_bAwaitingOwner = false;  // modal, shown once the owner is on screen
    QTimer m_ownerPatience;         // how long an owner that does not come may hold it
    QMetaObject::Connection m_idleShow;
    QEventLoop* m_pModalLoop = nullptr;
    int m_nModalResult = -1;
};
