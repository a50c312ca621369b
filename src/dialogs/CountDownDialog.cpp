/*
 * Asks for a confirmation that gives itself when the time runs out. showDialog creates the prompt,
 * fills it, starts the count and runs it; each timer tick lowers m_nSeconds and rewrites the OK
 * button, and reaching 0 accepts. The buttons end the prompt earlier through handleEvent. The
 * count, the timer and the button text belong together and are set up by setTimeInterval.
 */
#include "dialogs/CountDownDialog.h"

#include "dialogs/HelpNoticeFrame.h"
#include "foundation/CountDownTick.h"
#include "foundation/UiEventId.h"

#include "basewidget/PushButton.h"
#include "basewidget/WidgetList.h"

#include <QLabel>
#include <QTimer>

namespace WN {
namespace {
const char kDefaultTitle[] = "交易提示";

QY::CPushButton* makePromptButton(int id, QWidget* parent)
{
    auto* button = new QY::CPushButton(QStringLiteral("img_btn_medium_normal"), id, parent);
    button->setFixedSize(75, 32);
    return button;
}
} // namespace

CCountDownDialog::CCountDownDialog(QWidget* parent)
    : QY::CCommonDialog(parent)
{
    createUi();
    // Made without a parent, so the destructor has to delete it.
    m_pTimer = new QTimer;
    connect(m_pTimer, &QTimer::timeout, this, &CCountDownDialog::slotTimeout);
    setAttribute(Qt::WA_DeleteOnClose);
    helpnotice::stayOnTop(this);
    setTitle(QString::fromUtf8(kDefaultTitle));
    setFixedSize(400, 200);
}

CCountDownDialog::~CCountDownDialog()
{
    delete m_pTimer;
}

void CCountDownDialog::createUi()
{
    auto* list = new QY::CWidgetList(Qt::Vertical, this);
    m_pTextLabel = new QLabel(list);
    m_pTextLabel->setWordWrap(true);
    m_pTextLabel->setFixedSize(360, 80);
    list->addFixedWidget(m_pTextLabel, QY::AnchorCenter, false);

    auto* row = new QY::CWidgetList(Qt::Horizontal, list);
    row->addFixedSpace(200);
    // OK gets no text here; showSeconds writes it together with the remaining count, so
    // setTimeInterval has to run before the prompt is shown.
    m_pOkButton = makePromptButton(0, row);
    row->addFixedWidget(m_pOkButton, QY::AnchorCenter, false);
    m_pCancelButton = makePromptButton(1, row);
    m_pCancelButton->setText(QStringLiteral("取消"));
    row->addFixedWidget(m_pCancelButton, QY::AnchorCenter, false);
    list->addStretchWidget(row, 1, QY::AnchorFill, false);
    setInnerWidget(list);
}

void CCountDownDialog::setDialogTitle(const QString& title)
{
    setTitle(title);
}

void CCountDownDialog::setText(const QString& text)
{
    m_pTextLabel->setText(text);
}

// Shows the full count at once, since the first tick comes one interval later. With 3, the button
// reads 3, 2, 1 and 0, and the third tick accepts. A second call restarts the running timer with
// the new count.
void CCountDownDialog::setTimeInterval(int seconds)
{
    m_nSeconds = seconds;
    showSeconds();
    m_pTimer->start(CCountDownTick::intervalMs());
}

// Returns what exec returns. A click on OK and a finished count both go through accept(), so the
// caller cannot tell them apart. An empty title keeps the default one.
int CCountDownDialog::showDialog(const QString& title, const QString& text, int seconds)
{
    auto* prompt = new CCountDownDialog(nullptr);
    prompt->setText(text);
    if (!title.isEmpty())
        prompt->setDialogTitle(title);
    prompt->setTimeInterval(seconds);
    // Deleted on close, by exec itself.
    return prompt->exec();
}

void CCountDownDialog::slotTimeout()
{
    --m_nSeconds;
    showSeconds();
    // Only a count that passes through 0 ends the prompt; one started at 0
    // or below waits for a button.
    if (m_nSeconds == 0) {
        // Stopped before accepting, so that no further tick takes the count below 0.
        m_pTimer->stop();
        accept();
    }
}

void CCountDownDialog::showSeconds()
{
    m_pOkButton->setText(QStringLiteral("确定(%1s)").arg(m_nSeconds));
}

// Unlike the two known buttons, clicks with other ids are passed on to the base class along with
// the other events.
bool CCountDownDialog::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id == EventButtonClicked && a == 0) {
        m_pTimer->stop();
        accept();
        return true;
    }
    if (id == EventButtonClicked && a == 1) {
        reject();
        return true;
    }
    return QY::CCommonDialog::handleEvent(id, a, b, text, data);
}

} // namespace WN
