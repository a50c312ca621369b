/*
 * Offers a column's texts as a list of ticks and hands the user's pick to a callback. showFilter
 * rebuilds the list for an opening and keeps the column, the mode and the callback. Typing then
 * runs through narrow and a changed tick through itemChanged; both lead to updateOk, which derives
 * the "全选" state and the OK button from the ticks. Setting a tick in code raises the same list
 * signal as a user's click, so m_bUpdating marks the changes that itemChanged must ignore. OK and
 * Enter meet in confirm, which closes the box before it calls back.
 */
#include "basewidget/BaseTableColumnFilterWidget.h"

#include "basewidget/BaseTableLook.h"
#include "basewidget/HpfTableTypes.h"
#include "basewidget/LineEdit.h"
#include "basewidget/SmallNormalButton.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace QY {

namespace {
constexpr int kWidth = 220;
constexpr int kListHeight = 200;
constexpr int kMargin = 8;
} // namespace

CBaseTableColumnFilterWidget::CBaseTableColumnFilterWidget(QWidget* parent)
    : CBaseWidget(QStringLiteral("CBaseTableColumnFilterWidget"), false, parent)
    , m_pEdit(new CLineEdit(0, this))
    , m_pList(new QListWidget(this))
    , m_pOk(new CSmallNormalButton(ButtonOk, false, NormalButtonPrimary, this))
    , m_pCancel(new CSmallNormalButton(ButtonCancel, false, NormalButtonSecondary, this))
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_pEdit->setEmptyHintText(QStringLiteral("输入筛选文字"));
    m_pEdit->setEmptyHintColorKey(QStringLiteral("clr_lineedit_empty_hint"));
    m_pList->setSelectionMode(QAbstractItemView::NoSelection);
    m_pList->setFrameShape(QFrame::NoFrame);
    m_pList->setFixedHeight(kListHeight);
    m_pOk->setText(QStringLiteral("确定"));
    m_pCancel->setText(QStringLiteral("取消"));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(6);
    layout->addWidget(m_pEdit);
    layout->addWidget(m_pList);
    layout->addLayout(buttons);
    setFixedWidth(kWidth);

    // A click anywhere on an entry ticks or unticks it, not only on its box.
    m_pList->viewport()->installEventFilter(this);
    connect(m_pEdit, &QLineEdit::textChanged, this, [this](const QString& text) { narrow(text); });
    connect(m_pEdit, &QLineEdit::returnPressed, this, [this]() {
        if (m_pOk->isEnabled())
            confirm();
    });
    connect(m_pList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { itemChanged(item); });
    applyLook();
}

CBaseTableColumnFilterWidget::~CBaseTableColumnFilterWidget() = default;

