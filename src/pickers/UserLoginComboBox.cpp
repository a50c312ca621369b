#include "pickers/UserLoginComboBox.h"
#include "pickers/LoginUserItem.h"

#include "foundation/UiEventId.h"

#include "basewidget/PushButton.h"
#include "basewidget/StandScrollBar.h"
#include "basewidget/WidgetList.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include <utility>

namespace WN {
namespace {

const int kRemoveButtonId = 0;
const int kNameWidth = 160;
const int kRemoveButtonWidth = 17;
const int kRemoveColumnWidth = 21;

} // namespace

CLoginUserItem::CLoginUserItem(QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("LoginUserItem"), false, parent)
{
    auto* row = new QY::CWidgetList(Qt::Horizontal, this);
    row->setMargin(8, 0, 0, 0);
    m_pNameLabel = new QLabel(row);
    // A remembered name is data: never rendered as markup (nor an <img> loaded).
    m_pNameLabel->setTextFormat(Qt::PlainText);
    m_pNameLabel->setWordWrap(true);
    m_pNameLabel->setFixedWidth(kNameWidth);
    applyFont();
    row->addFixedWidget(m_pNameLabel, QY::AnchorFill, true);
    row->addStretchSpace(1);

    auto* buttonColumn = new QY::CWidgetList(Qt::Horizontal, row);
    buttonColumn->setMargin(0, 0, 4, 0);
    buttonColumn->setFixedWidth(kRemoveColumnWidth);
    m_pRemoveButton = new QY::CPushButton(QStringLiteral("img_tab_header_close"), kRemoveButtonId, buttonColumn);
    m_pRemoveButton->setFixedWidth(kRemoveButtonWidth);
    buttonColumn->addFixedWidget(m_pRemoveButton, QY::AnchorCenter, false);
    row->addFixedWidget(buttonColumn, QY::AnchorFill, true);

    setInnerStretchWidget(row, 0, 0, 0, 0);
}

void CLoginUserItem::applyFont()
{
    m_pNameLabel->setFont(QY::CUiResource::instance()->font(QStringLiteral("fnt_default_normal")));
}

void CLoginUserItem::themeChanged()
{
    applyFont();
    QY::CBaseWidget::themeChanged();
}

void CLoginUserItem::scaleChanged()
{
    applyFont();
    QY::CBaseWidget::scaleChanged();
}

void CLoginUserItem::setUserName(QString name)
{
    m_pNameLabel->setText(std::move(name));
}

QString CLoginUserItem::getUserName() const
{
    return m_pNameLabel->text();
}

void CLoginUserItem::removeUser()
{
    emit sigRemoveUser(getUserName());
}

bool CLoginUserItem::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id != QY::BaseEventButtonClicked)
        return QY::CBaseWidget::handleEvent(id, a, b, text, data);
    if (a == kRemoveButtonId)
        removeUser();
    return true;
}

// Neither handler runs the base one: the row keeps its presses and releases
// from the list below it, which would otherwise pick its (empty) item.
void CLoginUserItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bPressed = true;
}

void CLoginUserItem::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_bPressed)
        return;
    m_bPressed = false;
    emit sigCheckedUser(getUserName());
}

CUserLoginComboBox::CUserLoginComboBox(QString s, int id, QWidget* parent)
    : QY::CIconComboBox(std::move(s), id, parent)
    , m_pListWidget(new QListWidget)
{
    // Enter in the field would add a row without a row widget.
    setInsertPolicy(QComboBox::NoInsert);
    removeView();
    m_pListWidget->setResizeMode(QListView::Adjust);
    // Before the list becomes the view, so that the pop-up follows these bars.
    m_pListWidget->setVerticalScrollBar(new QY::CStandScrollBar(0, Qt::Vertical, this));
    m_pListWidget->setHorizontalScrollBar(new QY::CStandScrollBar(1, Qt::Horizontal, this));
    setModel(m_pListWidget->model());
    setView(m_pListWidget);
    setBaseView(m_pListWidget);
    m_pListWidget->setStyleSheet(QStringLiteral("QListView::item {height: 27px;}"));
    m_pListWidget->installEventFilter(this);
    m_pListWidget->viewport()->installEventFilter(this);
    watchFieldText();
}

CUserLoginComboBox::~CUserLoginComboBox()
{
    // The list dies with the box's children and empties its model as it
    // goes: neither Qt's handlers of the box nor its own may run by then.
    disconnect(model(), nullptr, this, nullptr);
}

