#pragma once
// An editable combo box with an image at the start of its field: the image
// of the resource key given to the constructor (none for an empty key or one
// the theme lacks), fetched again on a theme or scale switch. Events as
// CComboBox.

#include "basewidget/ComboBox.h"
#include "utils/WnPlatformExport.h"

class QAction;

namespace QY {

class WNPLATFORM_EXPORT CIconComboBox : public CComboBox
{
public:
    CIconComboBox(QString imageKey, int id, QWidget* parent = nullptr);

    const QString& imageKey() const { return m_strImageKey; }

    void themeChanged() override;
    void scaleChanged() override;

private:
    void applyIcon();

    QString m_strImageKey;
    QAction* m_pIconAction = nullptr; // the field's leading action, null without an image
};

} // namespace QY
