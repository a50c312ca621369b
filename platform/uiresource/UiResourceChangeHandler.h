#pragma once
// Something that looks its resource keys up again when the theme or the UI
// scale changes. A handler registers itself when constructed and unregisters
// when destroyed; CUiResource calls themeChanged() / scaleChanged() on every
// live handler, in the order they were created, on the thread that switched
// the theme (the GUI thread). A handler destroyed by another handler's
// callback is skipped; one created during a notification is not called.

#include "utils/WnPlatformExport.h"

#include <cstdint>

namespace QY {

class WNPLATFORM_EXPORT CUiResourceChangeHandler
{
public:
    CUiResourceChangeHandler();
    virtual ~CUiResourceChangeHandler();
    CUiResourceChangeHandler(const CUiResourceChangeHandler&) = delete;
    CUiResourceChangeHandler& operator=(const CUiResourceChangeHandler&) = delete;

    // Switches the handler to the fixed (non-scaling) font, where it has one.
    virtual void setFixFont() {}
    // 0 the normal look, 1 the look of a pop-up window.
    virtual void setPopupStyle(int iStyle) { m_iPopupStyle = iStyle; }
    int popupStyle() const { return m_iPopupStyle; }

    virtual void themeChanged() {}
    virtual void scaleChanged() {}

    // Run by the resource store after a switch.
    static void notifyThemeChanged();
    static void notifyScaleChanged();
    static int liveHandlerCount();

private:
    std::uint64_t m_uSerial = 0;
    int m_iPopupStyle = 0;
};

} // namespace QY
