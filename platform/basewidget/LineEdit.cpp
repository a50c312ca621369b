/*
 * Adds child widgets inside the text margins of a Qt line edit and paints a hint, a label and a
 * border over Qt's own drawing. Setters store their state, then either repaint or, where widths
 * may change, run relayout, which places the children and derives the text margins from the room
 * they take. paintEvent draws a single label into the room kept by that layout, so both must use
 * the same widths. Colours and fonts come from the resource store by key unless a value was set.
 * The current label also selects the spin step that stepBy applies.
 */
#include "basewidget/LineEdit.h"

#include "basewidget/DoubleValidator.h"
#include "basewidget/Image.h"
#include "basewidget/IntValidator.h"
#include "basewidget/LineEditButton.h"
#include "commonhelper/NumberFormat.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QAbstractButton>
#include <QDoubleValidator>
#include <QFontMetrics>
#include <QIntValidator>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace QY {
namespace {

const int kSpinWidth = 20;
const int kUnitButtonPadding = 8;
// The corner radius of the style's line-edit frame.
const qreal kFrameRadius = 2;
// Qt's own padding between the text rectangle and the first character.
const int kQtTextPadding = 2;

// The image of a resource key, centred.
class CLineEditIcon : public QWidget
{
public:
    CLineEditIcon(const QString& key, QWidget* parent)
        : QWidget(parent)
        , m_image(key)
    {
        // Clicks on the icon go through to the edit beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QSize sizeHint() const override
    {
        const QSize size = m_image.size();
        return size.isValid() ? size : QSize(CLineEdit::kIconWidth, CLineEdit::kIconWidth);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_image.draw(painter, rect(), isEnabled());
    }

private:
    CImage m_image;
};

// The button showing the current one of several labels.
class CLineEditUnitButton : public CLineEditButton
{
public:
    explicit CLineEditUnitButton(CLineEdit* edit)
        : CLineEditButton(edit)
        , m_pEdit(edit)
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        CUiResource* store = CUiResource::instance();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(*store->getColor(QStringLiteral("clr_lineedit_unit_border")));
        painter.setBrush(underMouse() || isDown() ? QBrush(*store->getColor(QStringLiteral("clr_lineedit_spin_hover")))
                                                  : QBrush(Qt::NoBrush));
        // The half-pixel inset puts the one-pixel border on pixel centres, so it stays sharp and
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        // Font and colour are read from the edit at each paint, so the button holds no copy that
        // could go stale.
        painter.setFont(m_pEdit->labelFont());
        painter.setPen(m_pEdit->labelColor());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
private:
    CLineEdit* m_pEdit;
};

// One of the two spin arrows.
class CLineEditSpinButton : public CLineEditButton
{
public:
    CLineEditSpinButton(bool bUp, QWidget* parent)
        : CLineEditButton(parent)
        , m_bUp(bUp)
    {
        // Holding the arrow down repeats clicked, and each repeat is a full stepBy with its own
        // event.
        setAutoRepeat(true);
        setObjectName(bUp ? QStringLiteral("lineedit_spin_up") : QStringLiteral("lineedit_spin_down"));
        // Hidden until resetSpinVisibility finds a current label whose spin is on.
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        CUiResource* store = CUiResource::instance();
        QPainter painter(this);
        if (isEnabled() && (underMouse() || isDown()))
            painter.fillRect(rect(), *store->getColor(QStringLiteral("clr_lineedit_spin_hover")));
        // The arrow is fitted to the smaller dimension: a button 20 wide and 10 high gives min(10,
        // 6) = 6, so a triangle 6 wide and 2 high.
        const qreal side = std::max(2.0, std::min(width() * 0.5, height() * 0.6));
        const QPointF c = QRectF(rect()).center();
        QPainterPath arrow;
        const qreal half = side / 2;
        const qreal rise = side / 3;
        if (m_bUp) {
            arrow.moveTo(c.x() - half, c.y() + rise / 2);
            arrow.lineTo(c.x() + half, c.y() + rise / 2);
            arrow.lineTo(c.x(), c.y() - rise / 2);
        } else {
            arrow.moveTo(c.x() - half, c.y() - rise / 2);
            arrow.lineTo(c.x() + half, c.y() - rise / 2);
            arrow.lineTo(c.x(), c.y() + rise / 2);
        }
        arrow.closeSubpath();
        painter.setRenderHint(QPainter::Antialiasing);
        QColor color = *store->getColor(QStringLiteral("clr_lineedit_spin_arrow"));
        if (!isEnabled())
            color.setAlphaF(color.alphaF() * 0.4);
        painter.fillPath(arrow, color);
    }
private:
    bool m_bUp;
};

} // namespace

CLineEdit::CLineEdit(int id, QWidget* parent)
    : CEventWidgetT<QLineEdit>(parent)
    , m_iId(id)
    , m_lookLabel{std::nullopt, QStringLiteral("clr_lineedit_label"), std::nullopt, QStringLiteral("fnt_default_normal")}
    , m_lookEmptyHint{std::nullopt, QStringLiteral("clr_lineedit_empty_hint"), std::nullopt,
                      QStringLiteral("fnt_default_normal")}
    , m_pUpButton(new CLineEditSpinButton(true, this))
    , m_pDownButton(new CLineEditSpinButton(false, this))
{
    connect(m_pUpButton, &QAbstractButton::clicked, this, [this] { stepBy(1); });
    connect(m_pDownButton, &QAbstractButton::clicked, this, [this] { stepBy(-1); });
    // The connection is permanent and the flag is tested at each change, so switching search mode
    // needs no reconnecting.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_bSearchMode)
            deliverEvent(BaseEventSearchTextChanged, m_iId);
    });
    // No layout is run here. It comes with the first resize event, when a derived resetLayout can
    // be reached; a virtual call from this constructor would stop at the base version.
    applyLook();
}

