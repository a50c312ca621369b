#pragma once
// A push button showing an image of the resource store, a text, or both. A
// click runs the virtual slotClicked(), which delivers BaseEventButtonClicked
// (5) with a = the button's id. It takes keyboard focus by tab only and then
// draws its focus frame.

#include "basewidget/EventWidget.h"
#include "basewidget/Image.h"
#include "utils/WnPlatformExport.h"

#include <QPushButton>

#include <memory>

namespace QY {

class WNPLATFORM_EXPORT CPushButton : public CEventWidgetT<QPushButton>
{
    Q_OBJECT
public:
    // An empty image key shows no image.
    CPushButton(const QString& imageKey, int id, QWidget* parent = nullptr);
    ~CPushButton() override;

    int id() const { return m_iId; }
    const QString& imageKey() const { return m_strImageKey; }
    // Shows the image of key; a new key replaces the image and, with
    // iFitSize != 0, resizes the button to its expected size. Repaints in any
    // case.
    virtual void setImage(const QString& key, int iFitSize);
    // Colour of the text (default "ic_clr_btn_text").
    void setTextColorKey(const QString& key);

    // Image and text side by side with a small padding.
    virtual QSize expectedSize() const;
    QSize sizeHint() const override { return expectedSize(); }
    QSize minimumSizeHint() const override { return expectedSize(); }

protected slots:
    virtual void slotClicked(bool checked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

    bool isHovered() const { return m_bHovered; }
    // The dashed frame shown while the button has keyboard focus.
    void drawFocus(QPainter& painter) const;
    QFont buttonFont() const;

    int m_iId;
    QString m_strImageKey;
    std::unique_ptr<CImage> m_pImage; // null without an image
    QString m_strTextColorKey;

private:
    bool m_bHovered = false;
};

} // namespace QY
