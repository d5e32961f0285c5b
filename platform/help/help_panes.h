// SPDX-License-Identifier: MIT
// The help browser's side panes (contents, index, bookmarks, search, open pages) in its
// first window. They open about 300 of its units wide, however narrow the window: in a
// window narrower than three times that, on a small screen or at a large scale, they would
// leave the topic less than two thirds. The browser is then started with a style sheet
// that keeps them to a third of the window; it keeps their width as the window closes, so
// the next windows open with it and the user may widen them again.
#pragma once

#include <QStringList>
#include <QTemporaryFile>

#include <memory>

class CNarrowHelpPanes
{
public:
    // nWindowWidth: the first window's width in the browser's units; 0 where the browser
    // opens a window it remembers.
    explicit CNarrowHelpPanes(int nWindowWidth);

    // What the browser is started with for it: nothing where the panes leave the topic
    // enough. Valid while this lasts: the browser reads the style sheet as it starts.
    QStringList Arguments() const;

private:
    std::unique_ptr<QTemporaryFile> m_pStyleSheet;
};
