#pragma once
// The terminal's line edit: a QLineEdit with an optional icon at the left,
// unit labels and up/down spin arrows at the right, an empty-field hint and
// an optional background painter.
//
// Children are placed by the virtual resetLayout(size), run on every resize
// and after every change of icon, labels or spin; derived edits override it
// to place them their own way. The text margins keep the text clear of them.
// From the right edge inwards the base layout puts the labels (one label is
// drawn; several make a unit button showing the current one, a click moves
// to the next), then the spin arrows; the icon sits at the left.
//
// The spin arrows add the current label's step to the number in the edit,
// within the range of a QDoubleValidator or QIntValidator, and deliver
// BaseEventLineEditSpin (95) with a = the edit's id, b = 1 up, -1 down.

#include "basewidget/EventWidget.h"
#include "utils/WnPlatformExport.h"

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QMap>
#include <QPair>
#include <QPixmap>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractButton;

namespace QY {

class WNPLATFORM_EXPORT CLineEdit : public CEventWidgetT<QLineEdit>
{
    Q_OBJECT
public:
    // Paints the edit's background into rect. While one is set the Qt line
    // edit's own frame and background are left out: its text and cursor are
    // drawn over what the painter drew.
    using FBackgroundPainter = std::function<void(QPainter& painter, const QRect& rect, const CLineEdit& edit)>;

    static const int kIconWidth = 14;

    // Events the edit keeps to itself (setBreakEventFlags).
    enum EBreakEventFlag {
        BreakEventSpin = 0x1, // the spin arrows still step, without BaseEventLineEditSpin
    };

    explicit CLineEdit(int id, QWidget* parent = nullptr);
    ~CLineEdit() override;

    int id() const { return m_iId; }

    // Icon. setIconKey makes an icon widget showing the image of the key (an
    // empty key removes the icon widget); setIconWidget uses w (reparented
    // here and owned; null removes it). The icon flag says whether it shows;
    // both setters set it.
    void setIconKey(const QString& imageKey);
    void setIconWidget(QWidget* w);
    QWidget* iconWidget() const { return m_pIconWidget; }
    void setIconVisible(bool bVisible);
    bool isIconVisible() const { return m_bIconVisible; }

    // Labels. setLabels makes the first label current and sets the label flag
    // when there is at least one label (clears it otherwise).
    void setLabels(const QStringList& labels);
    const QStringList& labels() const { return m_lstLabels; }
    void setLabelVisible(bool bVisible);
    bool isLabelVisible() const { return m_bLabelVisible; }
    // An index outside the labels is ignored. A change emits sigLabelChanged.
    void setCurLabelIndex(int index);
    int curLabelIndex() const { return m_iCurLabel; }
    // The current label, empty without labels.
    QString curLabel() const;
    // The unit button; null unless there are several labels.
    QAbstractButton* unitButton() const;

    // Colour and font of the labels: the value set here, else that of the key
    // (by default "clr_lineedit_label" and "fnt_default_normal").
    void setLabelColor(const QColor& color);
    void setLabelColorKey(const QString& key);
    QColor labelColor() const;
    void setLabelFont(const QFont& font);
    void setLabelFontKey(const QString& key);
    QFont labelFont() const;
    // A single label drawn in white on a rounded box of this colour; an
    // invalid colour (the default) draws no box.
    void setLabelBackgroundColor(const QColor& color);
    QColor labelBackgroundColor() const { return m_clrLabelBackground; }
    // A pixmap drawn 3 pixels left of a single label while the pixmap flag is
    // set; a left click on it emits sigLabelPixmapClicked.
    void setLabelPixmap(const QPixmap& pixmap);
    const QPixmap& labelPixmap() const { return m_pixLabel; }
    void setLabelPixmapVisible(bool bVisible);
    bool isLabelPixmapVisible() const { return m_bLabelPixmapVisible; }
    // Where the pixmap was drawn by the last paint (empty when it was not).
    QRect lastPixmapRect() const { return m_rcLastPixmap; }

    // The empty-field hint, drawn where the text starts while the edit is
    // empty and has no focus. Colour and font as the labels' (by default
    // "clr_lineedit_empty_hint" and "fnt_default_normal").
    void setEmptyHintText(const QString& text);
    const QString& emptyHintText() const { return m_strEmptyHint; }
    void setEmptyHintColor(const QColor& color);
    void setEmptyHintColorKey(const QString& key);
    QColor emptyHintColor() const;
    void setEmptyHintFont(const QFont& font);
    void setEmptyHintFontKey(const QString& key);
    QFont emptyHintFont() const;

    // Spin arrows of a label: (shown, step). The empty label stands for every
    // label without an entry of its own, and for an edit without labels.
    void setSpin(const QString& label, QPair<bool, double> spin);
    // The current label's spin; (false, 1.0) when none applies.
    QPair<bool, double> curSpin() const;
    QAbstractButton* upSpinButton() const;
    QAbstractButton* downSpinButton() const;
    // Adds steps times the current step (a step that is not positive counts
    // as 1) to the number shown (an empty or unreadable text counts as 0),
    // keeps it inside the validator's range, marks the text modified and
    // delivers 95. Nothing for 0 steps.
    void stepBy(int steps);

