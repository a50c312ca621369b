#pragma once
// The look of a message box's buttons: the text and the face (primary or
// secondary, as the small normal buttons) of each standard button. A null
// style pointer, wherever one is taken, means the default style.

#include "basewidget/SmallNormalButton.h"
#include "utils/WnPlatformExport.h"

#include <QMap>
#include <QMessageBox>
#include <QString>

namespace QY {

class WNPLATFORM_EXPORT CButtonStyle
{
public:
    CButtonStyle() = default;

    // Texts default to the terminal's ("确定", "取消", "是", "否" ...).
    void setButtonText(QMessageBox::StandardButton button, const QString& text);
    QString buttonText(QMessageBox::StandardButton button) const;
    // Faces default to primary for the accepting buttons (OK, Yes, Save ...)
    // and secondary for the others.
    void setButtonType(QMessageBox::StandardButton button, ENormalButtonType type);
    ENormalButtonType buttonType(QMessageBox::StandardButton button) const;

    static QString defaultText(QMessageBox::StandardButton button);
    static ENormalButtonType defaultType(QMessageBox::StandardButton button);

private:
    QMap<int, QString> m_mapTexts;
    QMap<int, ENormalButtonType> m_mapTypes;
};

} // namespace QY
