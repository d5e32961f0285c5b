// SPDX-License-Identifier: MIT
// Command routing: every command is a 16-bit identifier looked up in static maps of
// identifier (or identifier range) to member function, walked from a class to its bases.
#pragma once

#include "platform/commands/afx_types.h"

#include <span>
#include <string>

class CCmdTarget;

// The state an update handler gives one user-interface element (menu item, toolbar
// button, status-bar pane) during the idle pass or before a menu opens.
class CCmdUI
{
public:
    explicit CCmdUI(UINT nID) : m_nID(nID) {}
    virtual ~CCmdUI() = default;

    // Each element shows what it can of the state: by default none of it (a status-bar
    // pane has no check mark).
    virtual void Enable(bool bOn = true);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetText(const std::string& text);

    // Asks the target's routing for the state: an update handler sets it; without one,
    // the element is enabled exactly when some command handler exists on the route.
    void DoUpdate(CCmdTarget& target);

    UINT m_nID;
};

struct CCmdEntry
{
    UINT nFirst;
    UINT nLast;
    void (*pfnCommand)(CCmdTarget&, UINT nID);   // null for an update entry
    void (*pfnUpdate)(CCmdTarget&, CCmdUI&);     // null for a command entry
};

struct CMessageMap
{
    const CMessageMap* pBaseMap;
    std::span<const CCmdEntry> entries;
};

class CCmdTarget
{
public:
    virtual ~CCmdTarget() = default;

    // Offers a command to this target's maps: with pCmdUI, to its update handlers;
    // without, to its command handlers, which run unless bProbeOnly asks only whether
    // one exists. The frame overrides it to route further: view, document, frame,
    // application. Returns whether a handler was found.
    virtual bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr, bool bProbeOnly = false);

    virtual const CMessageMap* GetMessageMap() const;
    static const CMessageMap* GetThisMessageMap();

protected:
    bool DispatchInOwnMaps(UINT nID, CCmdUI* pCmdUI, bool bProbeOnly);
};

namespace afx_detail {
template <typename> struct MemberClass;
template <typename C, typename R, typename... A> struct MemberClass<R (C::*)(A...)>
{
    using type = C;
};
template <auto F> using ClassOf = typename MemberClass<decltype(F)>::type;
} // namespace afx_detail

// Map entries. A handler over a range takes the identifier that arrived.
template <auto F> constexpr CCmdEntry OnCommand(UINT nID)
{
    return {nID, nID, [](CCmdTarget& t, UINT) {
                (static_cast<afx_detail::ClassOf<F>&>(t).*F)();
            }, nullptr};
}

template <auto F> constexpr CCmdEntry OnCommandRange(UINT nFirst, UINT nLast)
{
    return {nFirst, nLast, [](CCmdTarget& t, UINT nID) {
                (static_cast<afx_detail::ClassOf<F>&>(t).*F)(nID);
            }, nullptr};
}

template <auto F> constexpr CCmdEntry OnUpdateCommandUI(UINT nID)
{
    return {nID, nID, nullptr, [](CCmdTarget& t, CCmdUI& ui) {
                (static_cast<afx_detail::ClassOf<F>&>(t).*F)(ui);
            }};
}

template <auto F> constexpr CCmdEntry OnUpdateCommandUIRange(UINT nFirst, UINT nLast)
{
    return {nFirst, nLast, nullptr, [](CCmdTarget& t, CCmdUI& ui) {
                (static_cast<afx_detail::ClassOf<F>&>(t).*F)(ui);
            }};
}

// Declares the class's map accessor; the matching definition names the base class's map.
#define DECLARE_MESSAGE_MAP()                                                              \
public:                                                                                    \
    const CMessageMap* GetMessageMap() const override;                                     \
    static const CMessageMap* GetThisMessageMap();

#define IMPLEMENT_MESSAGE_MAP(theClass, baseClass, ...)                                   \
    const CMessageMap* theClass::GetThisMessageMap()                                       \
    {                                                                                      \
        static constexpr CCmdEntry s_entries[] = {__VA_ARGS__};                            \
        static const CMessageMap s_map{baseClass::GetThisMessageMap(), s_entries};         \
        return &s_map;                                                                     \
    }                                                                                      \
    const CMessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }

#define IMPLEMENT_EMPTY_MESSAGE_MAP(theClass, baseClass)                                  \
    const CMessageMap* theClass::GetThisMessageMap()                                       \
    {                                                                                      \
        static const CMessageMap s_map{baseClass::GetThisMessageMap(), {}};                \
        return &s_map;                                                                     \
    }                                                                                      \
    const CMessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }
