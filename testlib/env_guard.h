// SPDX-License-Identifier: MIT
// An environment variable put back as it was when the test ends, however it ends.
#pragma once

#include <cstdlib>
#include <string>

class CEnvGuard
{
public:
    explicit CEnvGuard(const char* name) : m_name(name)
    {
        const char* value = std::getenv(name);
        m_bHad = value != nullptr;
        if (m_bHad)
            m_value = value;
    }
    ~CEnvGuard() { Restore(); }
    CEnvGuard(const CEnvGuard&) = delete;
    CEnvGuard& operator=(const CEnvGuard&) = delete;

    // Puts the variable back now; the end of the guard then leaves it alone.
    void Restore()
    {
        if (m_bRestored)
            return;
        m_bRestored = true;
        if (m_bHad)
            ::setenv(m_name, m_value.c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_bHad = false;
    bool m_bRestored = false;
    std::string m_value;
};
