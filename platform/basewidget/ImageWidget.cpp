/*
 * Shows one stored image in a form fixed by the constructor: at its own size, or stretched as a
 * nine-grid. The plain form passes image, theme and scale changes through fitImage, which renews
 * the fixed size. The nine-grid form is only resized to the image once, at construction.
 */
#include "basewidget/ImageWidget.h"

#include "uiresource/UiResource.h"

#include <QPainter>

namespace QY {

CImageWidget::CImageWidget(int id, const QString& imageKey, QWidget* parent)
    : CBaseWidget(QStringLiteral("image_widget"), false, parent)
    , m_iId(id)
    , m_image(imageKey)
{
    fitImage();
}

CImageWidget::CImageWidget(int id, const QString& imageKey, int leftX, int rightX, int topY, int bottomY,
                           QWidget* parent)
    : CBaseWidget(QStringLiteral("image_widget"), false, parent)
    , m_iId(id)
    , m_image(imageKey)
    , m_bNineGrid(true)
    , m_aCuts{leftX, rightX, topY, bottomY}
{
    resize(m_image.size());
}

void CImageWidget::setImage(const QString& imageKey)
{
    m_image = CImage(imageKey);
    fitImage();
    updateGeometry();
    update();
}

void CImageWidget::fitImage()
{
    // A fixed size would keep the nine-grid form from being stretched.
    if (!m_bNineGrid)
        setFixedSize(m_image.isNull() ? QSize(0, 0) : m_image.size());
}

QSize CImageWidget::sizeHint() const
{
    // An empty key has an invalid size, which a layout takes as no preference; 0 by 0 asks for no
    // room.
    return m_image.isNull() ? QSize(0, 0) : m_image.size();
}

void CImageWidget::themeChanged()
{
    fitImage();
    refreshLook();
}

void CImageWidget::scaleChanged()
{
    fitImage();
    refreshLook();
}

void CImageWidget::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    if (m_bNineGrid)
        drawNineGrid(painter, rect(), CUiResource::instance()->getPixmap(m_image.key()), m_aCuts[0], m_aCuts[1],
                     m_aCuts[2], m_aCuts[3]);
    else
        m_image.draw(painter, rect(), isEnabled());
}

} // namespace QY
