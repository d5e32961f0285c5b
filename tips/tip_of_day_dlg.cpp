// SPDX-License-Identifier: MIT
#include "tip_of_day_dlg.h"

#include "bitmaps.h"
#include "dialog_templates.h"
#include "display_text.h"
#include "message_box.h"
#include "resource_ids.h"
#include "string_table.h"

#include <QApplication>
#include <QPainter>

namespace {

void ShowTipsMessage(UINT nIDPrompt)
{
    AfxMessageBox(nIDPrompt, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

IMPLEMENT_MESSAGE_MAP(CTipOfDayDlg, CDialog,
    OnCommand<&CTipOfDayDlg::OnNextTipClicked>(IDC_NEXT_TIP))

CTipOfDayDlg::CTipOfDayDlg(QWidget* pParent)
    : CDialog(TipOfDayTemplate(), pParent),
      m_bShowAtStartup(0),
      m_tipsFile(AfxGetApp()->Profile(), ShowTipsMessage)
{
    m_bShowAtStartup = m_tipsFile.LoadShowAtStartup() ? 1 : 0;
    m_tipsFile.OpenTipsFile(m_strTipText);
}

CTipOfDayDlg::~CTipOfDayDlg()
{
    m_tipsFile.CloseTipsFile();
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
    if (!m_tipsFile.HasTipsFile())
        GetDlgItem(IDC_NEXT_TIP)->setEnabled(false);
    return true;
}

void CTipOfDayDlg::OnNextTipClicked()
{
    m_tipsFile.ReadNextTip(m_strTipText);
    // Only the text: a full transfer would put back the check box as it was at the start.
    SetDlgItemText(IDC_TIP_TEXT, m_strTipText);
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

void CTipOfDayDlg::paintEvent(QPaintEvent*)
{
    const QWidget* pPanel = GetDlgItem(IDC_TIP_PANEL);
    if (!pPanel)
        return;
    const QRect panel = pPanel->geometry();
    QPainter painter(this);
    painter.fillRect(panel, Qt::white);

    const QImage picture = TipPicture();
    painter.drawImage(panel.topLeft(), picture);

    // The heading takes the toolkit's default font, not the dialog's.
    painter.setFont(QApplication::font());
    const QRect heading(panel.left() + picture.width(), panel.top(),
                        panel.width() - picture.width(), picture.height());
    painter.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     AnsiToQString(LoadResString(IDS_TIP_HEADING)));
}
