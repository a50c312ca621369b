/*
 * Couples a line edit to a drop-down list fed from a search model. Typing, the Down key and the
 * arrow button all lead to showPopup, which refills the list and m_lstRowEntries together, so that
 * entryOfRow can turn a list row back into a model entry. A click or Enter goes through pick,
 * which stores the entry and its text with setIndexAndText before the parent hears of it. That
 * stored text is what a rejected Enter or a loss of focus puts back.
 */
#include "autocompleteedit/AutoKeyboardLineEdit.h"

#include "basewidget/Image.h"
#include "basewidget/LineEditButton.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStringListModel>

#include <algorithm>

namespace QY {
namespace {

const int kPullDownWidth = 20;
const int kMaxVisibleRows = 10;
// Goes into the style sheet's item padding as well as the pop-up's width, so that the widest text
// still fits between the paddings.
const int kRowPadding = 6;

// The arrow at the right edge of the edit.
class CPullDownButton : public CLineEditButton
{
public:
    explicit CPullDownButton(QWidget* parent)
        : CLineEditButton(parent)
        , m_arrow(QStringLiteral("ic_img_combox_arrow"))
    {
        setObjectName(QStringLiteral("autocomplete_pull_down"));
        setCursor(Qt::ArrowCursor);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (isEnabled() && (underMouse() || isDown()))
            painter.fillRect(rect(), *CUiResource::instance()->getColor(QStringLiteral("clr_lineedit_spin_hover")));
        m_arrow.draw(painter, rect(), isEnabled());
    }

private:
    CImage m_arrow;
};

} // namespace

CAutoKeyboardLineEdit::CAutoKeyboardLineEdit(ISearchDataModel* pModel, int id, QWidget* parent,
                                             bool bAcceptFreeText)
    : CLineEdit(id, parent)
    , m_pModel(pModel)
    , m_bAcceptFreeText(bAcceptFreeText)
    , m_pPullDown(new CPullDownButton(this))
    , m_pPopup(new QListView(this))
    , m_pRows(new QStringListModel(this))
{
    Q_ASSERT(m_pModel);
    m_pPopup->setObjectName(QStringLiteral("autocomplete_popup"));
    // The flags make the list a window of its own although the edit is its parent, which is why
    // showPopup places it in global coordinates.
    m_pPopup->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_pPopup->setAttribute(Qt::WA_ShowWithoutActivating);
    m_pPopup->setFocusPolicy(Qt::NoFocus);
    m_pPopup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pPopup->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pPopup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pPopup->setUniformItemSizes(true);
    // Without tracking, entered would come only while a mouse button is down, and hovering would
    // not move the current row.
    m_pPopup->setMouseTracking(true);
    m_pPopup->setModel(m_pRows);
    m_pPopup->hide();
    applyPopupLook();

    connect(m_pPopup, &QListView::entered, this,
            [this](const QModelIndex& row) { m_pPopup->setCurrentIndex(row); });
    connect(m_pPopup, &QListView::clicked, this, [this](const QModelIndex& row) { pick(entryOfRow(row.row())); });
    connect(m_pPullDown, &QAbstractButton::clicked, this, [this] { togglePullDown(); });
    // textEdited, unlike textChanged, is not emitted by setText, so a pick or a restored text does
    // not open the list again.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { textEditedByUser(text); });
}

CAutoKeyboardLineEdit::~CAutoKeyboardLineEdit() = default;

void CAutoKeyboardLineEdit::setPullDownVisible(bool bVisible)
{
    m_bPullDownVisible = bVisible;
    m_pPullDown->setVisible(bVisible);
    relayout();
}

// The index is stored as given, without a check against the model; pick makes that check before it
// calls this.
void CAutoKeyboardLineEdit::setIndexAndText(int index, const QString& text)
{
    m_iIndex = index;
    m_strIndexText = text;
    setText(text);
    hidePopup();
}

// Row k of the list always stands for entry m_lstRowEntries[k]. With a limit of 2 and entries 1, 3
// and 4 passing the filter, the rows show entries 1 and 3 and the vector holds {1, 3}. A hidden or
// disabled edit collects no rows and so takes the same way out as a text without matches.
int CAutoKeyboardLineEdit::showPopup(const QString& typed)
{
    m_lstRowEntries.clear();
    QStringList rows;
    if (isVisible() && isEnabled()) {
        const QStringList shown = m_pModel->getStringList();
        const int limit = m_pModel->getTestDataSize();
        for (int i = 0; i < shown.size() && rows.size() < limit; ++i) {
            if (m_pModel->passFilter(i, shown[i], typed)) {
                rows << shown[i];
                m_lstRowEntries << i;
            }
        }
    }
    m_pRows->setStringList(rows);
    if (rows.isEmpty()) {
        hidePopup();
        return 0;
    }
    // For an empty text the current entry may be missing from the rows; indexOf then gives -1, the
    // model index is invalid, no row is current, and Enter goes to pickTypedText. For a typed text
    // the first match is current, so Enter picks it.
    const int current = typed.isEmpty() ? m_lstRowEntries.indexOf(m_iIndex) : 0;
    m_pPopup->setCurrentIndex(m_pRows->index(current, 0));

    const int visible = std::min(static_cast<int>(rows.size()), kMaxVisibleRows);
    const bool bScrolls = rows.size() > kMaxVisibleRows;
    const int textWidth = m_pPopup->sizeHintForColumn(0) + 2 * kRowPadding;
    const int scrollWidth = bScrolls ? m_pPopup->verticalScrollBar()->sizeHint().width() : 0;
    // The 2 pixels are the style sheet's border, one on each side. With 25 rows of 20 pixels, 10
    // are visible, the height is 10 x 20 + 2 = 202, and the scroll bar's width is added so that it
    // does not cover the texts.
    m_pPopup->resize(std::max(width(), textWidth + scrollWidth + 2), visible * rowHeight() + 2);
    m_pPopup->move(mapToGlobal(QPoint(0, height())));
    m_pPopup->show();
    if (current >= 0)
        m_pPopup->scrollTo(m_pPopup->currentIndex());
    return rows.size();
}

void CAutoKeyboardLineEdit::hidePopup()
{
    m_pPopup->hide();
}

bool CAutoKeyboardLineEdit::isPopupShown() const
{
    return m_pPopup->isVisible();
}

int CAutoKeyboardLineEdit::entryOfRow(int row) const
{
    return row >= 0 && row < m_lstRowEntries.size() ? m_lstRowEntries[row] : -1;
}

void CAutoKeyboardLineEdit::themeChanged()
{
    CLineEdit::themeChanged();
    applyPopupLook();
}

void CAutoKeyboardLineEdit::scaleChanged()
{
    CLineEdit::scaleChanged();
    applyPopupLook();
}

void CAutoKeyboardLineEdit::resetLayout(QSize size)
{
    CLineEdit::resetLayout(size);
    if (!m_bPullDownVisible)
        return;
    // The arrow takes the right edge inside the frame.
    const int w = std::min(kPullDownWidth, size.height());
    // For an edit of 120 x 24 the arrow is 20 wide and starts at 120 - 1 - 20 = 99, with a height
    // of 22, which leaves one pixel free at the top, right and bottom.
    m_pPullDown->setGeometry(size.width() - 1 - w, 1, w, std::max(0, size.height() - 2));
    resetTextRightMargin(textRightMargin() + w);
}

// Keys used here do not reach the base class. Enter with the list open but no current row falls
// through to pickTypedText; Escape with the list closed goes to the base class.
void CAutoKeyboardLineEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool bEnter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (isPopupShown()) {
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            moveCurrentRow(key == Qt::Key_Down ? 1 : -1);
            return;
        }
        if (key == Qt::Key_Escape) {
            hidePopup();
            return;
        }
        if (bEnter && m_pPopup->currentIndex().isValid()) {
            pick(entryOfRow(m_pPopup->currentIndex().row()));
            return;
        }
    } else if (key == Qt::Key_Down && event->modifiers() == Qt::NoModifier) {
        showPopup(QString());
        return;
    }
    if (bEnter) {
        pickTypedText();
        return;
    }
    CLineEdit::keyPressEvent(event);
}

