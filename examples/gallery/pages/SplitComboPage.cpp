// Gallery section: the split container, the combos, the framed lists, the
// stay-on-top message boxes, the stretch radio group and the refresh tab control.

#include "../GalleryPage.h"

#include "foundation/ComboxNameWidget.h"
#include "foundation/LabelComboBox.h"
#include "foundation/LineWidgetList.h"
#include "foundation/LiteOpMessageBox.h"
#include "foundation/SplitButtonContainer.h"
#include "foundation/StandardRefreshButtonTabControl.h"
#include "foundation/StretchRadioButtonGroup.h"
#include "foundation/UiEventId.h"

#include "basewidget/BaseWidget.h"
#include "basewidget/ComboBox.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNormalButton.h"
#include "basewidget/WidgetList.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

// Ids of the two buttons that open message boxes. Each is given to its button in
// buildSplitComboGallery and comes back as argument a of EventButtonClicked, where handleEvent
// picks the box by it. playDemo finds the information button by the same value.
enum EGalleryButton {
    GalleryInformation = 1,
    GalleryCritical = 2,
};

// The label is owned by parent through Qt's object tree, so callers keep the returned pointer only
// to place it or to change its text later.
QY::CSimpleTextWidget* caption(const QString& text, QWidget* parent)
{
    auto* label = new QY::CSimpleTextWidget(text, parent);
    label->setFontKey(QStringLiteral("fnt_btn_default"));
    return label;
}

// Builds the filler for one side of a split container or one tab. The list starts without a parent
// because the container that will hold it is only known to the caller, so each result has to be
// handed to a container. The text widget inside belongs to the list.
QWidget* pane(const QString& text)
{
    auto* list = new WN::CLineWidgetList(Qt::Vertical);
    list->setMargin(8, 8, 8, 8);
    list->addFixedWidget(new QY::CSimpleTextWidget(text, list), QY::AnchorStart, false);
    // The stretch takes the height that is left over, which keeps the text at the top of the pane.
    list->addStretchSpace();
    return list;
}

// Takes the section's events and shows what arrived.
class CSplitComboSection : public QY::CBaseWidget
{
public:
    explicit CSplitComboSection(QWidget* parent)
        : QY::CBaseWidget(QStringLiteral("split_combo_gallery"), false, parent)
    {
    }

    // Matches the event id first and then, for clicks, the button id in a. Each recognised event
    // writes one status line and returns true; the rest return false without a call to the base
    // class.
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        if (id == EventButtonClicked && a == GalleryInformation) {
            // The result is needed for the next statement, so the status line changes only after
            // the box has been answered. An answer other than Ok is shown as 取消.
            const auto answer = WN::CLiteOpMessageBox::information(nullptr, this, QStringLiteral("提示信息"),
                                                                   QStringLiteral("委托已提交。"),
                                                                   QMessageBox::Ok | QMessageBox::Cancel);
            showStatus(QStringLiteral("提示框: %1").arg(answer == QMessageBox::Ok ? QStringLiteral("确定")
                                                                              : QStringLiteral("取消")));
            return true;
        }
        if (id == EventButtonClicked && a == GalleryCritical) {
            // The critical box offers no choice to report, so its result is dropped and the status
            // only says that it was closed.
            WN::CLiteOpMessageBox::critical(nullptr, this, QStringLiteral("错误"), QStringLiteral("连接已断开。"));
            showStatus(QStringLiteral("错误框已关闭"));
            return true;
        }
        if (id == EventRefreshClicked) {
            showStatus(QStringLiteral("刷新"));
            return true;
        }
        // For this event data must point to a QVariant, since the cast below is unchecked. An
        // event without data falls through to the false return.
        if (id == EventSelectionChanged && data) {
            // The numbers are filled in before the value, so a percent sign inside the value's
            // text cannot be taken for a marker that is still open. With a = 11, b = 1 and the
            // value 500 the line reads "组合框 11 选中 1 (500)".
            showStatus(QStringLiteral("组合框 %1 选中 %2 (%3)")
                           .arg(a)
                           .arg(b)
                           .arg(static_cast<QVariant*>(data)->toString()));
            return true;
        }
        Q_UNUSED(text);
        return false;
    }

    // Null until buildSplitComboGallery has made the label as its last step. It is public because
    // that free function sets it from outside the class.
    QY::CSimpleTextWidget* m_pStatus = nullptr;

private:
    void showStatus(const QString& text)
    {
        // Controls can raise events while the page is still being built. Those arrive before the
        // label exists and are dropped here.
        if (m_pStatus)
            m_pStatus->setText(text, 100000);
    }
};

} // namespace

