// Order entry: the percentage buttons, the volume and rate selectors, the
// time rows, with the sample user's trading-volume settings, and the
// read-only views of a conditional hedge order of two futures commands, and
// the order confirmation box over legs of two data sources.
#include "../GalleryPage.h"

#include "foundation/UiEventId.h"
#include "orderentry/CondHedgeParamAlgoWidget.h"
#include "orderentry/CondHedgeParamWidget.h"
#include "orderentry/GeneralConfirmBox.h"
#include "orderentry/PercentageWidget.h"
#include "orderentry/PercentageWidgetGroup.h"
#include "orderentry/RateSelectWidget.h"
#include "orderentry/TimePeriodWidget.h"
#include "orderentry/VolumeSelectWidget.h"

#include "basewidget/MediumNormalButton.h"
#include "compositewidget/TimeEdit.h"
#include "traderservice/CondHedgeHelper.h"
#include "traderstruct/OrderCommand.h"
#include "traderstruct/TraderRecords.h"

#include "user/UserConfig.h"

#include <boost/make_shared.hpp>

#include <QDateTime>
#include <QDialog>

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using CGeneralConfirmParams = WN::CGeneralConfirmBox::Params;

// Ids of the controls on this page.
enum EPageId {
    // handleEvent() compares IdShareGroup and IdConfirmButton with an event's argument a. The
    // other ids are only handed to their controls.
    IdShareGroup = 1,
    IdStockVolumeEdit = 11,
    IdFutureVolumeEdit = 12,
    IdCreditVolumeEdit = 13,
    IdIntervalCell = 21,
    IdConfirmButton = 31,
};

// Each build method makes one section and keeps pointers to the controls that are read or clicked
// later. handleEvent() then reads the controls' state back into result labels, moves the focus
// between the two time boxes, or opens the confirmation box. The hedge views take hand-made
// commands and need no events.
class COrderEntryPage : public gallery::CGalleryPage
{
public:
    COrderEntryPage()
    {
        // The terminal loads the logged-in user's settings at login.
        WN::getUserConfig()->loadFromFile(QString::fromLatin1(WN::CUserConfig::kSampleResource));
        // The sections come after the settings are loaded because the volume and rate presets are
        // drawn from them.
        buildShareGroup();
        buildVolumeSelectors();
        buildRateSelectors();
        buildTimeRows();
        buildHedgeViews();
        buildConfirmBox();
    }

    // Acts as an order panel would, then lets each event go on to the window.
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        // Here b is the id of the button in the group, so b = 3 shows 50% through shareText().
        if (id == EventPercentageChosen && a == IdShareGroup)
            m_pShareResult->setText(QStringLiteral("按可用资金 %1 计算委托数量").arg(shareText(b)));
        else if (id == EventPresetChosen)
            showChoices();
        else if (id == EventFocusNavigate)
            moveTimeFocus(data, b == 1);
        else if (id == EventButtonClicked && a == IdConfirmButton)
            confirmOrders();
        // The event goes on even when the page has acted on it; the base class gives the result.
        return gallery::CGalleryPage::handleEvent(id, a, b, text, data);
    }

    void playDemo() override
    {
        // The second argument is a button id, not a share: id 3 is the 50% button, so the result
        // line moves on from its initial 20%.
        clickChild<WN::CPercentageWidget>(m_pShareGroup, 3);
        clickChild<WN::CPercentageWidget>(m_pStockVolume, 2);
        clickChild<WN::CPercentageWidget>(m_pBuyRate, 2);
        clickChild<WN::CPercentageWidget>(m_pSellRate, 3);
        // The box opens on its own modal loop (a picture of its own in the shots).
        gallery::clickWidget(m_pConfirmButton);
    }

