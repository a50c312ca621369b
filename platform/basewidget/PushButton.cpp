/*
 * Sizes and paints a button in one of two ways, chosen by isImageFace(): the image as a face with
 * the text centred on it, or an optional icon beside an optional text. expectedSize() and
 * paintEvent() both rely on that choice and on the same paddings, so a change to one has to be
 * matched in the other. The enter and leave events keep m_bHovered, which with the enabled, down
 * and checked states selects the face image and text colour. Clicks reach the virtual
 * slotClicked() through the connection made in the constructor.
 */
#include "basewidget/PushButton.h"

#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <iterator>

namespace QY {
namespace {
const int kImagePadding = 2;
const int kTextPadding = 8;
const int kMinTextHeight = 24;
} // namespace

CPushButton::CPushButton(const QString& imageKey, int id, QWidget* parent)
    : CEventWidgetT<QPushButton>(parent)
    , m_iId(id)
    , m_strImageKey(imageKey)
    , m_strTextColorKey(QStringLiteral("ic_clr_btn_text"))
    , m_strDisabledTextColorKey(QStringLiteral("ic_clr_btn_text_disabled"))
{
    if (!m_strImageKey.isEmpty())
        m_pImage = std::make_unique<CImage>(m_strImageKey);
    setFocusPolicy(Qt::TabFocus);
    // Since slotClicked() is virtual, a derived button overrides it without connecting again.
    connect(this, &QPushButton::clicked, this, &CPushButton::slotClicked);
}

CPushButton::CPushButton(const QString& imageKey, int id, int leftX, int rightX, int topY, int bottomY,
                         QWidget* parent)
    : CPushButton(imageKey, id, parent)
{
    m_bNineGrid = true;
    m_aCuts[0] = leftX;
    m_aCuts[1] = rightX;
    m_aCuts[2] = topY;
    m_aCuts[3] = bottomY;
    // The state images share the face's cuts until setJiuGongImage() gives them their own.
    std::copy(std::begin(m_aCuts), std::end(m_aCuts), std::begin(m_aStateCuts));
}

CPushButton::~CPushButton() = default;

void CPushButton::setImage(const QString& key, int iFitSize)
{
    // With an unchanged key nothing is reloaded or resized, whatever iFitSize says.
    if (key != m_strImageKey) {
        m_strImageKey = key;
        m_pImage = key.isEmpty() ? nullptr : std::make_unique<CImage>(key);
        updateGeometry();
        if (iFitSize != 0)
            resize(expectedSize());
    }
    update();
}

void CPushButton::setJiuGongImage(const QString& key, const QList<int>& faceCuts, const QList<int>& stateCuts)
{
    if (faceCuts.size() != 4)
        return;
    const QList<int>& states = stateCuts.size() == 4 ? stateCuts : faceCuts;
    std::copy(faceCuts.begin(), faceCuts.end(), std::begin(m_aCuts));
    std::copy(states.begin(), states.end(), std::begin(m_aStateCuts));
    // Set before setImage(), so that the size is already worked out for a nine-grid there.
    m_bNineGrid = true;
    setImage(key);
    // setImage() skips this when the key is unchanged, yet new cuts alone can alter the expected
    // size.
    updateGeometry();
}

void CPushButton::setTextColorKey(const QString& key)
{
    // Empty hover and pressed keys fall back to the normal one. The disabled key returns to its
    // default, dropping one set earlier.
    setTextColorKey(key, QString(), QString(), QStringLiteral("ic_clr_btn_text_disabled"));
}

void CPushButton::setTextColorKey(const QString& normal, const QString& hover, const QString& pressed,
                                  const QString& disabled)
{
    m_strTextColorKey = normal;
    m_strHoverTextColorKey = hover;
    m_strPressedTextColorKey = pressed;
    m_strDisabledTextColorKey = disabled;
    update();
}

QString CPushButton::currentTextColorKey() const
{
    // Disabled wins over pressed or checked, which wins over hovered. An empty key for the state
    // found gives the normal key, so a pressed button without a pressed key does not take the
    // hover colour.
    const QString* key = &m_strTextColorKey;
    if (!isEnabled())
        key = &m_strDisabledTextColorKey;
    else if (isDown() || isChecked())
        key = &m_strPressedTextColorKey;
    else if (m_bHovered)
        key = &m_strHoverTextColorKey;
    return key->isEmpty() ? m_strTextColorKey : *key;
}

QSize CPushButton::textExtent() const
{
    const QFontMetrics fm(buttonFont());
    return QSize(fm.horizontalAdvance(text()) + 2 * kTextPadding, fm.height());
}

bool CPushButton::isImageFace() const
{
    // A nine-grid is a face even without a text, as long as it has an image; a plain image needs a
    // text to be one.
    if (m_bNineGrid)
        return m_pImage != nullptr;
    if (!m_pImage || text().isEmpty())
        return false;
    const QSize image = m_pImage->size();
    const QSize extent = textExtent();
    // A text 40 px wide and 16 px high has the extent 40 + 2 * 8 = 56 by 16, so a 60 x 20 image is
    // a face and a 48 x 48 one an icon.
    return image.width() >= extent.width() && image.height() >= extent.height();
}

QFont CPushButton::buttonFont() const
{
    return *CUiResource::instance()->getFont(QStringLiteral("fnt_btn_default"));
}

QSize CPushButton::expectedSize() const
{
    if (m_bNineGrid) {
        const QMargins borders = nineGridBorders(m_pImage ? m_pImage->size() : QSize(0, 0), m_aCuts[0], m_aCuts[1],
                                                 m_aCuts[2], m_aCuts[3]);
        const QSize fixed(borders.left() + borders.right(), borders.top() + borders.bottom());
        if (text().isEmpty())
            return fixed;
        const QSize extent = textExtent();
        // With an extent of 56 x 16 and borders adding up to 20 x 20, this gives 56 x 24: the
        // height is the larger of 24 and 16 + 4.
        return QSize(extent.width(), std::max(kMinTextHeight, extent.height() + 2 * kImagePadding)).expandedTo(fixed);
    }
    // The default QSize is invalid, which marks a missing image in the tests below.
    const QSize image = m_pImage ? m_pImage->size() : QSize();
    if (text().isEmpty())
        return image.isValid() ? image + QSize(2 * kImagePadding, 2 * kImagePadding) : QSize(0, 0);
    if (isImageFace())
        return image;
    const QSize extent = textExtent();
    int width = extent.width();
    int height = std::max(kMinTextHeight, extent.height() + 2 * kImagePadding);
    if (image.isValid()) {
        // A 16 x 16 icon beside an extent of 56 x 16 gives 56 + 16 + 2 = 74 by 24.
        width += image.width() + kImagePadding;
        height = std::max(height, image.height() + 2 * kImagePadding);
    }
    return QSize(width, height);
}

void CPushButton::slotClicked(bool)
{
    // An override that does not call this base version suppresses the click event.
    deliverEvent(BaseEventButtonClicked, m_iId, 0, QString(), nullptr);
}

void CPushButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CUiResource* store = CUiResource::instance();
    if (isImageFace()) {
        drawFace(painter);
        painter.setFont(buttonFont());
        painter.setPen(*store->getColor(currentTextColorKey()));
        painter.drawText(faceTextArea(), Qt::AlignCenter | Qt::TextSingleLine, text());
        drawFocus(painter);
        return;
    }
    // A button that is checked but neither down nor hovered gets no background here.
    if (isEnabled() && (isDown() || m_bHovered)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(*store->getColor(isDown() ? QStringLiteral("ic_clr_btn_image_pressed")
                                                    : QStringLiteral("ic_clr_btn_image_hover")));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    QRect area = rect();
    if (m_pImage) {
        QRect imageArea = area;
        if (!text().isEmpty())
            imageArea.setWidth(m_pImage->size().width() + 2 * kImagePadding + kTextPadding);
        m_pImage->draw(painter, imageArea, isEnabled());
        // The text area overlaps the end of the image area by the text padding: a 16 px icon has
        // an area of 16 + 4 + 8 = 28 px, and the text area starts at 28 - 8 = 20.
        if (!text().isEmpty())
            area.setLeft(imageArea.right() + 1 - kTextPadding);
    }
    if (!text().isEmpty()) {
        painter.setFont(buttonFont());
        painter.setPen(*store->getColor(currentTextColorKey()));
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    drawFocus(painter);
}

void CPushButton::drawFace(QPainter& painter) const
{
    CUiResource* store = CUiResource::instance();
    QString stateKey;
    if (!isEnabled())
        stateKey = m_strImageKey + "_d";
    else if (isDown() || isChecked())
        stateKey = m_strImageKey + "_p";
    else if (m_bHovered)
        stateKey = m_strImageKey + "_h";
    // A state without an image of its own uses the normal face. Only the disabled state is then
    // faded; a "_d" image is drawn at full strength.
    const bool bOwnLook = !stateKey.isEmpty() && store->hasImage(stateKey);
    const QString key = bOwnLook ? stateKey : m_strImageKey;
    const qreal opacity = painter.opacity();
    if (!isEnabled() && !bOwnLook)
        painter.setOpacity(opacity * CImage::kDisabledOpacity);
    if (m_bNineGrid) {
        // The cuts must belong to the image actually drawn, so the fallback takes the face's cuts.
        const int* cuts = bOwnLook ? m_aStateCuts : m_aCuts;
        drawNineGrid(painter, rect(), store->getPixmap(key), cuts[0], cuts[1], cuts[2], cuts[3]);
    } else {
        CImage(key).draw(painter, rect());
    }
    // Restored so that the text drawn after the face is not faded too.
    painter.setOpacity(opacity);
}

void CPushButton::drawFocus(QPainter& painter) const
{
    if (!hasFocus())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Without this, the fill brush left by the hover background would cover the image and text.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(*CUiResource::instance()->getColor(QStringLiteral("ic_clr_btn_focus")), 1, Qt::DashLine));
    // A 1 px outline covers one pixel more than the rectangle's size, so -3 leaves the same 2 px
    // margin at the right and bottom as at the left and top.
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
    painter.restore();
}

void CPushButton::enterEvent(QEvent* event)
{
    m_bHovered = true;
    update();
    CEventWidgetT<QPushButton>::enterEvent(event);
}

void CPushButton::leaveEvent(QEvent* event)
{
    m_bHovered = false;
    update();
    CEventWidgetT<QPushButton>::leaveEvent(event);
}

} // namespace QY