CLineEdit::~CLineEdit() = default;

void CLineEdit::setIconKey(const QString& imageKey)
{
    setIconWidget(imageKey.isEmpty() ? nullptr : new CLineEditIcon(imageKey, this));
}

void CLineEdit::setIconWidget(QWidget* w)
{
    // Setting the same widget again must end here, since the delete below would destroy the widget
    // about to be used.
    if (w == m_pIconWidget)
        return;
    delete m_pIconWidget;
    m_pIconWidget = w;
    if (w) {
        // Changing the parent hides a widget, so the setIconVisible call at the end is needed to
        // show it again.
        w->setParent(this);
        m_bIconVisible = true;
    }
    setIconVisible(m_bIconVisible);
}

void CLineEdit::setIconVisible(bool bVisible)
{
    m_bIconVisible = bVisible;
    if (m_pIconWidget)
        m_pIconWidget->setVisible(bVisible);
    relayout();
}

void CLineEdit::setLabels(const QStringList& labels)
{
    m_lstLabels = labels;
    // An old index could lie beyond the new list. Going back to 0 emits no sigLabelChanged, even
    // if another label was current.
    m_iCurLabel = 0;
    m_bLabelVisible = !labels.isEmpty();
    labelsChanged();
}

void CLineEdit::setLabelVisible(bool bVisible)
{
    m_bLabelVisible = bVisible;
    labelsChanged();
}

void CLineEdit::setCurLabelIndex(int index)
{
    // Choosing the current label again is ignored too, so the signal stands for a real change.
    if (index < 0 || index >= m_lstLabels.size() || index == m_iCurLabel)
        return;
    m_iCurLabel = index;
    // The layout is brought up to date before the signal, so a receiver already finds the new
    // label's arrows and margins.
    labelsChanged();
    emit sigLabelChanged(index);
}

QString CLineEdit::curLabel() const
{
    // value() gives an empty string for an index outside the list, which covers an edit without
    // labels.
    return m_lstLabels.value(m_iCurLabel);
}

QAbstractButton* CLineEdit::unitButton() const
{
    // The button object stays alive when the labels shrink to one or none; returning null then
    // sends resetLayout to its single-label branch.
    return m_lstLabels.size() > 1 ? m_pUnitButton : nullptr;
}

void CLineEdit::labelsChanged()
{
    // The button's text has to be set first, because the layout measures it to get the button's
    // width.
    updateUnitButton();
    relayout();
}

void CLineEdit::updateUnitButton()
{
    const bool bSeveral = m_lstLabels.size() > 1;
    // The button is created when several labels first appear; after that it is only shown or
    // hidden.
    if (bSeveral && !m_pUnitButton) {
        m_pUnitButton = new CLineEditUnitButton(this);
        // The index wraps round: three labels go 0, 1, 2, 0. The lower bound of 1 keeps the modulo
        // from dividing by zero on an empty list.
        connect(m_pUnitButton, &QAbstractButton::clicked, this,
                [this] { setCurLabelIndex((m_iCurLabel + 1) % std::max(1, int(m_lstLabels.size()))); });
    }
    if (m_pUnitButton) {
        m_pUnitButton->setText(curLabel());
        m_pUnitButton->setVisible(bSeveral && m_bLabelVisible);
    }
}

