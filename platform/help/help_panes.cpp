// SPDX-License-Identifier: MIT
#include "platform/help/help_panes.h"

namespace {

// The panes' own width in the browser's units: its contents tree's, or its row of four tabs.
constexpr int kPaneWidth = 300;

} // namespace

CNarrowHelpPanes::CNarrowHelpPanes(int nWindowWidth)
{
    if (nWindowWidth <= 0 || nWindowWidth >= 3 * kPaneWidth)
        return;
    auto pFile = std::make_unique<QTemporaryFile>();
    // The browser draws its pages dark on white in a palette of its own, which any style
    // sheet takes from it: under a dark desktop theme the page would turn dark under its
    // dark text. The sheet gives the page its white back.
    const QByteArray sheet =
        "QDockWidget { max-width: " + QByteArray::number(nWindowWidth / 3) + "px; }\n"
        "QLiteHtmlWidget { background-color: white; }\n";
    // Without it the browser opens as it would: nothing to report.
    if (pFile->open() && pFile->write(sheet) == sheet.size() && pFile->flush())
        m_pStyleSheet = std::move(pFile);
}

QStringList CNarrowHelpPanes::Arguments() const
{
    if (!m_pStyleSheet)
        return {};
    return {QStringLiteral("-stylesheet"), m_pStyleSheet->fileName()};
}
