// SPDX-License-Identifier: MIT
#include "platform/app/kept_profile_writer.h"

#include "platform/settings/profile_file.h"

#include <chrono>

namespace {

using namespace std::chrono_literals;

// A user's action never waits for another copy's write: the lock is tried once.
constexpr auto kActionPatience = 0ms;
// Trying again only tests the lock; a writer holds it for a few milliseconds.
constexpr auto kRetryInterval = 50ms;
constexpr auto kExitPatience = 2s;

} // namespace

CKeptProfileWriter::CKeptProfileWriter(CProfileFile& profile) : m_profile(profile)
{
    m_timer.setInterval(kRetryInterval);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { TryAgain(); });
    m_profile.SetLockPatience(kActionPatience);
    m_profile.SetOnKept([this] { m_timer.start(); });
}

CKeptProfileWriter::~CKeptProfileWriter()
{
    m_profile.SetOnKept({});
}

void CKeptProfileWriter::TryAgain()
{
    m_profile.WriteKeptEntries(0ms);
    if (!m_profile.HasKeptEntries())
        m_timer.stop();
}

void CKeptProfileWriter::Finish()
{
    m_timer.stop();
    m_profile.WriteKeptEntries(kExitPatience);
}