void CUserLoginComboBox::watchFieldText()
{
    m_strFieldText = lineEdit()->text();
    m_iSeenIndex = currentIndex();
    // Qt copies an item's text into the field when rows come or go (the
    // first row makes itself current) and when it moves the current index;
    // such copies are not the field's text and are put back afterwards. The
    // box's handlers of the model's signals run before these.
    const QAbstractItemModel* pModel = model();
    const auto modelChanging = [this] { m_bModelChanging = true; };
    const auto modelChanged = [this] {
        m_bModelChanging = false;
        m_iSeenIndex = currentIndex();
        keepFieldText();
    };
    connect(pModel, &QAbstractItemModel::rowsAboutToBeInserted, this, modelChanging);
    connect(pModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, modelChanging);
    connect(pModel, &QAbstractItemModel::modelAboutToBeReset, this, modelChanging);
    connect(pModel, &QAbstractItemModel::rowsInserted, this, modelChanged);
    connect(pModel, &QAbstractItemModel::rowsRemoved, this, modelChanged);
    connect(pModel, &QAbstractItemModel::modelReset, this, modelChanged);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        // Qt moves the current index first and then copies the item's text.
        if (!m_bModelChanging && currentIndex() == m_iSeenIndex)
            m_strFieldText = text;
    });
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        m_iSeenIndex = index;
        keepFieldText();
    });
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int) { keepFieldText(); });
}

void CUserLoginComboBox::addListViewItem(const QString& name, const QVariant&)
{
    auto* rowWidget = new CLoginUserItem;
    auto* item = new QListWidgetItem(m_pListWidget);
    rowWidget->setUserName(name);
    connect(rowWidget, &CLoginUserItem::sigCheckedUser, this, &CUserLoginComboBox::slotCheckedUser);
    connect(rowWidget, &CLoginUserItem::sigRemoveUser, this, &CUserLoginComboBox::slotRemoveUser);
    m_pListWidget->setItemWidget(item, rowWidget);
}

bool CUserLoginComboBox::rowName(int row, QString& name) const
{
    const auto* rowWidget = qobject_cast<const CLoginUserItem*>(m_pListWidget->itemWidget(m_pListWidget->item(row)));
    if (!rowWidget)
        return false;
    name = rowWidget->getUserName();
    return true;
}

void CUserLoginComboBox::setFieldText(const QString& text)
{
    m_strFieldText = text;
    lineEdit()->setText(text);
}

void CUserLoginComboBox::keepFieldText()
{
    if (lineEdit()->text() != m_strFieldText)
        lineEdit()->setText(m_strFieldText);
}

void CUserLoginComboBox::setListViewIndex(int row)
{
    QString name;
    if (rowName(row, name))
        setFieldText(name);
}

void CUserLoginComboBox::slotCheckedUser(QString name)
{
    hidePopup();
    setFieldText(name);
}

void CUserLoginComboBox::slotRemoveUser(QString name)
{
    const QPointer<CUserLoginComboBox> alive(this);
    int row = 0;
    while (row < m_pListWidget->count()) {
        QString rowUser;
        if (!rowName(row, rowUser) || rowUser != name) {
            ++row;
            continue;
        }
        deliverEvent(EventLoginUserRemoved, -1, -1, name);
        if (!alive)
            return;
        // The view frees the row widget later (deleteLater): it may be the
        // one whose button is being handled. Taking the current row moves
        // the index, whose events may reach a host that deletes the box.
        delete m_pListWidget->takeItem(row);
        if (!alive)
            return;
    }
}

void CUserLoginComboBox::hidePopup()
{
    m_pListWidget->scrollToTop();
    QY::CComboBox::hidePopup();
}

void CUserLoginComboBox::themeChanged()
{
}

void CUserLoginComboBox::scaleChanged()
{
}

void CUserLoginComboBox::mousePressEvent(QMouseEvent* event)
{
    QY::CIconComboBox::mousePressEvent(event);
    event->accept();
}

void CUserLoginComboBox::stepRow(int delta)
{
    const int current = m_pListWidget->currentRow();
    const int row = current + delta;
    if (row < 0 || row >= m_pListWidget->count() || row == current)
        return;
    m_pListWidget->setCurrentRow(row);
    QString name;
    if (rowName(row, name))
        setFieldText(name);
}

void CUserLoginComboBox::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    stepRow(delta > 0 ? -1 : delta < 0 ? 1 : 0);
    event->accept();
}

void CUserLoginComboBox::keyPressEvent(QKeyEvent* event)
{
    const bool bPlain = !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!bPlain)
            break;
        stepRow(event->key() == Qt::Key_Up ? -1 : 1);
        event->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept();
        return;
    default:
        break;
    }
    QY::CIconComboBox::keyPressEvent(event);
}

bool CUserLoginComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pListWidget && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QString name;
            if (rowName(m_pListWidget->currentRow(), name))
                slotCheckedUser(name);
            else
                hidePopup();
            return true;
        }
    }
    // A release between the rows would pick the item under the pointer and
    // copy its empty text into the field; the rows take their own.
    if (watched == m_pListWidget->viewport() && event->type() == QEvent::MouseButtonRelease)
        return true;
    return QY::CIconComboBox::eventFilter(watched, event);
}

} // namespace WN
