/*
 * Runs a modal message box that counts down between a prefix and a suffix and closes itself when
 * the count runs out. The constructor makes the labels, starts the timer, adds the buttons and
 * only then computes the layout, which depends on all of them. Clickable items register their ids
 * in m_setEndIds; handleEvent ends the box with the clicked id, while the timer ends it with 0.
 * s_nActive is shared by all boxes and counts those on show, so that a new one is offset from the
 * others.
 */
#include "dialogs/ReBootCountDownDialog.h"

#include "dialogs/HelpNoticeFrame.h"
#include "foundation/CountDownTick.h"
#include "foundation/UiEventId.h"

#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "uiresource/UiResource.h"
#include "utils/LogCenter.h"

#include <QAccessible>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace QY {
namespace {
// Must differ from the button ids 1 to 3 used by the constructor, because the caller tells link
// and buttons apart by this result.
const int kLinkId = 4;
const int kMaxLabelWidth = 700;
const int kMinBoxWidth = 350;
const int kButtonHeight = 29;
const int kTextFlag = Qt::AlignLeft | Qt::TextWordWrap;

const CCDButtonStyle kDefaultStyles = {{CountDownButtonPositive, CountDownButtonNegative, CountDownButtonPositive}};

CSimpleTextWidget* makeLabel(const QString& text, const QString& fontKey, QWidget* parent)
{
    auto* label = new CSimpleTextWidget(false, -1, text, parent);
    label->setFontKey(fontKey);
    label->setFlag(kTextFlag);
    return label;
}

// A label's place in the layout: its hint's width up to 700, its height at that width.
QSize labelSize(const CSimpleTextWidget* label)
{
    // The link label exists only for the reboot kind. A size of 0 by 0 lets the layout add it up
    // without a special case.
    if (!label)
        return QSize(0, 0);
    const int width = std::min(label->sizeHint().width(), kMaxLabelWidth);
    return QSize(width, label->heightForWidth(width));
}
} // namespace

int CReBootCountDownDialog::s_nActive = 0;

CReBootCountDownDialog::CReBootCountDownDialog(const CCDButtonStyle* styles, QMessageBox::Icon icon,
                                               const QString& title, const QString& prefix, int seconds,
                                               QString suffix, CCountDownType kind, bool showLink,
                                               const QString& button1, const QString& button2,
                                               const QString& button3, QWidget* parent)
    : CCommonDialog(parent)
    , m_pixIcon(getPixmap(icon))
    , m_eType(kind)
{
    m_pCountLabel = makeLabel(QString::number(seconds), QStringLiteral("fnt_default_digit_large_heavy"), this);
    m_pPrefixLabel = makeLabel(prefix, QStringLiteral("fnt_default_normal_fix"), this);
    m_pSuffixLabel = makeLabel(suffix, QStringLiteral("fnt_default_normal_fix"), this);
    if (m_eType == CountDownReboot) {
        m_pLinkLabel = new CSimpleTextWidget(true, kLinkId, QStringLiteral("点击设置重启时间"), this);
        m_pLinkLabel->setFontKey(QStringLiteral("fnt_default_digit_fix_underline"));
        m_pLinkLabel->setColorKey(QStringLiteral("clr_global_blue"));
        m_pLinkLabel->setVisible(showLink);
        m_setEndIds.insert(kLinkId);
    }
    // Starts the timer already, but a tick can only arrive once the event loop runs, so the
    // buttons and the layout below are finished before the first one.
    setMessageCountDown(seconds);

    const CCDButtonStyle& faces = styles ? *styles : kDefaultStyles;
    testAddButton(button1, faces.aStyles[0], 1);
    testAddButton(button2, faces.aStyles[1], 2);
    testAddButton(button3, faces.aStyles[2], 3);

    // Has to follow the labels and buttons, since the box size is fixed from their sizes.
    resetSizeAndLayout();
    setTitle(title);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setCloseButtonVisible(false);
}

CReBootCountDownDialog::~CReBootCountDownDialog() = default;

