/*
 * Asks the user to accept a risk notice before an order batch containing a Shanghai tech board
 * convertible bond goes on. tryRiskDisclosure is the way in: it passes over every case that needs
 * no question, then looks for a stored consent, and only then has doRiskDisclosure show the
 * dialog. Consent lives in a static flag for the running process and in a persisted record for
 * later runs. A refusal is stored in neither, so the next such batch asks again.
 */
#include "dialogs/RiskDisclosureDialog.h"

#include "dialogs/HelpNoticeFrame.h"

#include "basewidget/MediumNormalButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/WidgetList.h"
#include "bson/Bson.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "persist/PersistService.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <algorithm>

namespace WN {
namespace {
const char kStore[] = "KvQuickInitData";
const char kKey[] = "KcbConvertibaleBondAgreementRecord";
const char kAgreed[] = "agreed";

// One matching order is enough for the whole batch; an empty batch gives false and so needs no
// notice.
bool needsDisclosure(const std::vector<gqservice::CCodeOrderParam>& orders)
{
    return std::any_of(orders.begin(), orders.end(), [](const gqservice::CCodeOrderParam& order) {
        return isShanghaiTechBoardConvertibleBond(order.stockInfo.market, order.stockInfo.stockCode);
    });
}

// Callers pass a DialogButton value as the id, from the same set doRiskDisclosure compares the
// result of exec with.
QY::CMediumNormalButton* makeButton(int id, const QString& text, int width, int height, QWidget* parent)
{
    auto* button = new QY::CMediumNormalButton(id, true, parent);
    button->setText(text);
    button->resize(width, height);
    // The row places its widgets at their size hints; the width given holds.
    button->setMinimumWidth(width);
    return button;
}
} // namespace

// Shared by all instances. Once true it stays true, because tryRiskDisclosure returns before it
// could assign the flag again.
bool CRiskDisclosureDialog::s_bAgreed = false;

CRiskDisclosureDialog::CRiskDisclosureDialog(QWidget* parent)
    : QY::CCommonDialog(parent)
{
    setTitle(QStringLiteral("风险揭示书"));
    createUi();
    // Instances must therefore come from new; one on the stack would be destroyed twice.
    setAttribute(Qt::WA_DeleteOnClose);
}

CRiskDisclosureDialog::~CRiskDisclosureDialog() = default;

bool CRiskDisclosureDialog::tryRiskDisclosure(const std::vector<gqservice::CCodeOrderParam>& orders)
{
    if (s_bAgreed)
        return true;
    // If this check fails, the orders pass without a notice and the store is not read.
    if (!utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance()->checkModule(
            std::vector<std::string>{"mdl_auth", "mdl_auth_kcb_convertibale_bond_agreement"}))
        return true;
    if (!needsDisclosure(orders))
        return true;
    const bson::BSONObj record = persist::CPersistService::instance()->readData(kStore, kKey);
    if (record.hasField(kAgreed)) {
        const bson::BSONElement agreed = record.getField(kAgreed);
        // A missing field or one of another type counts as no consent: a stored number 1 still
        // brings up the dialog.
        s_bAgreed = agreed.isBoolean() && agreed.boolean();
    }
    return s_bAgreed || doRiskDisclosure();
}

bool CRiskDisclosureDialog::doRiskDisclosure()
{
    // Deleted on close, by exec itself.
    if ((new CRiskDisclosureDialog(nullptr))->exec() != QY::DialogButtonAccept)
        return false;
    // Set before the write is queued, so a following call passes without waiting for the store.
    s_bAgreed = true;
    bson::BSONObjBuilder builder;
    builder.append(kAgreed, true);
    persist::CPersistService::instance()->asyncWriteData(kStore, kKey, builder.obj(), false);
    return true;
}

void CRiskDisclosureDialog::createUi()
{
    // The widths nest: with w at 400 the list gets 370, the paragraph 340, and the dialog 400 plus
    // a border on both sides.
    const int w = helpnotice::noticeWidth();
    QY::CWidgetList* list = helpnotice::makeContentList(this, 15, 20, 15, 15, 15);
    list->setFixedWidth(w - 30);

    auto* greeting = new QY::CSimpleTextWidget(QStringLiteral("尊敬的投资者: "), list);
    greeting->setFontKey(QStringLiteral("fnt_default_normal_fix"));
    list->addFixedWidget(greeting, QY::AnchorStart, false);
    helpnotice::addParagraph(list,
                             QStringLiteral("    重要提醒: 您本次买入的证券为科创板可转换公司债券。"
                                            "科创板可转债转股时，投资者需符合科创板股票投资者适当性管理要求，"
                                            "即已开通科创板股票交易权限；不符合要求的投资者不能将所持科创板可转债转换为股票。"
                                            "请您充分关注不能转股可能带来的影响，审慎作出投资决定。"),
                             w - 60, QStringLiteral("fnt_default_normal_fix"), 0);
    list->addStretchSpace(1);
    helpnotice::addSeparator(list);

    const int buttonWidth = helpnotice::sizeOf("siz_user_agreement_dialog_btn_width");
    const int buttonHeight = helpnotice::sizeOf("siz_user_agreement_dialog_btn_height");
    auto* row = new QY::CWidgetList(Qt::Horizontal, this);
    row->setMargin(0, 0, 0, 6);
    row->addStretchSpace(1);
    row->addFixedWidget(makeButton(QY::DialogButtonAccept, QStringLiteral("接受"), buttonWidth, buttonHeight, this),
                        QY::AnchorFill, false);
    row->addFixedWidget(makeButton(QY::DialogButtonCancel, QStringLiteral("取消"), buttonWidth, buttonHeight, this),
                        QY::AnchorFill, false);
    row->setFixedHeight(buttonHeight);
    list->addFixedWidget(row, QY::AnchorFill, false);
    list->updateList();

    helpnotice::stretchInFrame(this, list);
    setFixedWidth(w + 2 * getBorderMargin());
    setMinimumHeight(250);
}

} // namespace WN
