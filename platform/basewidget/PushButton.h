#pragma once
// A push button showing an image of the resource store, a text, or both. A
// click runs the virtual slotClicked(), which delivers BaseEventButtonClicked
// (5) with a = the button's id. It takes keyboard focus by tab only and then
// draws its focus frame.
//
// Two looks:
// - (imageKey, id, parent): the image at its own size, the text beside it; a
//   light face under the pointer and while pressed.
// - (imageKey, id, left, top, right, bottom, parent): the image is the
//   button's face, stretched over the whole button as a nine-part image whose
//   borders (left, top, right, bottom, in pixels of the image at scale 1)
//   keep their size; the text is centred on it. Under the pointer, while
//   pressed and when disabled the face is the key + "_hover", "_pressed" or
//   "_d" where the theme has one, else the plain image (faded when disabled).

#include "basewidget/EventWidget.h"
#include "basewidget/Image.h"

#include <QMargins>
#include <QPushButton>

#include <limits>
#include <memory>

namespace QY {

// A widget the terminal's help system can point at; it has no members here.
class IHelpWidget
{
public:
    virtual ~IHelpWidget() = default;
};

class CPushButton : public CEventWidgetT<QPushButton>, public IHelpWidget
{
    Q_OBJECT
public:
    // An empty image key shows no image.
    CPushButton(const QString& imageKey, int id, QWidget* parent = nullptr);
    // The nine-part face (see above); negative borders count as 0.
    CPushButton(const QString& imageKey, int id, int iBorderLeft, int iBorderTop, int iBorderRight, int iBorderBottom,
                QWidget* parent = nullptr);
    ~CPushButton() override;

    int id() const { return m_iId; }
    const QString& imageKey() const { return m_strImageKey; }
    // Shows the image of key; a new key replaces the image and, with
    // iFitSize != 0, resizes the button to its expected size. Repaints in any
    // case.
    virtual void setImage(const QString& key, int iFitSize);
    // Colour of the text (default "ic_clr_btn_text").
    void setTextColorKey(const QString& key);

    // Whether the image is the nine-part face, and its borders.
    bool hasFace() const { return m_bFace; }
    const QMargins& faceBorders() const { return m_faceBorders; }

    // Image and text side by side with a small padding; with a nine-part
    // face, the text with its padding, at least the borders.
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
    // The utils::clockMSec() time of the last click that a derived button's
    // guard accepted; the base button neither reads nor writes it. It starts
    // at minus infinity, so that no first click falls within a guard time.
    double m_dLastClickTime = -std::numeric_limits<double>::infinity();
    QString m_strImageKey;
    std::unique_ptr<CImage> m_pImage; // null without an image
    QString m_strTextColorKey;

private:
    void drawFace(QPainter& painter) const;

    bool m_bHovered = false;
    bool m_bFace = false;
    QMargins m_faceBorders;
};

} // namespace QY