void CAutoKeyboardLineEdit::focusOutEvent(QFocusEvent* event)
{
    // A pop-up such as a context menu takes the focus only for a while, so the typed text and the
    // list stay as they are.
    if (event->reason() != Qt::PopupFocusReason) {
        hidePopup();
        if (!m_bAcceptFreeText && text() != m_strIndexText)
            setText(m_strIndexText);
    }
    CLineEdit::focusOutEvent(event);
}

void CAutoKeyboardLineEdit::hideEvent(QHideEvent* event)
{
    hidePopup();
    CLineEdit::hideEvent(event);
}

void CAutoKeyboardLineEdit::textEditedByUser(const QString& text)
{
    if (m_bAutoUpperCase && text != text.toUpper()) {
        // setText moves the cursor to the end, so its place is read first; otherwise typing in the
        // middle of a text would jump.
        const int cursor = cursorPosition();
        setText(text.toUpper());
        setCursorPosition(cursor);
    }
    // The parameter may still hold the text before upper-casing, so the edit's own text is used.
    showPopup(this->text());
}

void CAutoKeyboardLineEdit::togglePullDown()
{
    if (isPopupShown()) {
        hidePopup();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    showPopup(QString());
}

void CAutoKeyboardLineEdit::moveCurrentRow(int delta)
{
    const int count = m_pRows->rowCount();
    if (count == 0)
        return;
    const int current = m_pPopup->currentIndex().row();
    // Adding count before the second remainder keeps the result from going negative: with 5 rows,
    // -1 from row 0 gives (-1 + 5) % 5 = 4, and +1 from row 4 gives 0. Without a current row, Down
    // starts at the first row and Up at the last.
    const int next = current < 0 ? (delta > 0 ? 0 : count - 1) : ((current + delta) % count + count) % count;
    m_pPopup->setCurrentIndex(m_pRows->index(next, 0));
}

// The entry is checked against the model as it is now, since the model may have shrunk after the
// list was filled. An entry out of range, or the -1 of entryOfRow, changes nothing and sends no
// event.
void CAutoKeyboardLineEdit::pick(int entry)
{
    const QStringList texts = m_pModel->getRealStringList();
    if (entry < 0 || entry >= texts.size())
        return;
    setIndexAndText(entry, texts[entry]);
    deliverEvent(BaseEventAutoCompleteChosen, id(), entry, m_strIndexText, nullptr);
}

void CAutoKeyboardLineEdit::pickTypedText()
{
    const int entry = m_pModel->testData(text());
    // testData can be overridden, so its answer is checked here too; an index beyond the list is
    // treated as a text that names no entry.
    if (entry >= 0 && entry < m_pModel->getRealStringList().size()) {
        pick(entry);
        return;
    }
    hidePopup();
    if (!m_bAcceptFreeText) {
        setText(m_strIndexText);
        return;
    }
    deliverEvent(BaseEventAutoCompleteChosen, id(), -1, text(), nullptr);
}

// Colours, font and row height are copied into the style sheet as text, so this has to run again
// after each change of theme or scale. Every arg call fills the lowest markers left: %1 to %4,
// then %5, %6, and last %7 and %8; the calls must keep this order.
void CAutoKeyboardLineEdit::applyPopupLook()
{
    CUiResource* store = CUiResource::instance();
    m_pPopup->setStyleSheet(
        QStringLiteral("QListView { %1 color: %2; background-color: %3; border: 1px solid %4; outline: none; }"
                       " QListView::item { height: %5px; padding: 0px %6px; }"
                       " QListView::item:selected { color: %7; background-color: %8; }")
            .arg(store->getFontFragment(QStringLiteral("fnt_autocomplete_item")),
                 store->getColorSheetByKey(QStringLiteral("clr_autocomplete_text")),
                 store->getColorSheetByKey(QStringLiteral("clr_autocomplete_back")),
                 store->getColorSheetByKey(QStringLiteral("clr_autocomplete_border")))
            .arg(rowHeight())
            .arg(kRowPadding)
            .arg(store->getColorSheetByKey(QStringLiteral("clr_autocomplete_current_text")),
                 store->getColorSheetByKey(QStringLiteral("clr_autocomplete_current_back"))));
}

int CAutoKeyboardLineEdit::rowHeight() const
{
    // At least 1, so that a size of zero cannot flatten the rows and the pop-up.
    return std::max(1, CUiResource::instance()->getSize(QStringLiteral("siz_autocomplete_row_height")));
}

} // namespace QY
