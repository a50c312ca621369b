#pragma once
// Small helpers shared by the tests of the edits and cells.

#include "support/Input.h"

#include "basewidget/LineEdit.h"
#include "basewidget/MessageTip.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "utils/Singleton.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace wntest {

// Sets one module switch for the life of the scope; the shipped switches
// come back at its end.
class CModuleSwitchScope
{
public:
    CModuleSwitchScope(const std::string& group, const std::string& key, bool bOn)
    {
        utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance()->setModule(group, key, bOn);
    }
    ~CModuleSwitchScope() { utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance()->loadDefaults(); }
    CModuleSwitchScope(const CModuleSwitchScope&) = delete;
    CModuleSwitchScope& operator=(const CModuleSwitchScope&) = delete;
};

// Shows w at this size: a hidden widget lays its children out only when
// shown, later resizes lay them out at once.
inline void showSized(QWidget* w, int width, int height)
{
    w->resize(width, height);
    showAndWait(w);
}

// Width of the edit's current label in its label font.
inline int labelWidth(const QY::CLineEdit& edit)
{
    return QFontMetrics(edit.labelFont()).horizontalAdvance(edit.curLabel());
}

// Whether the last tip shown is this one.
inline ::testing::AssertionResult lastTipIs(const QString& text, const QWidget* anchor, int alignment, int iSeconds,
                                            int level, int iMaxWidth)
{
    const QY::STTipRecord tip = QY::CMessageTip::lastTip();
    if (tip.strText == text && tip.pAnchor.data() == anchor && tip.iAlignment == alignment &&
        tip.iSeconds == iSeconds && tip.iLevel == level && tip.iMaxWidth == iMaxWidth)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "last tip \"" << tip.strText.toStdString() << "\" at " << tip.pAnchor.data() << ", alignment "
           << tip.iAlignment << ", " << tip.iSeconds << " s, level " << tip.iLevel << ", width " << tip.iMaxWidth;
}

} // namespace wntest