QColor CLineEdit::STKeyedLook::resolvedColor() const
{
    // A set value wins over the key. The key setters clear that value, so whichever setter ran
    // last decides. The key is looked up on each call and so follows the theme.
    return color ? *color : *CUiResource::instance()->getColor(strColorKey);
}

QFont CLineEdit::STKeyedLook::resolvedFont() const
{
    return font ? *font : *CUiResource::instance()->getFont(strFontKey);
}

void CLineEdit::setLabelColor(const QColor& color)
{
    m_lookLabel.color = color;
    update();
}

void CLineEdit::setLabelColorKey(const QString& key)
{
    m_lookLabel.color.reset();
    m_lookLabel.strColorKey = key;
    update();
}

QColor CLineEdit::labelColor() const
{
    return m_lookLabel.resolvedColor();
}

void CLineEdit::setLabelFont(const QFont& font)
{
    m_lookLabel.font = font;
    // A font changes the label's width and with it the margins, so this needs a layout where a
    // colour needs only a repaint.
    relayout();
}

void CLineEdit::setLabelFontKey(const QString& key)
{
    m_lookLabel.font.reset();
    m_lookLabel.strFontKey = key;
    relayout();
}

QFont CLineEdit::labelFont() const
{
    return m_lookLabel.resolvedFont();
}

void CLineEdit::setLabelBackgroundColor(const QColor& color)
{
    m_clrLabelBackground = color;
    update();
}

void CLineEdit::setLabelPixmap(const QPixmap& pixmap)
{
    m_pixLabel = pixmap;
    relayout();
}

void CLineEdit::setLabelPixmapVisible(bool bVisible)
{
    m_bLabelPixmapVisible = bVisible;
    relayout();
}

void CLineEdit::setEmptyHintText(const QString& text)
{
    m_strEmptyHint = text;
    update();
}

void CLineEdit::setEmptyHintColor(const QColor& color)
{
    m_lookEmptyHint.color = color;
    update();
}

void CLineEdit::setEmptyHintColorKey(const QString& key)
{
    m_lookEmptyHint.color.reset();
    m_lookEmptyHint.strColorKey = key;
    update();
}

QColor CLineEdit::emptyHintColor() const
{
    return m_lookEmptyHint.resolvedColor();
}

void CLineEdit::setEmptyHintFont(const QFont& font)
{
    m_lookEmptyHint.font = font;
    update();
}

void CLineEdit::setEmptyHintFontKey(const QString& key)
{
    m_lookEmptyHint.font.reset();
    m_lookEmptyHint.strFontKey = key;
    update();
}

QFont CLineEdit::emptyHintFont() const
{
    return m_lookEmptyHint.resolvedFont();
}

void CLineEdit::setSpin(const QString& label, QPair<bool, double> spin)
{
    // Entries are kept by label text, not by index, so they survive a call of setLabels.
    m_mapSpins[label] = spin;
    relayout();
}

QPair<bool, double> CLineEdit::curSpin() const
{
    const QString label = curLabel();
    auto it = m_mapSpins.constFind(label);
    // A label without its own entry falls back to the entry of the empty label. An entry that is
    // switched off still counts as found and blocks this fallback.
    if (it == m_mapSpins.constEnd())
        it = m_mapSpins.constFind(QString());
    return it == m_mapSpins.constEnd() ? qMakePair(false, 1.0) : it.value();
}

QAbstractButton* CLineEdit::upSpinButton() const
{
    return m_pUpButton;
}

QAbstractButton* CLineEdit::downSpinButton() const
{
    return m_pDownButton;
}