// Blocks until the box ends and returns 1 to 3 for a button, 4 for the link or 0 when the time is
// up. The unnamed widget and bool arguments are ignored: the box is created without a parent.
int CReBootCountDownDialog::getChooseResult(const CCDButtonStyle* styles, QWidget*, const QString& title,
                                            const QString& prefix, int seconds, const QString& suffix,
                                            CCountDownType kind, bool showLink, const QString& button1,
                                            const QString& button2, const QString& button3, bool)
{
    auto* box = new CReBootCountDownDialog(styles, QMessageBox::Information, title, prefix, seconds, suffix, kind,
                                           showLink, button1, button2, button3, nullptr);
    // Set before exec, because changing the flags of a visible Qt window hides it.
    box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint);
    // Deleted on close, by exec itself.
    return box->exec();
}

QPixmap CReBootCountDownDialog::getPixmap(QMessageBox::Icon icon)
{
    const char* key = nullptr;
    switch (icon) {
    case QMessageBox::Information:
        key = "img_messagebox_information";
        break;
    case QMessageBox::Warning:
        key = "img_messagebox_warning";
        break;
    case QMessageBox::Critical:
        key = "img_messagebox_critical";
        break;
    case QMessageBox::Question:
        key = "img_messagebox_question";
        break;
    default:
        // A null pixmap measures 0 by 0, so the layout reserves no icon width, though the space
        // beside the icon remains.
        return QPixmap();
    }
    return CUiResource::instance()->getPixmap(QString::fromLatin1(key));
}

CPushButton* CReBootCountDownDialog::testAddButton(QString text, ECountDownButtonStyle style, int id)
{
    // An empty text means no button, which is how callers ask for fewer than three.
    if (text.isEmpty())
        return nullptr;
    // An id of -1 is replaced by the number of ids registered so far, taken before this one is
    // inserted.
    if (id == -1)
        id = m_setEndIds.size();
    const bool bPositive = style == CountDownButtonPositive;
    CPushButton* button = WN::helpnotice::makeFaceButton(
        bPositive ? QStringLiteral("img_btn_positive") : QStringLiteral("img_btn_negative"),
        bPositive ? QStringLiteral("clr_btn_text_positive") : QStringLiteral("clr_btn_text_negative"), id, text,
        m_eType == CountDownReboot ? 96 : 72, kButtonHeight, this);
    m_listButtons.append(button);
    m_setEndIds.insert(id);
    return button;
}

void CReBootCountDownDialog::resetSizeAndLayout()
{
    CUiResource* store = CUiResource::instance();
    const int m = store->getSize(QStringLiteral("siz_message_box_margin"));
    const int hs = store->getSize(QStringLiteral("siz_message_box_icon_h_space"));
    const int bs = store->getSize(QStringLiteral("siz_message_box_button_h_space"));
    const int vs = store->getSize(QStringLiteral("siz_message_box_v_space"));
    const QSize icon = m_pixIcon.size();
    const int bm = getBorderMargin();
    const int th = getTitleHeight();

    const QSize prefix = labelSize(m_pPrefixLabel);
    const QSize count = labelSize(m_pCountLabel);
    const QSize suffix = labelSize(m_pSuffixLabel);
    const QSize link = labelSize(m_pLinkLabel);

    int buttonsWidth = 0;
    int buttonHeight = 0;
    for (const CPushButton* button : m_listButtons) {
        // Each button brings one space with it, and the surplus one is taken off below. Two
        // buttons of 96 with a space of 10 add up to 212, then count as 202.
        buttonsWidth += button->width() + bs;
        buttonHeight = std::max(buttonHeight, button->height());
    }
    // The icon is counted in the line and again beside it, as the box always has.
    const int line = icon.width() + hs + prefix.width() + count.width() + suffix.width();
    const int W = std::max(line, buttonsWidth >= 1 ? buttonsWidth - bs : 0) + 2 * (bm + m) + icon.width() + hs;
    const int boxWidth = std::max(W, kMinBoxWidth);
    setFixedSize(boxWidth,
                 2 * (bm + m) + std::max(icon.height(), link.height() + buttonHeight + count.height() + vs) + th);

    const int x0 = bm + m + icon.width() + hs;
    const int y0 = bm + m + th;
    m_pPrefixLabel->setGeometry(x0, y0, prefix.width(), prefix.height());
    m_pCountLabel->setGeometry(x0 + prefix.width(), y0 - 1, count.width(), count.height());
    m_pSuffixLabel->setGeometry(x0 + prefix.width() + count.width(), y0, suffix.width(), suffix.height());

    int y = y0 + count.height() + vs / 2;
    if (m_pLinkLabel)
        m_pLinkLabel->setGeometry(x0, y, link.width(), link.height());
    y += link.height() + vs;

    // Without buttons there is no first() to read a width from for the gap.
    if (m_listButtons.isEmpty())
        return;
    const int n = m_listButtons.size();
    // Shares the free width equally before, between and after the buttons, taking them all to be
    // as wide as the first. Two buttons of 96 in a box of 350 leave 158, so the gap is 52 and they
    // start at 52 and 200.
    const int gap = (boxWidth - n * m_listButtons.first()->width()) / (n + 1);
    int x = gap;
    for (CPushButton* button : m_listButtons) {
        button->move(x, y);
        x += button->width() + gap;
    }
}