private:
    // Searches the whole tree below parent and clicks each T whose getID() equals id. When nothing
    // matches, nothing is clicked and nothing is reported, so a changed id shows up only as a
    // missing click in the demo.
    template <class T>
    static void clickChild(QWidget* parent, int id)
    {
        for (T* child : parent->findChildren<T*>())
            if (child->getID() == id)
                gallery::clickWidget(child);
    }

    // Button ids 0 to 4 index the table directly, and anything else gives an empty string. The
    // bound 5 is written by hand and has to follow the table's length.
    static QString shareText(int id)
    {
        static const char* const s_texts[] = {"10%", "20%", "30%", "50%", "全部"};
        return id >= 0 && id < 5 ? QString::fromUtf8(s_texts[id]) : QString();
    }

    void buildShareGroup()
    {
        QWidget* area = addSection(QStringLiteral("CPercentageWidgetGroup 比例按钮组"),
                                   QStringLiteral("单选；点击发出 EventPercentageChosen，获得焦点后回车、上下键与 Tab "
                                                  "发出 EventFocusNavigate。“全部”固定 48 像素，其余均分。"));
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        m_pShareGroup = new WN::CPercentageWidgetGroup(IdShareGroup, area);
        // These four are added without a width and share what the last button leaves: with the
        // group at 240 pixels and 48 taken, that is at most 192, or 48 each.
        for (int id = 0; id < 4; ++id)
            m_pShareGroup->addBtn(id, shareText(id));
        m_pShareGroup->addBtn(4, shareText(4), 48);
        m_pShareGroup->setFixedSize(240, 24);
        // Id 1 is the 20% button. The result label below starts with the same 20% as fixed text,
        // so the two have to be changed together.
        m_pShareGroup->setButtonCheckedByID(1);
        column->addWidget(m_pShareGroup);
        m_pShareResult = new QLabel(QStringLiteral("按可用资金 20% 计算委托数量"), area);
        column->addWidget(m_pShareResult);
    }

    void buildVolumeSelectors()
    {
        QWidget* area = addSection(QStringLiteral("CVolumeSelectWidget 数量选择"),
                                   QStringLiteral("预设数量取自用户的交易数量设置并按大小排列，0 不显示；右侧输入框可手动调整。"
                                                  "点击预设或微调发出 EventPresetChosen，设置按钮发出 "
                                                  "EventVolumeSettingsClicked。"),
                                   true);
        auto* form = new QFormLayout(area);
        form->setContentsMargins(0, 0, 0, 0);
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->setHorizontalSpacing(12);

        // The stock and futures selectors are members because showVolumes() reads them back. The
        // credit selector further down stays a local pointer: its parent area owns it, and its
        // choice is not shown in the result line.
        m_pStockVolume = new WN::CVolumeSelectWidget(area, {}, 8, 0, IdStockVolumeEdit);
        m_pStockVolume->setTradeType(gqservice::KvTraderStock);
        form->addRow(QStringLiteral("股票（股）"), m_pStockVolume);

        // No trade type is set here, so this selector works with its default one.
        m_pFutureVolume = new WN::CVolumeSelectWidget(area, {}, 8, 0, IdFutureVolumeEdit);
        m_pFutureVolume->setButtonCheckedByID(2);
        form->addRow(QStringLiteral("期货（手）"), m_pFutureVolume);

        auto* credit = new WN::CVolumeSelectWidget(area, {}, 8, 0, IdCreditVolumeEdit);
        credit->setTradeType(gqservice::KvTraderCredit);
        credit->setSimpleTypeText(QStringLiteral("融资买入"));
        form->addRow(QStringLiteral("信用（含 0 的设置）"), credit);

        m_pVolumeResult = new QLabel(area);
        form->addRow(QString(), m_pVolumeResult);
        // Comes last, since it reads both selectors and writes to the label without null checks.
        showVolumes();
    }

    void buildRateSelectors()
    {
        QWidget* area = addSection(QStringLiteral("CRateSelectWidget 比例选择"),
                                   QStringLiteral("比例取自交易数量设置（千分比，1000 为“全部”）；系统类型 1 的设置打开固定行"
                                                  "20%/25%/30%/50%。再次点击已选比例取消选择（EventPresetChosen 的 b=1）；"
                                                  "左侧按钮切换参考量。"),
                                   true);
        auto* form = new QFormLayout(area);
        form->setContentsMargins(0, 0, 0, 0);
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->setHorizontalSpacing(12);

        // The braces list the reference quantities that the button on the left switches between.
        m_pBuyRate = new WN::CRateSelectWidget(area, {WN::RateReferenceAvailable, WN::RateReferenceTotal});
        m_pBuyRate->setTradeType(gqservice::KvTraderStock);
        form->addRow(QStringLiteral("买入（单行）"), m_pBuyRate);

        m_pSellRate = new WN::CRateSelectWidget(area, {WN::RateReferenceYesterdayPosition,
                                                       WN::RateReferenceAdjustedPosition});
        m_pSellRate->setTradeType(gqservice::KvTraderStock);
        // False makes this the selling side, matching the row's caption.
        m_pSellRate->setOpType(false);
        m_pSellRate->setRateSystemType(WN::RateSystemType1);
        m_pSellRate->setRateReference(WN::RateReferenceYesterdayPosition);
        form->addRow(QStringLiteral("卖出（两行）"), m_pSellRate);

        // Built without reference quantities and not kept as a member, so the result line leaves
        // it out.
        auto* options = new WN::CRateSelectWidget(area);
        options->setTradeType(gqservice::KvTraderStockOption);
        options->setSimpleTypeText(QStringLiteral("期权"));
        form->addRow(QStringLiteral("仅固定比例"), options);

        m_pRateResult = new QLabel(area);
        form->addRow(QString(), m_pRateResult);
        // The label and both rate selectors must exist before this first fill.
        showRates();
    }

    void buildTimeRows()
    {
        QWidget* area = addSection(QStringLiteral("CTimePeriodWidget 时间段与间隔"),
                                   QStringLiteral("时间框内左右键逐段移动，在两端、回车与 Tab 时发出 EventFocusNavigate，"
                                                  "由本页把焦点移到下一个时间框；间隔可选秒或分。"),
                                   true);
        auto* form = new QFormLayout(area);
        form->setContentsMargins(0, 0, 0, 0);
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->setHorizontalSpacing(12);

        // Kept as a member because moveTimeFocus() needs its two time boxes. The interval row
        // below has no such use and stays local.
        m_pPeriod = new WN::CTimePeriodWidget(QStringLiteral("执行时段"), QStringLiteral("~"), area);
        m_pPeriod->addEdit(WN::CTimePeriodWidget::StartTimeEdit, QStringLiteral("09:30:00"));
        m_pPeriod->addEdit(WN::CTimePeriodWidget::EndTimeEdit, QStringLiteral("14:57:00"));
        m_pPeriod->setFixedSize(300, 24);
        form->addRow(QStringLiteral("时间段"), m_pPeriod);

        auto* interval = new WN::CTimePeriodWidget(QStringLiteral("委托间隔"), QString(), area);
        interval->addParamterCell(IdIntervalCell, QStringLiteral("委托间隔"), {QStringLiteral("秒"), QStringLiteral("分")},
                                  1, 3600, 1, 30, 160);
        interval->setTimeRange(true);
        interval->setFixedSize(300, 24);
        form->addRow(QStringLiteral("间隔"), interval);
    }

    // A soybean-meal calendar spread: buy the September contract, sell the
    // January one, in two commands of 20 and 10 lots a leg.
    static gqservice::CCodeOrderParam spreadLeg(const char* code, int operation, long long volume)
    {
        // Each leg gets an account record of its own with just the broker type set, unlike
        // confirmLeg(), which takes a full account from the user's settings. The third part of
        // stockInfo, the name, is left empty.
        gqservice::CCodeOrderParam leg;
        leg.account = boost::make_shared<gqservice::CAccountInfo>();
        leg.account->setData(gqservice::CAccountInfo::FieldBrokerType, int(gqservice::KvBrokerFuture));
        leg.stockInfo = {"DC", code, std::string()};
        leg.operationType = operation;
        leg.volume = volume;
        return leg;
    }

    // Makes two commands with the same condition, deadline and contracts but different volumes.
    // The hedge view merges legs of the same contract and direction, so 20 and 10 lots show as 30
    // bought in m2409 and 30 sold in m2501.
    static std::vector<boost::shared_ptr<gqservice::COrderCommand>> spreadOrder()
    {
        bson::BSONObjBuilder params;
        params.append("startOrderType", 3);
        params.append("price", -45.0);
        params.append("slippage", 1.0);
        params.append("conditionOperator", int(gqservice::KvConditionLessEqual));
        params.append("volumePerRound", 5);
        params.append("roundInterval", 3.0);
        params.append("precision", 1);
        params.append("condParams", BSON("str_expr" << "a-b" << "str_strategy" << "豆粕跨期价差" << "str_priceType" << "11"));
        // obj() finishes the builder, so further parameters have to be appended above this line.
        // The finished object is then used for both commands.
        const bson::BSONObj condition = params.obj();
        // The time is read in the machine's local zone, so the stored number of seconds depends on
        // where the page runs.
        const int validTime = int(QDateTime(QDate(2024, 7, 15), QTime(15, 0)).toSecsSinceEpoch());
        std::vector<boost::shared_ptr<gqservice::COrderCommand>> commands;
        int commandId = 10021;
        // The order of the volumes decides the ids: 10021 has 20 lots a leg and 10022 has 10. The
        // first one also supplies the condition shown in the view.
        for (long long volume : {20, 10}) {
            auto command = boost::make_shared<gqservice::COrderCommand>();
            command->commandId = commandId++;
            command->validTime = validTime;
            command->cmdParams = condition;
            // The buying leg must stay first and the selling leg second: the flags below go to the
            // last leg, and buildHedgeViews() picks the legs by index.
            command->legs = {spreadLeg("m2409", gqservice::KvOpBuy, volume),
                             spreadLeg("m2501", gqservice::KvOpSell, volume)};
            // Two flags are combined with a bitwise or, and only on the selling leg; the buying
            // leg keeps its defaults.
            command->legs.back().orderFlags = gqservice::KvExtraParamClose | gqservice::KvExtraParamCloseToday;
            commands.push_back(command);
        }
        return commands;
    }

    void buildHedgeViews()
    {
        const auto commands = spreadOrder();
        QWidget* area = addSection(QStringLiteral("CCondHedgeParamWidget 条件对冲参数"),
                                   QStringLiteral("只读：两条指令中相同合约、相同方向的腿合并为一行，数量相加；"
                                                  "条件取自第一条指令。所有编辑框禁用，不发出事件。"));
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        auto* hedge = new WN::CCondHedgeParamWidget(area);
        hedge->loadHedgeParam(commands);
        column->addWidget(hedge);

        // The legs' algorithm settings as the order panel sent them.
        gqservice::CCodeOrderParam near = commands.front()->legs[0];
        // near is a copy, so the algorithm settings written from here on do not change the
        // commands already given to the hedge view.
        near.orderType = 27;
        near.priceType = 14;
        // A new object is assigned instead of writing through the copied pointer, which the
        // original leg could share.
        near.overPriceParam = boost::make_shared<gqservice::COverPriceParam>();
        // This leg uses one kind and fills value; the far leg uses another and fills ratio, so the
        // two tabs differ here.
        near.overPriceParam->kind = 3;
        near.overPriceParam->value = 1;
        near.orderInterval = 3;
        near.cancelInterval = 10;
        near.maxVolumePerOrder = 5;
        near.unfilledHandling = 14;
        near.maxOrderCount = 50;
        // The caption names three rows that depend on the order type: average period, limit spread
        // factor and strategy. Only this leg carries values for them.
        near.extraParams = BSON("averagePeriod" << 8 << "limitSpreadRatio" << 2.5 << "strategyFlags" << 2);
        gqservice::CCodeOrderParam far = commands.front()->legs[1];
        far.orderType = 1;
        far.priceType = 5;
        far.overPriceParam = boost::make_shared<gqservice::COverPriceParam>();
        far.overPriceParam->kind = 0;
        far.overPriceParam->ratio = 0.002;
        far.orderInterval = 5;
        far.cancelInterval = 15;
        far.maxVolumePerOrder = 10;
        far.unfilledHandling = 5;
        far.maxOrderCount = 30;
        QWidget* algoArea = addSection(QStringLiteral("CCondHedgeParamAlgoWidget 对冲腿算法参数"),
                                       QStringLiteral("只读：每个标签页一条腿；行随委托类型显示（拆单2 显示均价周期、"
                                                      "限价价差系数与执行策略）。"));
        auto* algoColumn = new QVBoxLayout(algoArea);
        algoColumn->setContentsMargins(0, 0, 0, 0);
        auto* algo = new WN::CCondHedgeParamAlgoWidget(gqservice::KvTraderFuture, algoArea);
        // The view makes one tab for each leg in the list.
        algo->fillOrderParam({near, far});
        algoColumn->addWidget(algo);
    }

    void buildConfirmBox()
    {
        QWidget* area = addSection(QStringLiteral("CGeneralConfirmBox 参数确认"),
                                   QStringLiteral("静态 affirm：按数据来源列出每条腿的账号、产品、操作、数量、基准价与预估金额"
                                                  "（超价按最小变动价位取整、限价单不超过涨跌停），下方为数量与金额合计；"
                                                  "“确定”返回 1，“取消”或 Esc 返回 0。"));
        auto* column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        // The click returns to handleEvent() as EventButtonClicked with this id, and that is where
        // confirmOrders() is called.
        m_pConfirmButton = new QY::CMediumNormalButton(IdConfirmButton, true, area);
        m_pConfirmButton->setText(QStringLiteral("确认下单参数"));
        column->addWidget(m_pConfirmButton, 0, Qt::AlignLeft);
        // The counts of 5 and 3 legs are fixed text. They must agree with the two groups in
        // confirmOrders(), as must the total of 8 in its result text.
        m_pConfirmResult = new QLabel(QStringLiteral("篮子交易 5 条腿、期货套利 3 条腿，待确认"), area);
        column->addWidget(m_pConfirmResult);
    }

    // Looks the account up by its key in the settings loaded by the constructor, so the keys used
    // in confirmOrders() have to match that sample. The over-price is left unset; a caller adds it
    // with overTicks() or by setting overPrice.
    static gqservice::CCodeOrderParam confirmLeg(const char* accountKey, const char* market, const char* code,
                                                 const char* name, int operation, double price, long long volume)
    {
        gqservice::CCodeOrderParam leg;
        leg.account = WN::getUserConfig()->getAccountData(QString::fromLatin1(accountKey));
        leg.stockInfo = {market, code, name};
        leg.operationType = operation;
        leg.price = price;
        leg.volume = volume;
        leg.priceType = 5; // 最新价
        return leg;
    }

    // Gives the over-price as a number of ticks, so the amount in money depends on the instrument.
    // The object is new on each call, and legs that get their offset here do not share it.
    static void overTicks(gqservice::CCodeOrderParam& leg, double ticks)
    {
        leg.overPriceParam = boost::make_shared<gqservice::COverPriceParam>();
        leg.overPriceParam->kind = gqservice::OverPriceTicks;
        leg.overPriceParam->value = ticks;
    }

    // What a basket and an arbitrage screen send before their orders go.
    void confirmOrders()
    {
        using gqservice::CCodeOrderParam;
        // The legs differ on purpose in market, account and form of over-price: most use ticks,
        // moutai a plain overPrice of 0.5, and coin and dow none.
        CCodeOrderParam spdb = confirmLeg("2_0010012345", "SH", "600000", "浦发银行", 18, 7.12, 10000);
        overTicks(spdb, 2);
        CCodeOrderParam moutai = confirmLeg("2_0010023456", "SH", "600519", "贵州茅台", 18, 1467.0, 200);
        moutai.overPrice = 0.5;
        CCodeOrderParam pingan = confirmLeg("2_0010012345", "SZ", "000001", "平安银行", 19, 10.35, 8000);
        overTicks(pingan, 1);
        CCodeOrderParam tencent = confirmLeg("7_0010023456", "HG", "00700", "腾讯控股", 18, 370.2, 300);
        overTicks(tencent, 2);
        CCodeOrderParam coin = confirmLeg("17_DG700001", "DG", "BTCUSDT", "比特币/USDT", 18, 65432.1, 250000);
        CCodeOrderParam near = confirmLeg("1_88001001", "CF", "IF2409", "沪深300股指2409", 18, 3530.4, 2);
        // Only the two index-futures legs are marked as algorithm orders; the others keep the
        // default order type.
        near.orderType = gqservice::KvOrderAlgorithm;
        overTicks(near, 1);
        CCodeOrderParam far = confirmLeg("1_88001001", "CF", "IF2406", "沪深300股指2406", 19, 3545.2, 2);
        far.orderType = gqservice::KvOrderAlgorithm;
        overTicks(far, 1);
        CCodeOrderParam dow = confirmLeg("1001_FX200001", "CM", "MYM2409", "微型道指2409", 18, 39150, 4);
        // The groups take copies of the legs, so a setting made on a leg after this point would
        // not reach the box. The first group has five legs and the second three, which makes the
        // eight named in the result text.
        const CGeneralConfirmParams params{
            {"篮子交易", {spdb, moutai, pingan, tencent, coin}},
            {"期货套利", {near, far, dow}},
        };
        // The call returns once the box is closed. Accepted is the only result taken as a yes, so
        // Cancel and Esc both end in the cancelled text. Either way this method changes just the
        // label and sends no order.
        const int result = WN::CGeneralConfirmBox::affirm(params);
        m_pConfirmResult->setText(result == QDialog::Accepted ? QStringLiteral("已确认：8 条腿交由下单模块发出")
                                                              : QStringLiteral("已取消：不发出委托"));
    }

    // As an order panel does: the start time hands on to the end time and back.
    void moveTimeFocus(void* sender, bool bForward)
    {
        // There is no ring here: forward from the end time and back from the start time match
        // neither branch, so the focus stays. The sender is compared by address and not
        // dereferenced, so an event from some other control does nothing. The target box is tested
        // for null before it gets the focus.
        QY::CTimeEdit* start = m_pPeriod->getStartTimeWidget();
        QY::CTimeEdit* end = m_pPeriod->getEndTimeWidget();
        if (sender == static_cast<void*>(start) && bForward && end)
            end->setFocus(Qt::TabFocusReason);
        else if (sender == static_cast<void*>(end) && !bForward && start)
            start->setFocus(Qt::BacktabFocusReason);
    }

    // EventPresetChosen can come from a volume or a rate selector, so both lines are rebuilt
    // without checking which one sent it.
    void showChoices()
    {
        showVolumes();
        showRates();
    }

    // Reads the present state from the selectors instead of the event's arguments, so the same
    // code serves the first fill and later changes. For each selector the line shows the chosen
    // preset next to the value in the input box.
    void showVolumes()
    {
        m_pVolumeResult->setText(QStringLiteral("股票：预设 %1 股，输入 %2 股；期货：预设 %3 手，输入 %4 手")
                                     .arg(m_pStockVolume->getPercentRate())
                                     .arg(m_pStockVolume->increment())
                                     .arg(m_pFutureVolume->getPercentRate())
                                     .arg(m_pFutureVolume->increment()));
    }

    // The rates are printed as the selectors return them, with no unit added. The third marker
    // becomes the note for a full sale, or nothing when the sell selector is not on its all
    // button.
    void showRates()
    {
        m_pRateResult->setText(QStringLiteral("买入比例 %1；卖出比例 %2%3")
                                   .arg(m_pBuyRate->getPercentRate())
                                   .arg(m_pSellRate->getPercentRate())
                                   .arg(m_pSellRate->isAllPercent() ? QStringLiteral("（全部）") : QString()));
    }

    // The widgets below belong to their Qt parents and are not deleted here. The pointers are null
    // until the matching build method has run, and the show methods use them without a check.
    WN::CPercentageWidgetGroup* m_pShareGroup = nullptr;
    QLabel* m_pShareResult = nullptr;
    WN::CVolumeSelectWidget* m_pStockVolume = nullptr;
    WN::CVolumeSelectWidget* m_pFutureVolume = nullptr;
    QLabel* m_pVolumeResult = nullptr;
    WN::CRateSelectWidget* m_pBuyRate = nullptr;
    WN::CRateSelectWidget* m_pSellRate = nullptr;
    QLabel* m_pRateResult = nullptr;
    WN::CTimePeriodWidget* m_pPeriod = nullptr;
    QY::CMediumNormalButton* m_pConfirmButton = nullptr;
    QLabel* m_pConfirmResult = nullptr;
};

// Initializing this constant registers the page; the lambda builds a new page for each call.
const bool s_bOrderEntryRegistered = gallery::registerPage(
    {50, QStringLiteral("orderentry"), QStringLiteral("下单控件"), [] { return new COrderEntryPage; }});

} // namespace
