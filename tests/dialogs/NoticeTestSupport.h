/*
 * Gives tests one table row per notice, holding its entry functions, its flag and its setter, so
 * the same steps can run over dialog classes that share no common interface here. A test picks a
 * row by enumerator; flagOf and setFlag then apply the row's member pointers to the configuration
 * that getUserConfig returns. The two widget lookups take the dialog a modal hook hands to the
 * test.
 */
#pragma once
// The five usage notices seen alike by the tests: entries, flag and setter.

#include "dialogs/AlgorithmHelpDialog.h"
#include "dialogs/CustomAlgorithmHelpDialog.h"
#include "dialogs/KvAlgorithmHelpDialog.h"
#include "dialogs/RandVolumeHelpDialog.h"
#include "dialogs/TimeIntervalHelpDialog.h"

#include "basewidget/CheckBox.h"
#include "basewidget/MediumNormalButton.h"
#include "user/UserConfig.h"

#include <QDialog>

#include <functional>
#include <vector>

namespace wntest {

// The values index the table in notice(), so its rows must keep this order. A new notice also has
// to be added to the list in setAllFlags.
enum ENotice { NoticeAlgorithm, NoticeRandVolume, NoticeTimeInterval, NoticeKvAlgorithm, NoticeCustomAlgorithm };

struct STNotice {
    const char* name;
    QString title;
    std::function<void(const std::vector<gqservice::CCodeOrderParam>&)> tryHelp;
    std::function<void()> doHelp;
    // A pointer to the member, not a value: it is bound to the configuration on each call, so
    // flagOf reads the current state.
    std::atomic<bool> WN::CUserConfig::*flag;
    void (WN::CUserConfig::*setter)(bool);
};

inline const STNotice& notice(ENotice which)
{
    using namespace WN;
    // Built on the first call and kept, so the returned references stay valid between calls.
    static const STNotice s_notices[] = {
        {"algorithm", QStringLiteral("算法交易使用提示"), &CAlgorithmHelpDialog::tryHelp, &CAlgorithmHelpDialog::doHelp,
         &CUserConfig::shouldHintAlgorithm, &CUserConfig::setShouldHintAlgorithm},
        {"random volume", QStringLiteral("随机量交易使用提示"), &CRandVolumeHelpDialog::tryHelp,
         &CRandVolumeHelpDialog::doHelp, &CUserConfig::shouldHintRandVolume, &CUserConfig::setShouldHintRandVolume},
        {"time interval", QStringLiteral("隔时交易使用提示"),
         [](const std::vector<gqservice::CCodeOrderParam>&) { CTimeIntervalHelpDialog::tryHelp(); },
         &CTimeIntervalHelpDialog::doHelp, &CUserConfig::shouldHintTimeInterval,
         &CUserConfig::setShouldHintTimeInterval},
        {"smart algorithm", QStringLiteral("智能算法使用提示"), &CKvAlgorithmHelpDialog::tryHelp,
         &CKvAlgorithmHelpDialog::doHelp, &CUserConfig::shouldHintKvAlgorithmHelpDialog,
         &CUserConfig::setShouldHintKvAlgorithmHelpDialog},
        {"round trip", QStringLiteral("回转算法使用提示"), &CCustomAlgorithmHelpDialog::tryHelp,
         &CCustomAlgorithmHelpDialog::doHelp, &CUserConfig::shouldHintCustomAlgorithmHelpDialog,
         &CUserConfig::setShouldHintCustomAlgorithmHelpDialog},
    };
    return s_notices[which];
}

inline bool flagOf(ENotice which)
{
    return (WN::getUserConfig()->*(notice(which).flag)).load();
}

inline void setFlag(ENotice which, bool bHint)
{
    (WN::getUserConfig()->*(notice(which).setter))(bHint);
}

inline void setAllFlags(bool bHint)
{
    for (ENotice which :
         {NoticeAlgorithm, NoticeRandVolume, NoticeTimeInterval, NoticeKvAlgorithm, NoticeCustomAlgorithm})
        setFlag(which, bHint);
}

// For example, legs({0, 2}) gives two orders of types 0 and 2, in that order; an empty list gives
// no orders.
inline std::vector<gqservice::CCodeOrderParam> legs(std::initializer_list<int> orderTypes)
{
    std::vector<gqservice::CCodeOrderParam> orders;
    for (int type : orderTypes) {
        gqservice::CCodeOrderParam leg;
        leg.orderType = type;
        orders.push_back(leg);
    }
    return orders;
}

// Searches the dialog's whole widget tree by type and gives null when there is no match.
inline QY::CCheckBox* reminderBox(QDialog* dialog)
{
    return dialog->findChild<QY::CCheckBox*>();
}

inline QY::CMediumNormalButton* acceptButton(QDialog* dialog)
{
    return dialog->findChild<QY::CMediumNormalButton*>();
}

} // namespace wntest
