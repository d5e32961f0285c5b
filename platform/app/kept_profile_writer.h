// SPDX-License-Identifier: MIT
// Settings writes that another copy of the guide holds up: the window never waits for the
// lock, and what could not be written at once is written from the event loop as soon as the
// lock is free, into the file as it is by then.
#pragma once

#include <QTimer>

class CProfileFile;

class CKeptProfileWriter
{
public:
    // Sets the profile's patience to none: a user's action tries the lock once.
    explicit CKeptProfileWriter(CProfileFile& profile);
    ~CKeptProfileWriter();
    CKeptProfileWriter(const CKeptProfileWriter&) = delete;
    CKeptProfileWriter& operator=(const CKeptProfileWriter&) = delete;

    // At the end of the run: waits for the lock a bounded time, then leaves what is still
    // kept unwritten, so that a stopped copy never keeps this one from ending.
    void Finish();

private:
    void TryAgain();

    CProfileFile& m_profile;
    QTimer m_timer;
};