// Clearing the list deletes the old "全选" item too, so m_pAll is replaced at once. m_bUpdating
// stays set while the entries get their ticks, or each one would run itemChanged on a half-built
// list.
void CBaseTableColumnFilterWidget::showFilter(QPoint position, int column, bool containsMode, QList<QString>& values,
                                              QList<QString>& chosen, FnChosen onChosen, QList<QString> pinned)
{
    m_iColumn = column;
    m_bContains = containsMode;
    m_fnChosen = std::move(onChosen);
    m_bUpdating = true;
    m_pList->clear();
    m_pAll = new QListWidgetItem(QStringLiteral("全选"), m_pList);
    m_pAll->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    QSet<QString> listed;
    QSet<QString> ticked(chosen.begin(), chosen.end());
    // In contains mode a chosen text that is no value is the filter text.
    QString typed;
    // With values A and B and chosen "ab", "ab" becomes the typed text, and the emptied ticked set
    // makes A and B start ticked. With chosen A, nothing is typed and only A is ticked.
    if (containsMode) {
        const QSet<QString> offered = QSet<QString>(values.begin(), values.end()) + QSet<QString>(pinned.begin(), pinned.end());
        for (const QString& text : chosen) {
            if (!offered.contains(text)) {
                typed = text;
                ticked.clear();
                break;
            }
        }
    }
    const bool bAllTicked = ticked.isEmpty();
    for (const QList<QString>* texts : {&pinned, &values}) {
        for (const QString& text : *texts) {
            // Pinned B with values A, B lists B, A. The entries must stay distinct, since confirm
            // compares the size of a set of texts with the number of entries.
            if (listed.contains(text))
                continue;
            listed.insert(text);
            auto* item = new QListWidgetItem(text, m_pList);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(bAllTicked || ticked.contains(text) ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_pEdit->setText(typed);
    m_bUpdating = false;
    // setText emits no textChanged when the text stays the same, for instance empty at two
    // openings in a row, so the new entries are narrowed here in any case.
    narrow(m_pEdit->text());
    updateOk();
    adjustSize();
    move(position);
    show();
    raise();
    activateWindow();
    m_pEdit->setFocus(Qt::PopupFocusReason);
}

// Entries hidden by the typed text count as well: narrowing the list does not drop their ticks
// from the choice.
QSet<QString> CBaseTableColumnFilterWidget::checkedTexts() const
{
    QSet<QString> texts;
    for (int i = 0; i < m_pList->count(); ++i) {
        const QListWidgetItem* item = m_pList->item(i);
        if (item != m_pAll && item->checkState() == Qt::Checked)
            texts.insert(item->text());
    }
    return texts;
}

void CBaseTableColumnFilterWidget::narrow(const QString& text)
{
    for (int i = 0; i < m_pList->count(); ++i) {
        QListWidgetItem* item = m_pList->item(i);
        // "全选" stays in view whatever is typed. Hiding leaves an entry's tick as it was.
        if (item != m_pAll)
            item->setHidden(!text.isEmpty() && !item->text().contains(text, Qt::CaseInsensitive));
    }
    updateOk();
}

void CBaseTableColumnFilterWidget::itemChanged(QListWidgetItem* item)
{
    // Ticks set by the loop below or by updateOk come back here through the list's signal and must
    // stop.
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    if (item == m_pAll) {
        // "全选" ticks or unticks the texts the list shows.
        const Qt::CheckState state = m_pAll->checkState() == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
        // Hidden entries keep their ticks, so after "全选" is ticked on a narrowed list, updateOk
        // may still show it as partly ticked.
        for (int i = 0; i < m_pList->count(); ++i) {
            QListWidgetItem* entry = m_pList->item(i);
            if (entry != m_pAll && !entry->isHidden())
                entry->setCheckState(state);
        }
    }
    m_bUpdating = false;
    updateOk();
}

void CBaseTableColumnFilterWidget::updateOk()
{
    if (!m_pAll)
        return;
    int checked = 0;
    int entries = 0;
    for (int i = 0; i < m_pList->count(); ++i) {
        const QListWidgetItem* item = m_pList->item(i);
        if (item == m_pAll)
            continue;
        ++entries;
        if (item->checkState() == Qt::Checked)
            ++checked;
    }
    // The former value is restored rather than false, because setText in showFilter gets here
    // through narrow while the flag must remain set.
    const bool bWasUpdating = m_bUpdating;
    m_bUpdating = true;
    // Of three entries, none ticked gives unticked, two give partly ticked and three give ticked.
    // An empty list counts as unticked, since zero is tested first.
    m_pAll->setCheckState(checked == 0 ? Qt::Unchecked : (checked == entries ? Qt::Checked : Qt::PartiallyChecked));
    m_bUpdating = bWasUpdating;
    m_pOk->setEnabled(checked > 0 || (m_bContains && !m_pEdit->text().isEmpty()));
}

void CBaseTableColumnFilterWidget::confirm()
{
    // Enter in the text field can arrive both as returnPressed and as a key press passed on to the
    // box; the second call finds the box hidden and stops.
    if (isHidden())
        return;
    QSet<QString> texts;
    int kind = FilterEqual;
    const QString typed = m_pEdit->text();
    if (m_bContains && !typed.isEmpty()) {
        kind = FilterContain;
        texts.insert(typed);
    } else {
        texts = checkedTexts();
        // The count includes "全选", hence the minus one: three texts make four items, and three
        // ticked texts empty the set, which stands for no filter.
        if (texts.size() == m_pList->count() - 1)
            texts.clear();
    }
    // Callback and column are copied to locals and the member is cleared before the call, so
    // nothing after it depends on the box, which the receiver may delete or open anew.
    const FnChosen chosen = m_fnChosen;
    const int column = m_iColumn;
    m_fnChosen.clear();
    hide();
    if (chosen)
        chosen(column, kind, texts);
}

bool CBaseTableColumnFilterWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The release is consumed before the view handles it; otherwise a click right on the check box
    // would be toggled here and once more by the view. A partly ticked "全选" becomes ticked.
    if (watched == m_pList->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (QListWidgetItem* item = m_pList->itemAt(mouse->pos()))
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return true;
        }
    }
    return CBaseWidget::eventFilter(watched, event);
}

bool CBaseTableColumnFilterWidget::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id == BaseEventButtonClicked) {
        if (a == ButtonOk)
            confirm();
        else if (a == ButtonCancel)
            hide();
        return true;
    }
    return CBaseWidget::handleEvent(id, a, b, text, data);
}

void CBaseTableColumnFilterWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    // With OK disabled, Enter falls through to the base class and the box stays open.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_pOk->isEnabled()) {
        confirm();
        return;
    }
    CBaseWidget::keyPressEvent(event);
}

void CBaseTableColumnFilterWidget::themeChanged()
{
    applyLook();
    CBaseWidget::themeChanged();
}

void CBaseTableColumnFilterWidget::applyLook()
{
    applyTableLook(m_pList);
    update();
}

void CBaseTableColumnFilterWidget::paintEvent(QPaintEvent*)
{
    const CUiResource* resource = CUiResource::instance();
    QPainter painter(this);
    painter.fillRect(rect(), resource->color(tablekey::kBackground));
    painter.setPen(resource->color(tablekey::kBorder));
    // A one-pixel pen draws the right and bottom edges just outside the given rectangle, so it is
    // shrunk by one to keep them inside the box.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace QY
