/*
 * Keeps a long/short flag, an open/close flag and a two-key flag, and turns them into the button's
 * text and colour. Each setter stores its flag and ends in setDirection, the one place where the
 * look is worked out.
 */
#include "marketviews/OpTypeButton.h"

#include "marketviews/OpParamWidgetSets.h"

namespace WN {
namespace {
const char* const kRedImage = "wn_img_btn_red_small";
const char* const kGreenImage = "wn_img_btn_green_small";
const char* const kTextColor = "clr_operation_direction_text";
} // namespace

COpTypeButton::COpTypeButton(int id, EOpParamWidgetID widgetId, QWidget* parent)
    : QY::CPushButton(QString::fromLatin1(kRedImage), id, parent)
    , m_eWidgetId(widgetId)
{
    setImage(QString::fromLatin1(kRedImage));
    setDirection(true);
}

COpTypeButton::~COpTypeButton() = default;

bool COpTypeButton::showDirection() const
{
    return isLongShortWidget(m_eWidgetId);
}

// Closing outranks two-key mode, so "买入" and "卖出" appear on the opening side only. Closing a
// short, for instance, gives "平空" on red. Widgets that don't speak of long and short show "开" or
// "平" whatever the other flags are.
void COpTypeButton::setDirection(bool bLong)
{
    m_bLong = bLong;
    const char* text = nullptr;
    // Red for long on the opening side and short on the closing side.
    bool bRed = m_bLong;
    if (!showDirection())
        text = m_bLong ? "开" : "平";
    else if (!m_bOpen) {
        text = m_bLong ? "平多" : "平空";
        bRed = !m_bLong;
    } else if (m_bTwoKeyMode)
        text = m_bLong ? "买入" : "卖出";
    else
        text = m_bLong ? "开多" : "开空";
    setImage(QString::fromLatin1(bRed ? kRedImage : kGreenImage));
    setText(QString::fromUtf8(text));
    const QString color = QString::fromLatin1(kTextColor);
    setTextColorKey(color, color, color, color);
}

void COpTypeButton::setExtraDirection(bool bOpen)
{
    m_bOpen = bOpen;
    setDirection(m_bLong);
}

void COpTypeButton::setTwoKeyMode(bool bTwoKeyMode)
{
    if (!showDirection())
        return;
    m_bTwoKeyMode = bTwoKeyMode;
    setDirection(m_bLong);
}

} // namespace WN
