#pragma once
// A push button showing an image of the resource store, a text, or both. A
// click runs the virtual slotClicked(), which delivers BaseEventButtonClicked
// (5) with a = the button's id. It takes keyboard focus by tab only and then
// draws its focus frame.
//
// Image and text: an image that holds the text (at least as wide as the text
// with its padding, and as high as a line) is the button's face, with the
// text centred on it; a smaller one is an icon beside the text. The seven-
// argument form makes the image a face in any case, stretched over the whole
// button as a nine-grid (see drawNineGrid in Image.h). A face shows the
// theme's state images where it has them: the key + "_h" under the pointer,
// + "_p" while pressed or checked, + "_d" while disabled (else the face
// faded).

#include "basewidget/EventWidget.h"
#include "basewidget/Image.h"
#include "utils/WnPlatformExport.h"

#include <QList>
#include <QPushButton>

#include <limits>
#include <memory>

namespace QY {

// A widget the terminal's help system can point at; it has no members here.
class WNPLATFORM_EXPORT IHelpWidget
{
public:
    virtual ~IHelpWidget() = default;
};

class WNPLATFORM_EXPORT CPushButton : public CEventWidgetT<QPushButton>, public IHelpWidget
{
    Q_OBJECT
public:
    // An empty image key shows no image.
    CPushButton(const QString& imageKey, int id, QWidget* parent = nullptr);
    // The image as a nine-grid face cut at the lines leftX, rightX, topY and
    // bottomY (the image's own pixels at UI scale 1).
    CPushButton(const QString& imageKey, int id, int leftX, int rightX, int topY, int bottomY,
                QWidget* parent = nullptr);
    ~CPushButton() override;

    int id() const { return m_iId; }
    const QString& imageKey() const { return m_strImageKey; }
    // Shows the image of key; a new key replaces the image and, with
    // iFitSize != 0, resizes the button to its expected size. Repaints in any
    // case.
    virtual void setImage(const QString& key, int iFitSize);
    // setImage(key, 0): the button keeps its size.
    void setImage(const QString& key) { setImage(key, 0); }
    // Makes the image of key the button's nine-grid face, as the seven-
    // argument form does: faceCuts are the face's cut lines (left x, right x,
    // top y, bottom y), stateCuts those of the state images (key + "_h",
    // "_p", "_d"), which may be drawn otherwise. Without four face cuts
    // nothing changes; without four state cuts the states take the face's.
    void setJiuGongImage(const QString& key, const QList<int>& faceCuts, const QList<int>& stateCuts);
    // Colour of the text in every state but disabled (default
    // "ic_clr_btn_text"; disabled "ic_clr_btn_text_disabled").
    void setTextColorKey(const QString& key);
    // A colour key per state: normal, under the pointer, pressed or checked,
    // disabled.
    void setTextColorKey(const QString& normal, const QString& hover, const QString& pressed,
                         const QString& disabled);
    // The key of the text colour the button shows now.
    QString currentTextColorKey() const;
    // Whether the image is the face under the text (see above).
    bool isImageFace() const;
    bool isNineGridFace() const { return m_bNineGrid; }

    // Image and text side by side with a small padding; a face's own size;
    // a nine-grid face's text with its padding, at least its fixed parts.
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
    // Where a face's text is centred: the whole button unless a derived
    // button paints something of its own beside it.
    virtual QRect faceTextArea() const { return rect(); }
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
    // The text's width with its padding, and the line's height.
    QSize textExtent() const;
    void drawFace(QPainter& painter) const;

    // Empty: as the normal key.
    QString m_strHoverTextColorKey;
    QString m_strPressedTextColorKey;
    QString m_strDisabledTextColorKey;
    bool m_bHovered = false;
    bool m_bNineGrid = false;
    // The nine-grid's cut lines: left x, right x, top y, bottom y; of the
    // face and of its state images.
    int m_aCuts[4] = {0, 0, 0, 0};
    int m_aStateCuts[4] = {0, 0, 0, 0};
};

} // namespace QY