// Can be called again to change the remaining count: the timer is created only once and keeps its
// rhythm. The label is not redrawn here but on the next tick.
void CReBootCountDownDialog::setMessageCountDown(int seconds)
{
    m_nCountDown = seconds;
    if (m_pTimer)
        return;
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CReBootCountDownDialog::slot_MessageTimeout);
    m_pTimer->start(WN::CCountDownTick::intervalMs());
}

void CReBootCountDownDialog::slot_MessageTimeout()
{
    // A count of -1 holds the box open: the timer goes on ticking, but nothing is counted and the
    // box waits for a click.
    if (m_nCountDown == -1)
        return;
    --m_nCountDown;
    // At 0 or below the box ends: a count started at 0 or below -1 must not
    // run on forever.
    if (m_nCountDown <= 0) {
        // Stopped before done so that no further tick reaches a box that is ending. A count of 3
        // shows 02 and 01 and ends on the third tick.
        m_pTimer->stop();
        done(0);
        return;
    }
    showCount();
}

void CReBootCountDownDialog::showCount()
{
    // Pads to two digits, so 9 is shown as 09. The constructor's first text is not padded.
    const QString digits = m_nCountDown < 10 ? QStringLiteral("0%1").arg(m_nCountDown) : QString::number(m_nCountDown);
    m_pCountLabel->setText(digits, kMaxLabelWidth);
    // Two digits may be wider than the one the line was laid out with.
    m_pSuffixLabel->move(m_pCountLabel->geometry().right() + 1, m_pSuffixLabel->y());
}

// The argument a carries the id of the clicked item and becomes the result of exec. Clicks with an
// unregistered id, like all other events, go to the base class.
bool CReBootCountDownDialog::handleEvent(int id, int a, int b, QString text, void* data)
{
    if ((id == EventButtonClicked || id == EventLinkClicked) && m_setEndIds.contains(a)) {
        done(a);
        return true;
    }
    return CCommonDialog::handleEvent(id, a, b, text, data);
}

void CReBootCountDownDialog::paintEvent(QPaintEvent* event)
{
    CCommonDialog::paintEvent(event);
    QPainter painter(this);
    const int bm = getBorderMargin();
    const int th = getTitleHeight();
    // Painted after the base class, so it has to spare the frame and title: it starts below the
    // title and stays one pixel inside the border. QRect built from two points includes both
    // corners, hence the -2 at the right and bottom.
    painter.fillRect(QRect(QPoint(bm + 1, th + bm), QPoint(width() - bm - 2, height() - bm - 2)),
                     *CUiResource::instance()->getColor(QStringLiteral("clr_warn_background_color")));
    const int m = CUiResource::instance()->getSize(QStringLiteral("siz_message_box_margin"));
    painter.drawPixmap(bm + m, th + bm + m - 5, m_pixIcon);
}

void CReBootCountDownDialog::showEvent(QShowEvent* event)
{
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    CCommonDialog::showEvent(event);
    // Shifts the box by 4 pixels each way for every box already on show: the first stays put, the
    // second moves by 4, the third by 8. The counter goes up only afterwards, so a box does not
    // count itself.
    move(pos() + QPoint(4 * s_nActive, 4 * s_nActive));
    raise();
    utils::consoleTrace(utils::LogDebug, utils::formatLogMessage("move {} to {} {}.", s_nActive, x(), y()));
    ++s_nActive;
}

void CReBootCountDownDialog::hideEvent(QHideEvent* event)
{
    CCommonDialog::hideEvent(event);
    clearShownFlag();
    // Pairs with the increment in showEvent; without it later boxes would drift further and
    // further from their normal place.
    --s_nActive;
}

} // namespace QY