// Fills page from top to bottom: the order of the add calls on column is the order on screen. Page
// must not have a layout yet, because Qt refuses to install a second one. The section is made
// first, since it is the ancestor of the controls whose events it shows.
void buildSplitComboGallery(QWidget* page)
{
    auto* section = new CSplitComboSection(page);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(section);

    auto* column = new QY::CWidgetList(Qt::Vertical, section);
    column->setMargin(12, 12, 12, 12);
    column->setSpacing(8);
    // The column is the section's single inner widget; the rows that follow are added to the
    // column and not to the section.
    section->setInnerStretchWidget(column, 0, 0, 0, 0);

    // Split containers: left/right with both arrows, top/bottom with one.
    column->addFixedWidget(caption(QStringLiteral("分隔容器 (拖动分隔条, 点击箭头收起/展开)"), column),
                           QY::AnchorStart, false);
    auto* horizontal = new WN::CSplitButtonContainer(Qt::Horizontal, WN::SplitButtonStyleBlue, 3, 0, column);
    horizontal->setMinimumHeight(120);
    // The two panes come without a parent and are handed over here, first side before second.
    horizontal->addChildWidget(pane(QStringLiteral("行情")), pane(QStringLiteral("委托")), true, 200);
    horizontal->setMaxinumLength(true, 420, 80);
    column->addStretchWidget(horizontal, 2, QY::AnchorFill, false);
    auto* vertical = new WN::CSplitButtonContainer(Qt::Vertical, WN::SplitButtonStylePlain, 2, 0, column);
    vertical->setMinimumHeight(140);
    vertical->addChildWidget(pane(QStringLiteral("持仓")), pane(QStringLiteral("成交")), false, 60);
    vertical->setSplitterInfo(2, QStringLiteral("clr_widget_spliter_default"));
    column->addStretchWidget(vertical, 2, QY::AnchorFill, false);
    // Starts empty and gets its first text when the timer fires, about 300 ms after the event loop
    // runs.
    auto* state = caption(QString(), column);
    column->addFixedWidget(state, QY::AnchorStart, false);
    // The timer is a child of the label it updates, and the label is also the context of the
    // connection, so neither the timer nor the lambda outlives it.
    auto* stateTimer = new QTimer(state);
    QObject::connect(stateTimer, &QTimer::timeout, state, [state, horizontal, vertical] {
        // Both values go into one arg call, which replaces the markers in a single pass. A percent
        // sign in the first value therefore cannot swallow the second. The state is polled, so a
        // drag or an arrow click shows up at the next tick.
        state->setText(QStringLiteral("状态: 左右 %1, 上下 %2").arg(horizontal->param(), vertical->param()), 100000);
    });
    stateTimer->start(300);

    // Combos.
    auto* comboRow = new QY::CWidgetList(Qt::Horizontal, column);
    comboRow->setSpacing(12);
    // The ids 11 and 12 tell the two combos apart in the status line, so a further combo on this
    // page needs an id of its own.
    auto* labelCombo = new WN::CLabelComboBox(11, comboRow);
    for (const char* volume : {"100", "500", "1000"})
        labelCombo->addItem(QString::fromLatin1(volume), QString::fromLatin1(volume));
    labelCombo->setLabel(QStringLiteral("股"));
    labelCombo->setFixedSize(140, 24);
    comboRow->addFixedWidget(labelCombo, QY::AnchorCenter, false);
    auto* named = new WN::CComboxNameWidget(12, comboRow);
    named->setName(QStringLiteral("账户类型"));
    named->getCombobox()->addItem(QStringLiteral("普通账户"), QStringLiteral("normal"));
    named->getCombobox()->addItem(QStringLiteral("信用账户"), QStringLiteral("credit"));
    named->setFixedSize(240, 24);
    comboRow->addFixedWidget(named, QY::AnchorCenter, false);
    comboRow->addStretchSpace();
    column->addFixedWidget(comboRow, QY::AnchorFill, false);

    // Framed lists in both colours.
    auto* framedRow = new QY::CWidgetList(Qt::Horizontal, column);
    framedRow->setSpacing(12);
    // One number selects both the colour and the text: 1 comes first and gives the order count, 0
    // follows and gives the turnover.
    for (int selector : {1, 0}) {
        auto* framed = new WN::CLineWidgetList(Qt::Horizontal, framedRow);
        framed->setMargin(8, 4, 8, 4);
        framed->setColor(selector);
        framed->addFixedWidget(new QY::CSimpleTextWidget(selector == 1 ? QStringLiteral("今日委托 36 笔")
                                                                       : QStringLiteral("今日成交 1,256,000.00 元"),
                                                         framed),
                               QY::AnchorCenter, false);
        framed->setFixedHeight(28);
        framedRow->addFixedWidget(framed, QY::AnchorCenter, false);
    }
    framedRow->addStretchSpace();
    column->addFixedWidget(framedRow, QY::AnchorFill, false);

    // Stretch radio groups: a row sharing its width, a column its height.
    auto* radioRow = new QY::CWidgetList(Qt::Horizontal, column);
    radioRow->setSpacing(12);
    // The button ids 1 to 3 are distinct only within a group, as the price group below uses the
    // same three again. In both groups just the first button is added with true.
    auto* radios = new WN::CStretchRadioButtonGroup(radioRow, 4, 0, Qt::Horizontal);
    radios->addStretchButton(QStringLiteral("买入"), 1, true);
    radios->addStretchButton(QStringLiteral("卖出"), 2, false);
    radios->addStretchButton(QStringLiteral("双向"), 3, false);
    radios->setFixedHeight(20);
    radioRow->addStretchWidget(radios, 1, QY::AnchorCenter, false);
    auto* priceRadios = new WN::CStretchRadioButtonGroup(radioRow, 2, 0, Qt::Vertical);
    priceRadios->addStretchButton(QStringLiteral("限价"), 1, true);
    priceRadios->addStretchButton(QStringLiteral("市价"), 2, false);
    priceRadios->addStretchButton(QStringLiteral("对手价"), 3, false);
    priceRadios->setFixedSize(96, 72);
    radioRow->addFixedWidget(priceRadios, QY::AnchorCenter, false);
    column->addFixedWidget(radioRow, QY::AnchorFill, false);

    // Stay-on-top message boxes.
    auto* boxRow = new QY::CWidgetList(Qt::Horizontal, column);
    // The id passed here is what handleEvent compares with a, so a button added to this row does
    // nothing visible until a branch for its id exists there.
    auto* information = new QY::CSmallNormalButton(GalleryInformation, true, QY::NormalButtonPrimary, boxRow);
    information->setText(QStringLiteral("提示框"));
    auto* critical = new QY::CSmallNormalButton(GalleryCritical, true, QY::NormalButtonSecondary, boxRow);
    critical->setText(QStringLiteral("错误框"));
    boxRow->addFixedWidget(information, QY::AnchorCenter, false);
    boxRow->addFixedWidget(critical, QY::AnchorCenter, false);
    boxRow->addStretchSpace();
    column->addFixedWidget(boxRow, QY::AnchorFill, false);

    // Refresh tab control.
    auto* tabs = new WN::CStandardRefreshButtonTabControl(column);
    tabs->addTab(pane(QStringLiteral("当日委托")), QStringLiteral("委托"));
    tabs->addTab(pane(QStringLiteral("当日成交")), QStringLiteral("成交"));
    tabs->setMinimumHeight(120);
    column->addStretchWidget(tabs, 1, QY::AnchorFill, false);

    // Made last so that it stands at the bottom of the column. From this assignment on, showStatus
    // has a label to write to.
    section->m_pStatus = caption(QStringLiteral("事件: -"), column);
    column->addFixedWidget(section->m_pStatus, QY::AnchorStart, false);
}

namespace {
class CSplitComboPage : public gallery::CGalleryPage
{
public:
    CSplitComboPage()
    {
        // The section widget that addSection returns is the page argument of the builder, which
        // puts its own layout on it.
        buildSplitComboGallery(addSection(QStringLiteral("分隔容器、组合框、消息框、单选组与标签页"),
                                          QStringLiteral("拖动分隔条或点击箭头; 选择、点击后事件进入事件日志。"), true));
    }

    // Opens the information box, as a click on its button does.
    void playDemo() override
    {
        // The search goes through the whole widget tree below the page. Clicking the real button,
        // instead of calling handleEvent, takes the same route as a user's click, including the
        // status line that follows the answer.
        for (QY::CSmallNormalButton* button : findChildren<QY::CSmallNormalButton*>())
            if (button->id() == GalleryInformation)
                gallery::clickWidget(button);
    }
};

// Runs during static initialisation, before main. Only the lambda is stored then; the page is a
// widget and may be created only once the application object exists, which is why registration
// passes a factory and not a page.
const bool s_bSplitComboRegistered = gallery::registerPage(
    {11, QStringLiteral("splitcombo"), QStringLiteral("分隔与组合"), [] { return new CSplitComboPage; }});
} // namespace
