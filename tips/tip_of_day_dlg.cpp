// SPDX-License-Identifier: MIT
#include "tips/tip_of_day_dlg.h"

#include "platform/app/win_app.h"
#include "platform/dialogs/accessible.h"
#include "platform/dialogs/message_box.h"
#include "platform/dialogs/picture_label.h"
#include "platform/kernel/display_text.h"
#include "platform/resources/string_table.h"
#include "res/bitmaps.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

#include <utility>

IMPLEMENT_MESSAGE_MAP(CTipOfDayDlg, CDialog,
    OnCommand<&CTipOfDayDlg::OnNextTipClicked>(IDC_NEXT_TIP))

CTipOfDayDlg::CTipOfDayDlg(QWidget* pParent)
    : CTipOfDayDlg(CTipsFile(AfxGetApp()->Profile(), ShowTipsMessage), pParent)
{
}

CTipOfDayDlg::CTipOfDayDlg(CTipsFile&& tipsFile, QWidget* pParent)
    : CDialog(TipOfDayTemplate(), pParent),
      m_bShowAtStartup(0),
      m_tipsFile(std::move(tipsFile))
{
    m_bShowAtStartup = m_tipsFile.LoadShowAtStartup() ? 1 : 0;
    m_tipsFile.OpenTipsFile(m_strTipText);
}

CTipOfDayDlg::~CTipOfDayDlg()
{
    m_tipsFile.CloseTipsFile();
}

void CTipOfDayDlg::ShowTipsMessage(UINT nIDPrompt)
{
    AfxMessageBox(nIDPrompt, MB_OK | MB_ICONEXCLAMATION);
}

void CTipOfDayDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SHOW_AT_STARTUP, m_bShowAtStartup);
    DDX_Text(pDX, IDC_TIP_TEXT, m_strTipText);
}

bool CTipOfDayDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    PaintTipTextWhite();
    PlacePanelContents();
    if (!m_tipsFile.HasTipsFile())
        GetDlgItem(IDC_NEXT_TIP)->setEnabled(false);
    // Each tip is spoken as it shows, while the keyboard stays on "&Next Tip".
    MarkAsLiveText(*GetDlgItem(IDC_TIP_TEXT));
    return true;
}

void CTipOfDayDlg::OnNextTipClicked()
{
    m_tipsFile.ReadNextTip(m_strTipText);
    // Only the text: a full transfer would put back the check box as it was at the start.
    SetDlgItemText(IDC_TIP_TEXT, m_strTipText);
    AnnounceLiveText(*GetDlgItem(IDC_TIP_TEXT));
}

void CTipOfDayDlg::OnOK()
{
    CDialog::OnOK();
    m_tipsFile.SaveShowAtStartup(m_bShowAtStartup != 0);
}

void CTipOfDayDlg::PaintTipTextWhite()
{
    QWidget* pText = GetDlgItem(IDC_TIP_TEXT);
    QPalette palette = pText->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    pText->setPalette(palette);
    pText->setAutoFillBackground(true);
}

void CTipOfDayDlg::PlacePanelContents()
{
    const QWidget* pPanel = GetDlgItem(IDC_TIP_PANEL);
    if (!pPanel)
        return;
    const QRect panel = pPanel->geometry();
    // The picture and the heading are widgets of their own so that a screen reader finds
    // them; they stand on the panel that paintEvent fills.
    if (!m_pPicture) {
        m_pPicture = new CPictureLabel(TipPicture(), this);
        m_pHeading = new QLabel(AnsiToQString(LoadResString(IDS_TIP_HEADING)), this);
        m_pHeading->setTextFormat(Qt::PlainText);
        m_pHeading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The paint surface's defaults: the toolkit's font, not the dialog's, and black
        // ink, which stays readable on the white panel whatever the desktop's colours.
        m_pHeading->setFont(QApplication::font());
        QPalette palette = m_pHeading->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        m_pHeading->setPalette(palette);
    }
    const QSize picture = m_pPicture->PictureSize();
    m_pPicture->setGeometry(QRect(panel.topLeft(), picture));
    m_pHeading->setGeometry(panel.left() + picture.width(), panel.top(),
                            panel.width() - picture.width(), picture.height());
    m_pPicture->show();
    m_pHeading->show();
}

void CTipOfDayDlg::paintEvent(QPaintEvent*)
{
    if (const QWidget* pPanel = GetDlgItem(IDC_TIP_PANEL)) {
        QPainter painter(this);
        painter.fillRect(pPanel->geometry(), Qt::white);
    }
}