void CLineEdit::stepBy(int steps)
{
    if (steps == 0)
        return;
    double step = curSpin().second;
    // The negated comparison also catches NaN, which "step <= 0" would let through.
    if (!(step > 0) || !std::isfinite(step))
        step = 1;
    bool ok = false;
    double value = QLocale::c().toDouble(text().trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        value = 0;
    // With the text "3", a step of 0.5 and steps = -2 this gives 3 - 1 = 2.
    value += steps * step;

    // Without a number validator the step decides how many decimals are shown; a validator of
    // either kind below overrides this.
    int decimals = priceTick2Precision(step);
    if (const auto* doubleValidator = qobject_cast<const QDoubleValidator*>(validator())) {
        // std::clamp is undefined when its lower bound exceeds the upper one, so the top is raised
        // to at least the bottom: a range of 5 to 1 yields 5. In a range of 0 to 10, stepping 9.5
        // by 1 stops at 10.
        value = std::clamp(value, doubleValidator->bottom(), std::max(doubleValidator->bottom(), doubleValidator->top()));
        decimals = doubleValidator->decimals();
    } else if (const auto* intValidator = qobject_cast<const QIntValidator*>(validator())) {
        value = std::clamp(value, double(intValidator->bottom()), double(std::max(intValidator->bottom(), intValidator->top())));
        decimals = 0;
    }
    // A validator's decimals can be negative or very large, so they are bounded before formatting.
    setText(formatDoubleNumber(value, std::clamp(decimals, 0, kMaxFormatDecimals)));
    // setText clears the modified flag, so this has to come after it.
    setModified(true);
    // The event carries only the direction: stepBy(3) delivers one event with 1, not three. It
    // follows setText, so the receiver can read the new number from the edit.
    if (!(m_iBreakEventFlags & BreakEventSpin))
        deliverEvent(BaseEventLineEditSpin, m_iId, steps > 0 ? 1 : -1, QString(), nullptr);
}

void CLineEdit::setRegExpValidator(const QString& pattern, Qt::CaseSensitivity sensitivity)
{
    const QRegularExpression expression(pattern, sensitivity == Qt::CaseInsensitive
                                                     ? QRegularExpression::CaseInsensitiveOption
                                                     : QRegularExpression::NoPatternOption);
    setOwnValidator(new QRegularExpressionValidator(expression, this));
}

void CLineEdit::setNumberValidator(double min, double max, int decimals)
{
    auto* validator = new CDoubleValidator(min, max, 0, this);
    validator->setDecimals(decimals);
    setOwnValidator(validator);
}

void CLineEdit::setInt64Validator(qint64 min, qint64 max)
{
    setOwnValidator(new CInt64Validator(min, max, this));
}

void CLineEdit::setOwnValidator(QValidator* validator)
{
    // The new validator is installed before the old one is deleted, so the edit never points at a
    // destroyed object. Only validators made by this class are deleted here; one passed straight
    // to setValidator stays with its owner.
    setValidator(validator);
    delete m_pOwnValidator;
    m_pOwnValidator = validator;
}

void CLineEdit::setInt(int value)
{
    setText(QString::number(value));
}

int CLineEdit::toInt(bool* ok) const
{
    bool bOk = false;
    const int value = QLocale::c().toInt(text().trimmed(), &bOk);
    if (ok)
        *ok = bOk;
    return bOk ? value : 0;
}

void CLineEdit::resetTextLeftMargin(int margin)
{
    // The opposite margin is read back and kept, so the two sides can be set independently.
    const QMargins m = textMargins();
    setTextMargins(margin, 0, m.right(), 0);
}

void CLineEdit::resetTextRightMargin(int margin)
{
    const QMargins m = textMargins();
    setTextMargins(m.left(), 0, margin, 0);
}

int CLineEdit::textLeftMargin() const
{
    return textMargins().left();
}

int CLineEdit::textRightMargin() const
{
    return textMargins().right();
}

void CLineEdit::setBackgroundPainter(FBackgroundPainter painter)
{
    m_fnBackgroundPainter = std::move(painter);
    // The base colour and the frame both depend on whether a painter is set, so the look is
    // rebuilt when one is added or removed.
    applyLook();
    update();
}

void CLineEdit::themeChanged()
{
    applyLook();
    // The label font may have a new width after the switch, so the children and margins are
    // computed again.
    relayout();
}

void CLineEdit::scaleChanged()
{
    applyLook();
    relayout();
}

void CLineEdit::applyLook()
{
    CUiResource* store = CUiResource::instance();
    QPalette pal = palette();
    // Qt fills the field with the base colour after the background painter has run; a transparent
    // base leaves the painter's drawing visible.
    const QColor background = hasBackgroundPainter() ? QColor(Qt::transparent)
                                                     : *store->getColor(QStringLiteral("clr_lineedit_background"));
    pal.setColor(QPalette::All, QPalette::Base, background);
    pal.setColor(QPalette::All, QPalette::Text, *store->getColor(QStringLiteral("clr_lineedit_text")));
    // Selected text as selected texts of the application palette.
    pal.setColor(QPalette::All, QPalette::Highlight, *store->getColor(QStringLiteral("clr_palette_highlight")));
    pal.setColor(QPalette::All, QPalette::HighlightedText,
                 *store->getColor(QStringLiteral("clr_palette_highlighted_text")));
    // This must follow the setting for all groups, which would overwrite the disabled colour. With
    // a painter the disabled base stays transparent as well.
    if (!hasBackgroundPainter())
        pal.setColor(QPalette::Disabled, QPalette::Base,
                     *store->getColor(QStringLiteral("clr_lineedit_background_disabled")));
    pal.setColor(QPalette::Disabled, QPalette::Text, *store->getColor(QStringLiteral("clr_lineedit_text_disabled")));
    setPalette(pal);
    // Turning the frame off also stops paintThemedFrame, which runs only while hasFrame() is true.
    setFrame(!hasBackgroundPainter());
    // A font given to the edit through setFont is replaced here at each theme or scale switch.
    setFont(*store->getFont(QStringLiteral("fnt_default_normal")));
}

void CLineEdit::relayout()
{
    resetLayout(size());
    update();
}

void CLineEdit::resetLayout(QSize size)
{
    resetSpinVisibility();
    const int h = size.height();
    // The running right edge moves inwards as parts are placed, and rightMargin grows by the same
    // amounts. At width 100, a label text 20 wide takes 24: the edge goes from 99 to 75 and the
    // margin from 1 to 25. Arrows 20 wide then cover 55 to 75 and bring the margin to 45.
    int right = size.width() - 1;
    int leftMargin = 1;
    int rightMargin = 1;
    if (m_bIconVisible && m_pIconWidget) {
        // The icon leaves a pixel free above and below, and its height never goes negative in a
        // very low edit.
        const int ih = std::max(0, std::min(iconHeight(), h - 2));
        m_pIconWidget->setGeometry(1, (h - ih + 1) / 2, kIconWidth, ih);
        leftMargin = 1 + kIconWidth;
    }
    if (m_bLabelVisible && !m_lstLabels.isEmpty()) {
        if (QAbstractButton* button = unitButton()) {
            const int w = QFontMetrics(labelFont()).horizontalAdvance(button->text()) + 2 * kUnitButtonPadding;
            button->setGeometry(right - w, 3, w, std::max(0, h - 6));
            right -= w;
            rightMargin += w;
        } else {
            // This room must match drawSingleLabel. At width 100 with a text of 20 and a pixmap of
            // 16, the edge becomes 99 - 24 - 17 = 58; the paint puts the text at 77 and the pixmap
            // at 77 - 3 - 16 = 58.
            int room = labelTextWidth() + 4;
            if (isLabelPixmapShown())
                room += labelPixmapSize().width() + 1;
            right -= room;
            rightMargin += room;
        }
    }
    if (curSpin().first) {
        // The arrows share a square of side s, one half each. A height of 24 gives s = 20, with
        // the upper arrow at y = 2 and the lower at y = 12, both 10 high.
        const int s = std::min(h, kSpinWidth);
        m_pUpButton->setGeometry(right - s, (h - s) / 2, s, s / 2);
        m_pDownButton->setGeometry(right - s, h / 2, s, s / 2);
        rightMargin += s;
    }
    resetTextLeftMargin(leftMargin);
    resetTextRightMargin(rightMargin);
}

void CLineEdit::resetSpinVisibility()
{
    const bool bOn = curSpin().first;
    m_pUpButton->setVisible(bOn);
    m_pDownButton->setVisible(bOn);
}

void CLineEdit::resizeEvent(QResizeEvent* event)
{
    CEventWidgetT<QLineEdit>::resizeEvent(event);
    resetLayout(event->size());
}

void CLineEdit::paintEvent(QPaintEvent* event)
{
    paintBackgroundAndText(event);
    QPainter painter(this);
    // The hint comes after Qt's own painting, whose background fill would otherwise cover it.
    drawEmptyHint(painter);
    // One label sits in the room the layout kept at the right edge.
    if (m_bLabelVisible && m_lstLabels.size() == 1)
        drawSingleLabel(painter, width() - 3 - labelTextWidth());
    else
        setLastPixmapRect(QRect());
}

void CLineEdit::mousePressEvent(QMouseEvent* event)
{
    // The rectangle is the one recorded by the last paint; an empty one contains no point. A press
    // on the pixmap is not passed on, so the text cursor stays where it is.
    if (event->button() == Qt::LeftButton && m_rcLastPixmap.contains(event->pos())) {
        event->accept();
        emit sigLabelPixmapClicked();
        return;
    }
    CEventWidgetT<QLineEdit>::mousePressEvent(event);
}

void CLineEdit::paintBackgroundAndText(QPaintEvent* event)
{
    // Each painter here ends with its block, because a widget allows one active painter at a time
    // and QLineEdit::paintEvent opens its own.
    if (m_fnBackgroundPainter) {
        QPainter painter(this);
        paintBackground(painter);
    }
    QLineEdit::paintEvent(event);
    if (hasFrame()) {
        QPainter painter(this);
        paintThemedFrame(painter);
    }
}

// The style draws the frame in a shade of the window colour, which a dark
// theme makes all but invisible: the theme's own border goes over it, on the
// same rounded outline.
void CLineEdit::paintThemedFrame(QPainter& painter) const
{
    CUiResource* store = CUiResource::instance();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(*store->getColor(hasFocus() && isEnabled() ? QStringLiteral("clr_lineedit_border_focus")
                                                              : QStringLiteral("clr_lineedit_border")));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kFrameRadius, kFrameRadius);
    painter.restore();
}