    // Validators the edit makes and owns, each replacing the validator set
    // before: texts matching a regular expression; decimal numbers from min
    // to max with at most decimals decimals ("." as the point, no digit
    // groups); whole numbers over 64 bits.
    void setRegExpValidator(const QString& pattern, Qt::CaseSensitivity sensitivity);
    void setNumberValidator(double min, double max, int decimals);
    void setInt64Validator(qint64 min, qint64 max);

    // EBreakEventFlag bits; 0 (the default) delivers every event.
    void setBreakEventFlags(int flags) { m_iBreakEventFlags = flags; }
    int breakEventFlags() const { return m_iBreakEventFlags; }

    // Search mode (off by default): every change of the text, typed or set
    // by code (clear() included), delivers BaseEventSearchTextChanged (100)
    // with a = the edit's id; the receiver reads the text from the edit.
    void setSearchMode(bool bOn) { m_bSearchMode = bOn; }
    bool isSearchMode() const { return m_bSearchMode; }

    void setInt(int value);
    // 0 (and *ok false) when the text is not an integer.
    int toInt(bool* ok = nullptr) const;

    // The Qt text margins (top and bottom stay 0).
    void resetTextLeftMargin(int margin);
    void resetTextRightMargin(int margin);
    int textLeftMargin() const;
    int textRightMargin() const;

    // An empty painter restores the themed frame.
    void setBackgroundPainter(FBackgroundPainter painter);
    bool hasBackgroundPainter() const { return static_cast<bool>(m_fnBackgroundPainter); }

    void themeChanged() override;
    void scaleChanged() override;

signals:
    void sigLabelChanged(int index);
    void sigLabelPixmapClicked();

protected:
    virtual void resetLayout(QSize size);
    // Shows the spin arrows when the current label's spin is on, else hides them.
    virtual void resetSpinVisibility();
    // resetLayout(size()) and a repaint.
    void relayout();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    // Painting pieces for edits that place their labels their own way.
    // The background painter (if any) over the whole edit, then the Qt line
    // edit's own painting (frame unless a painter is set, text, cursor), then
    // the themed frame.
    void paintBackgroundAndText(QPaintEvent* event);
    void paintBackground(QPainter& painter);
    // The frame in the theme's border colours ("clr_lineedit_border", with
    // the focus "clr_lineedit_border_focus"), while the edit has a frame.
    void paintThemedFrame(QPainter& painter) const;
    bool isEmptyHintShown() const;
    // The hint from where the text starts, up to the right text margin.
    void drawEmptyHint(QPainter& painter) const;
    // The current label with its text from x, vertically centred: its box
    // (from x - 2, the text's width + 2 wide), its text, and the pixmap 3
    // pixels to its left (whose rectangle is recorded; an empty one when no
    // pixmap shows).
    void drawSingleLabel(QPainter& painter, int x);
    int labelTextWidth() const;
    bool isLabelPixmapShown() const;
    // The pixmap's size in device-independent pixels.
    QSize labelPixmapSize() const;
    // The icon widget's own height (its size hint).
    int iconHeight() const;
    // Where the text starts (after frame, left text margin and Qt's padding).
    int textStart() const;
    void setLastPixmapRect(const QRect& rect) { m_rcLastPixmap = rect; }

private:
    void setOwnValidator(QValidator* validator);

    // A colour and a font, each a value or else a resource key's.
    struct STKeyedLook {
        std::optional<QColor> color;
        QString strColorKey;
        std::optional<QFont> font;
        QString strFontKey;
        QColor resolvedColor() const;
        QFont resolvedFont() const;
    };

    void applyLook();
    void updateUnitButton();
    void labelsChanged();

    int m_iId;
    QWidget* m_pIconWidget = nullptr;
    bool m_bIconVisible = false;

    QStringList m_lstLabels;
    int m_iCurLabel = 0;
    bool m_bLabelVisible = false;
    QAbstractButton* m_pUnitButton = nullptr;
    STKeyedLook m_lookLabel;
    QColor m_clrLabelBackground;
    QPixmap m_pixLabel;
    bool m_bLabelPixmapVisible = false;
    QRect m_rcLastPixmap;

    QString m_strEmptyHint;
    STKeyedLook m_lookEmptyHint;

    QMap<QString, QPair<bool, double>> m_mapSpins;
    QAbstractButton* m_pUpButton;
    QAbstractButton* m_pDownButton;

    FBackgroundPainter m_fnBackgroundPainter;
    QValidator* m_pOwnValidator = nullptr;
    int m_iBreakEventFlags = 0;
    bool m_bSearchMode = false;
};

} // namespace QY
