#pragma once
// An image of the resource store by key, drawn at its own size. The pixmap is
// fetched on each use, so a theme or scale switch shows at the next paint.

#include "utils/WnPlatformExport.h"

#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace QY {

class WNPLATFORM_EXPORT CImage
{
public:
    explicit CImage(const QString& key);

    const QString& key() const { return m_strKey; }
    bool isNull() const;
    QSize size() const;
    // Centred in rect. Disabled: the key + "_d" where the theme has one,
    // else the image faded.
    void draw(QPainter& painter, const QRect& rect, bool bEnabled = true) const;

private:
    QString m_strKey;
};

} // namespace QY