void CLineEdit::paintBackground(QPainter& painter)
{
    if (m_fnBackgroundPainter)
        m_fnBackgroundPainter(painter, rect(), *this);
}

bool CLineEdit::isEmptyHintShown() const
{
    return !hasFocus() && text().isEmpty() && !m_strEmptyHint.isEmpty();
}

void CLineEdit::drawEmptyHint(QPainter& painter) const
{
    if (!isEmptyHintShown())
        return;
    const int x = textStart();
    // The right margin already includes labels and arrows, so the hint is cut with an ellipsis
    // before it reaches them.
    const int available = width() - x - textRightMargin();
    if (available <= 0)
        return;
    const QFont font = emptyHintFont();
    const QString shown = QFontMetrics(font).elidedText(m_strEmptyHint, Qt::ElideRight, available);
    painter.save();
    painter.setFont(font);
    painter.setPen(emptyHintColor());
    painter.drawText(QRect(x, 0, available, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter.restore();
}

void CLineEdit::drawSingleLabel(QPainter& painter, int x)
{
    const QString label = curLabel();
    const int t = labelTextWidth();
    const int h = height();
    painter.save();
    if (!label.isEmpty()) {
        const bool bBox = m_clrLabelBackground.isValid();
        if (bBox) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_clrLabelBackground);
            painter.drawRoundedRect(QRectF(x - 2, 3, t + 2, h - 6), 3, 3);
        }
        painter.setFont(labelFont());
        painter.setPen(bBox ? *CUiResource::instance()->getColor(QStringLiteral("clr_global_white")) : labelColor());
        painter.drawText(QRect(x, 0, t, h), Qt::AlignCenter | Qt::TextSingleLine, label);
    }
    // Stays empty unless the pixmap is drawn, so recording it at the end also clears the click
    // area of an earlier paint.
    QRect pixmapRect;
    if (isLabelPixmapShown()) {
        const QSize size = labelPixmapSize();
        pixmapRect = QRect(x - 3 - size.width(), (h - size.height()) / 2, size.width(), size.height());
        painter.drawPixmap(pixmapRect, m_pixLabel);
    }
    painter.restore();
    setLastPixmapRect(pixmapRect);
}

int CLineEdit::labelTextWidth() const
{
    // Both the layout and the painting measure with this method, which keeps the reserved room and
    // the drawn text in step.
    return QFontMetrics(labelFont()).horizontalAdvance(curLabel());
}

bool CLineEdit::isLabelPixmapShown() const
{
    return m_bLabelPixmapVisible && !m_pixLabel.isNull();
}

QSize CLineEdit::labelPixmapSize() const
{
    // A pixmap 32 pixels wide with a device pixel ratio of 2 counts as 16.
    return m_pixLabel.isNull() ? QSize() : m_pixLabel.size() / m_pixLabel.devicePixelRatio();
}

int CLineEdit::iconHeight() const
{
    return m_pIconWidget ? m_pIconWidget->sizeHint().height() : 0;
}

int CLineEdit::textStart() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The style's contents rectangle covers the frame but not the text margins, so the left margin
    // and Qt's inner padding are added to it.
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return contents.x() + textMargins().left() + kQtTextPadding;
}

} // namespace QY
