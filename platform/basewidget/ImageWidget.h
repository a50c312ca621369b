#pragma once
// A widget that shows one image of the resource store.
//
// (id, key, parent) draws the image at its own size and takes that size as
// its fixed size. The seven-argument form stretches the image over the whole
// widget as a nine-grid cut at leftX, rightX, topY and bottomY (see
// drawNineGrid in Image.h), so that it can take any size (a separator line,
// a frame); it starts at the image's size. An image the theme lacks paints
// nothing and takes no room. A theme or scale switch shows at the next paint
// (the fixed size of the first form follows it).

#include "basewidget/BaseWidget.h"
#include "basewidget/Image.h"
#include "utils/WnPlatformExport.h"

namespace QY {

class WNPLATFORM_EXPORT CImageWidget : public CBaseWidget
{
    Q_OBJECT
public:
    CImageWidget(int id, const QString& imageKey, QWidget* parent = nullptr);
    CImageWidget(int id, const QString& imageKey, int leftX, int rightX, int topY, int bottomY,
                 QWidget* parent = nullptr);

    int id() const { return m_iId; }
    const QString& imageKey() const { return m_image.key(); }
    bool isNineGrid() const { return m_bNineGrid; }
    // Another image; the first form takes its size.
    void setImage(const QString& imageKey);

    QSize sizeHint() const override;
    void themeChanged() override;
    void scaleChanged() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitImage();

    int m_iId;
    CImage m_image;
    bool m_bNineGrid = false;
    // The nine-grid's cut lines: left x, right x, top y, bottom y.
    int m_aCuts[4] = {0, 0, 0, 0};
};

} // namespace QY
